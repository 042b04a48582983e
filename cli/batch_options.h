// The batch front end's command line:
//   curva-permanencia-cli [--mensal] [-o REPORT] [--resumo] [--quantis P,...]
//                         [--csv FILE] [--csv-resumo FILE] [--grafico FILE] [--tarefas N]
//                         INPUT...
// parsed into options, or refused with the reason.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/files/file_system.h"

struct BatchOptions {
  bool help = false;
  bool monthly = false;                    // answer No to the daily/monthly question
  std::optional<std::string> report;       // -o: a file, "-" (standard output) or a folder
  bool summary = false;                    // --resumo: reference flows and summary on standard output
  std::vector<double> percents;            // --quantis, else the default reference percents
  std::optional<std::string> csv;          // --csv: a file, or a folder for each input's CSV
  std::optional<std::string> summary_csv;  // --csv-resumo: one line per input
  std::optional<std::string> image;        // --grafico: a .png or .svg file, or a folder for each input's PNG
  unsigned tasks = 0;                      // --tarefas: inputs run at once; 0 for the number of cores
  std::vector<std::string> inputs;

  // True when an output other than the report was asked for; the report is
  // then written only when -o is given.
  bool wants_curve_outputs() const { return summary || csv || summary_csv || image; }
  bool writes_report() const { return report || !wants_curve_outputs(); }
};

// The options, or the reason they are refused (a Portuguese sentence);
// --grafico is refused in a build without pictures, and so are two inputs
// that would write the same file of a folder (their file names alike but
// for the extension: a/POSTO.DSC and b/POSTO.DSC, or one input given twice).
// Names that differ in letter case only are different files, as on Linux.
// Which names are existing folders is asked of `files`.
std::variant<BatchOptions, std::string> parse_batch_options(platform::FileSystem& files,
                                                            const std::vector<std::string>& arguments);

// The percents of --quantis: numbers with full stop decimals separated by
// ",", each in (0, 100]; or the reason the list is refused.
std::variant<std::vector<double>, std::string> parse_percents(const std::string& list);

// The usage text, in Portuguese, with examples.
std::string batch_usage();

// True when REPORT names a folder: it ends with "/" or is an existing folder
// of `files`.
bool names_a_folder(platform::FileSystem& files, const std::string& report);

// Where an output of `input` goes (a report, a CSV, a picture): inside
// `option` when it names a folder, under the input's file name with
// `extension`; else `option` itself.
std::string output_path(platform::FileSystem& files, const std::string& option, const std::string& input,
                        const char* extension);
