/*
 * Works out the files a batch run would write and finds those that would fall on each other or on
 * an input. The options given are gathered first, then expanded into one path for the run or one
 * for each input, and the paths are compared by file key instead of by spelling. The same
 * gathering serves the list of a single input's files in folders. An input's proposed report over
 * that same input is let through by the check of the whole run, and is reported by a separate
 * function for one input.
 */
#include "cli/output_clashes.h"

#include <algorithm>
#include <map>
#include <vector>

#include "cli/batch_inputs.h"
#include "cli/curve_images.h"
#include "cli/low_flow_options.h"
#include "cli/output_names.h"
#include "output/curve_csv.h"
#include "platform/files/file_keys.h"

namespace cp::cli {

namespace {

// An output option that was given.
struct OutputOption {
  const char* name;
  std::string value;
  // The extension of each input's file when `value` names a folder; null
  // for an option that always names one file, and for -o.
  const char* extension;
  bool dated_only;  // written for dated inputs only
  bool report;      // -o: each input's report under its proposed name in a folder
};

// A value of "-" is left out, as it names no file to compare. The -o row is pushed directly
// because it needs the `report` flag: its null extension alone would mark it as an option that
// writes one file. The order of the rows decides which option a clash message names first.
std::vector<OutputOption> output_options(const BatchOptions& options) {
  std::vector<OutputOption> given;
  const auto add = [&](const char* name, const std::optional<std::string>& value, const char* extension,
                       bool dated_only) {
    if (value && *value != "-") given.push_back({name, *value, extension, dated_only, false});
  };
  if (options.writes_report() && options.report && *options.report != "-")
    given.push_back({"-o", *options.report, nullptr, false, true});
  add("--csv", options.csv, output::curve_csv::extension, false);
  add("--csv-resumo", options.summary_csv, nullptr, false);
  add("--grafico", options.image, folder_image_extension, false);
  add("--falhas", options.gaps, gap_report_extension, true);
  add("--planilha-xlsx", options.workbook, workbook_extension, false);
  for (const GivenFileOption& file : given_file_options(options.low_flows))
    add(file.name, file.value, file.extension, true);
  add("--comparar", options.low_flows.comparison, nullptr, false);
  add("--grafico-minimas", options.low_flows.minima_image, folder_minima_image_extension, true);
  add("--estudo", options.study, study_extension, false);
  return given;
}

// One file the run would write.
struct Output {
  std::string option;          // the option that writes it; empty for a report without -o
  // Points into the options' own list of inputs, so it is valid only while that list is unchanged;
  // shared_output also compares these addresses.
  const std::string* input;    // the input it is written for; null for an option's one file
  std::string path;
  bool proposed_report;        // the input's report under its proposed name
};

// The file of `input` inside the folder `option` names.
std::string file_in_folder(platform::FileSystem& files, const OutputOption& option, const std::string& input) {
  return option.report ? platform::path_in(option.value, proposed_report_name(files, input))
                       : output_path(files, option.value, input, option.extension);
}

std::vector<Output> run_outputs(platform::FileSystem& files, const BatchOptions& options) {
  const std::vector<std::string>& inputs = options.inputs;
  // False for an empty list too. It drops a dated-only option that names one file when no input
  // could supply it.
  const bool any_dated = !std::all_of(inputs.begin(), inputs.end(), is_legacy_input);
  std::vector<Output> outputs;
  for (const OutputOption& option : output_options(options)) {
    // With three inputs, --csv naming a folder gives three outputs, while --csv-resumo gives one
    // whatever its value names, since it has no extension. The folder is asked about only for
    // options that can use one.
    if (!(option.extension || option.report) || !names_a_folder(files, option.value)) {
      if (!option.dated_only || any_dated) outputs.push_back({option.name, nullptr, option.value, false});
      continue;
    }
    for (const std::string& input : inputs) {
      if (option.dated_only && is_legacy_input(input)) continue;
      outputs.push_back({option.name, &input, file_in_folder(files, option, input), option.report});
    }
  }
  // Without -o each report goes to its proposed name, with an empty option name by which
  // output_over_input later picks its wording.
  if (options.writes_report() && !options.report)
    for (const std::string& input : inputs) outputs.push_back({{}, &input, proposed_report_name(files, input), true});
  return outputs;
}

// The reason two of `outputs` are one file; none when each has its own.
std::optional<std::string> shared_output(platform::FileKeys& keys, const std::vector<Output>& outputs) {
  std::map<std::string, const Output*> writer_of;
  for (const Output& output : outputs) {
    const std::optional<std::string> key = keys.key(output.path);
    // A path without a key cannot be matched, so it takes no part in the comparison.
    if (!key) continue;
    // emplace keeps the first writer of a key and returns it through `at`, so the message can name
    // both. The stored pointers hold because `outputs` does not change here.
    const auto [at, first] = writer_of.emplace(*key, &output);
    if (first) continue;
    const Output& earlier = *at->second;
    // Inputs are told apart by address, not by text: an input listed twice counts as two, and its
    // files in a folder then clash with themselves.
    if (earlier.input && output.input && earlier.input != output.input)
      return "as entradas " + *earlier.input + " e " + *output.input + " gravariam o mesmo arquivo " + output.path;
    return "as opções " + earlier.option + " e " + output.option + " gravariam o mesmo arquivo " + output.path;
  }
  return std::nullopt;
}

// The reason one of `outputs` is an input's file; none when none is. An
// input's report under its proposed name over that input itself is not one.
std::optional<std::string> output_over_input(platform::FileSystem& files, platform::FileKeys& keys,
                                             const std::vector<std::string>& inputs,
                                             const std::vector<Output>& outputs) {
  const auto input_key = [&](const std::string& input) { return keys.key(input_file(files, input)); };
  std::map<std::string, const std::string*> input_of;
  for (const std::string& input : inputs)
    if (const std::optional<std::string> key = input_key(input)) input_of.emplace(*key, &input);
  for (const Output& output : outputs) {
    const std::optional<std::string> key = keys.key(output.path);
    const auto found = key ? input_of.find(*key) : input_of.end();
    // The exemption covers only the report's own input: a's proposed report over a passes, over b
    // it is refused. `proposed_report` is tested first because it is set only on outputs that have
    // an input, which makes the dereference valid.
    if (found == input_of.end() || (output.proposed_report && input_key(*output.input) == key)) continue;
    const std::string& input = *found->second;
    // Only reports without -o have an empty option, and they carry an input, so `output.input` is
    // not null here.
    if (output.option.empty())
      return "o relatório de " + *output.input + " seria gravado sobre a entrada " + input + "; use -o";
    return "a opção " + output.option + " gravaria " + output.path + " sobre a entrada " + input;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> output_clash(platform::FileSystem& files, const BatchOptions& options) {
  // Both checks use the same FileKeys. Outputs sharing a file are looked for first, so a run with
  // both kinds of clash is refused for that one, and only the first clash found is told.
  platform::FileKeys keys(files);
  const std::vector<Output> outputs = run_outputs(files, options);
  if (std::optional<std::string> reason = shared_output(keys, outputs)) return reason;
  return output_over_input(files, keys, options.inputs, outputs);
}

std::vector<std::string> input_files_in_folders(platform::FileSystem& files, const BatchOptions& options,
                                                const std::string& input) {
  std::vector<std::string> paths;
  // Options that name one file for the whole run are passed over, as that file belongs to no
  // single input. The tests otherwise match those of run_outputs, and a change to either must be
  // made in both.
  for (const OutputOption& option : output_options(options))
    if ((option.extension || option.report) && !(option.dated_only && is_legacy_input(input)) &&
        names_a_folder(files, option.value))
      paths.push_back(file_in_folder(files, option, input));
  if (options.writes_report() && !options.report) paths.push_back(proposed_report_name(files, input));
  return paths;
}

std::string proposed_report_path(platform::FileSystem& files, const BatchOptions& options,
                                 const std::string& input) {
  // An empty result means that no proposed name is used: no report is written, it goes to "-", or
  // -o names a single file.
  if (!options.writes_report()) return {};
  if (!options.report) return proposed_report_name(files, input);
  if (*options.report == "-" || !names_a_folder(files, *options.report)) return {};
  return platform::path_in(*options.report, proposed_report_name(files, input));
}

std::optional<std::string> report_over_input(platform::FileSystem& files, const BatchOptions& options,
                                             const std::string& input) {
  const std::string report = proposed_report_path(files, options, input);
  if (report.empty()) return std::nullopt;
  const std::optional<platform::FileIdentity> own = files.identity(input_file(files, input));
  // An input without an identity is let through at once; otherwise a report that also had none
  // would compare equal to it. A report with no identity differs from an input that has one, so it
  // is no clash.
  if (!own || files.identity(report) != own) return std::nullopt;
  return "o relatório " + report + " seria gravado sobre a própria entrada; use -o";
}

}  // namespace cp::cli
