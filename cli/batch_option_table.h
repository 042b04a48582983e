// The batch front end's options as one table, after git's parse-options:
// each option's names, the name of its value, what a refusal says is
// missing when the value is, where its text goes and its help lines. The
// command line is taken through the table, and the option list of --help
// is printed from it; the values are checked afterwards (batch_options.h),
// once every option is known.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "cli/low_flow_options.h"
#include "cli/picture_options.h"

namespace cp::cli {

// The options as given, before their values are checked.
struct BatchArguments {
  bool help = false;
  bool version = false;
  bool monthly = false;
  bool summary = false;
  bool spreadsheet = false;
  std::optional<std::string> report, percents, csv, summary_csv, image, tasks, gaps;
  std::optional<std::string> levels, first_day, last_day, months, year_start, max_missing;
  PictureOptionTexts picture;
  LowFlowArguments low_flows;
  std::vector<std::string> inputs;  // as given, in their order
};

// One option of the table. A flag has `flag` and no `value`; an option
// with a value has `value`, `missing` and `text`.
struct BatchOption {
  const char* name = nullptr;     // as typed: "--csv"
  const char* alias = nullptr;    // another name taken for it, not listed in the usage ("-h")
  const char* value = nullptr;    // the value's name in the usage ("CSV"); none for a flag
  const char* missing = nullptr;  // what "a opção NAME precisa " is followed by when the value is missing
  bool& (*flag)(BatchArguments&) = nullptr;
  std::optional<std::string>& (*text)(BatchArguments&) = nullptr;
  // The lines before the option in the usage, opening a group of options
  // (without the blank line before them), or none.
  const char* heading = nullptr;
  // The help, its lines separated by "\n" as the usage prints them; "@VERSION@"
  // stands for version_text() (cli/program_version.h).
  const char* help = nullptr;
};

// The table, in the usage's order.
std::span<const BatchOption> batch_option_table();

// The option's help as printed, "@VERSION@" filled in.
std::string option_help(const BatchOption& option);

// The arguments taken through the table, or the reason they are refused:
// an unknown option, a value missing, an option with a value given twice.
// "-", an empty argument, one not starting with "-" and every one after
// "--" are inputs.
std::variant<BatchArguments, std::string> take_batch_arguments(const std::vector<std::string>& arguments);

// The usage's list of the options: each option's name and value in a
// column of 20 characters (on a line of their own when longer), its help
// beside them, each group after a blank line and its heading.
std::string batch_option_list();

}  // namespace cp::cli
