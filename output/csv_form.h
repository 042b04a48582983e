// The two forms of every CSV file the batch writes, both with ";" between
// fields: for scripts (full stop decimals, LF line ends, no byte-order mark)
// and for spreadsheets (--planilha: decimal commas, CR LF, UTF-8 with a
// byte-order mark), which a pt-BR spreadsheet opens right with a double
// click. Only numbers and line ends differ: a writer passes each number
// field, and nothing else, through number_field, so a text field (a path, a
// message, "k=2.1 lambda=3") is the same in both forms.
#pragma once

#include <string>
#include <string_view>

namespace cp::output {

enum class CsvForm { script, spreadsheet };

}  // namespace cp::output

namespace cp::output::csv_form {

// What the file begins with: nothing, or the UTF-8 byte-order mark EF BB BF.
std::string_view file_start(CsvForm form);

// What every line, the last one included, ends with: LF, or CR LF.
std::string_view line_end(CsvForm form);

// The file's first line: file_start, `header` and line_end.
std::string first_line(std::string_view header, CsvForm form);

// `number` as a field of `form`: unchanged for scripts; for spreadsheets its
// decimal point a comma ("7.25" gives "7,25", "1.5e-07" gives "1,5e-07").
// Requires: `number` is a number's text (digits, a sign, one ".", an
// exponent), as common::number_text and curve_csv::flow_text write
// them.
std::string number_field(std::string number, CsvForm form);

}  // namespace cp::output::csv_form
