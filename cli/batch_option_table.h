// The batch front end's options as one table, after git's parse-options: a
// row holds an option's names, its value's name, how the value is checked and
// stored, the options it only goes with and its help. The parser, the values'
// checks and --help's option list come from it.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "cli/option_values.h"

namespace cp::cli {

struct BatchOptions;  // cli/batch_options.h

// One option of the table. A flag has `set` and no `value`; an option with
// a value has `value`, `missing`, `take` and, when `take` may refuse,
// `accepts`.
struct BatchOption {
  const char* name = nullptr;     // as typed: "--csv"
  const char* alias = nullptr;    // another name taken for it, not listed in the usage ("-h")
  const char* value = nullptr;    // the value's name in the usage ("CSV"); none for a flag
  const char* missing = nullptr;  // what "a opção NAME precisa " is followed by when the value is missing
  // Stores the value `text` into `options` when it is one this option
  // takes (a checker of cli/option_values.h with the option's limits);
  // otherwise leaves `options` as it was and returns the part refused.
  Refused (*take)(const std::string& text, BatchOptions& options) = nullptr;
  // What the value may be, as the refusal says it:
  // valor inválido em NAME: "PART" (ACCEPTS).
  const char* accepts = nullptr;
  void (*set)(BatchOptions& options) = nullptr;  // what the flag sets
  // The options at least one of which must be given beside this one, as
  // the refusal names them ("a opção NAME só vale com ONLY_WITH": "--grafico
  // ou --comparar"); none when it goes alone.
  const char* only_with = nullptr;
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

// The options as given, before their values are checked.
struct BatchArguments {
  // By the option's row of the table: the text given to an option with a
  // value, "" for a flag given; empty for an option not given.
  std::vector<std::optional<std::string>> texts;
  std::vector<std::string> inputs;  // as given, in their order
};

// The arguments taken through the table, or the reason they are refused:
// an unknown option (with the one it most likely meant, when one is near:
// cli/option_suggestion.h), a value missing, an option with a value given
// twice.
// "-", an empty argument, one not starting with "-" and every one after
// "--" are inputs.
std::variant<BatchArguments, std::string> take_batch_arguments(const std::vector<std::string>& arguments);

// The text `given` holds for the option `name`, as typed: empty when it
// was not given. Requires: `name` is an option of the table.
const std::optional<std::string>& given_text(const BatchArguments& given, const std::string& name);

// Sets into `options` what each flag of `given` sets.
void set_flags(const BatchArguments& given, BatchOptions& options);

// Stores into `options` each value of `given`, in the table's order; the
// refusal of the first value refused, naming the option, the part refused
// and what it accepts.
std::optional<std::string> take_values(const BatchArguments& given, BatchOptions& options);

// The refusal of the first option of `given`, in the table's order, given
// without any of the options it only goes with; none when there is none.
std::optional<std::string> option_without_its_others(const BatchArguments& given);

// The names of the options a row's `only_with` names, in its order.
std::vector<std::string> names_in(const char* only_with);

// The usage's list of the options: each option's name and value in a
// column of 20 characters (on a line of their own when longer), its help
// beside them, each group after a blank line and its heading.
std::string batch_option_list();

}  // namespace cp::cli
