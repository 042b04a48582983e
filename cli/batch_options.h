// The batch front end's command line:
//   curva-permanencia-cli [--mensal] [-o REPORT] INPUT...
// parsed into options, or refused with the reason.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

struct BatchOptions {
  bool help = false;
  bool monthly = false;                // answer No to the daily/monthly question
  std::optional<std::string> report;  // -o: a file, "-" (standard output) or a folder
  std::vector<std::string> inputs;
};

// The options, or the reason they are refused (a Portuguese sentence).
std::variant<BatchOptions, std::string> parse_batch_options(const std::vector<std::string>& arguments);

// The usage text, in Portuguese, with an example.
std::string batch_usage();

// True when REPORT names a folder: it ends with "/" or is an existing folder.
bool names_a_folder(const std::string& report);
