// The frequency table as CSV for spreadsheets and scripts: the header
// "vazao;nobs;frel;facu", one line per class in table order, ";" between
// fields, each real (a six-byte real) as the shortest text that reads back
// as the same six-byte real; for scripts full stop decimals, ASCII (so also
// UTF-8) and LF line ends, for spreadsheets the form of csv_form.h. The
// format is written up in docs/curve_csv.md.
#pragma once

#include <span>
#include <string>

#include "analysis/frequency_table.h"
#include "output/csv_form.h"
#include "platform/files/file_system.h"

namespace cp::output::curve_csv {

inline constexpr const char* header = "vazao;nobs;frel;facu";
inline constexpr const char* extension = ".csv";

// One class as its CSV line in `form`, its line end included: vazao, frel
// and facu as flow_text writes them ("514.42", not the double's
// "514.4199999999255"; "514,42" for spreadsheets). A real that is no
// six-byte real gets the text of the nearest one. Raises
// FloatingPointError ("Floating point overflow") for a real of 2^127 or
// more.
std::string class_line(const analysis::FrequencyClass& c, CsvForm form = CsvForm::script);

// A flow, rounded to a six-byte real, as the shortest decimal text that
// rounds back to the same six-byte real ("123.45", "0", "-1"): fixed
// notation from 1e-5 up to below 1e15, exponent form ("1.5e+20") outside.
// Raises "Floating point overflow" from 2^127 on.
std::string flow_text(long double flow);

// The header and the classes in `form`, the text write_curve_csv writes,
// whole in memory (for a sheet of the workbook). Raises class_line's error.
std::string curve_csv_text(std::span<const analysis::FrequencyClass> classes, CsvForm form = CsvForm::script);

// Writes the header and the classes in `form` as the file at `path`,
// whole, through platform::PartialFile.
// Raises class_line's error and InOutError ("Disk full", "File access
// denied", "Invalid filename" and the like); an existing file of that name
// is then unchanged.
void write_curve_csv(platform::FileSystem& files, const std::string& path,
                     std::span<const analysis::FrequencyClass> classes, CsvForm form = CsvForm::script);

}  // namespace cp::output::curve_csv
