// No output of a run takes the place of another or of an input: the files
// a run would write, each with the option that writes it and the input it
// is written for, compared with each other and with the inputs' files by
// platform::FileKeys (links, other spellings and the letter case a
// case-ignoring file system does not tell apart), before any work.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/batch_options.h"
#include "platform/files/file_system.h"

namespace cp::cli {

// The reason the outputs of `options` are refused, naming both sides, or
// none: two inputs writing one file ("as entradas A e B gravariam o mesmo
// arquivo P"), two options naming one file ("as opções --falhas e
// --vazoes-minimas gravariam o mesmo arquivo P"), an option's file that is
// an input ("a opção --falhas gravaria P sobre a entrada I"), an input's
// report at its proposed name over another input ("o relatório de A seria
// gravado sobre a entrada B; use -o"). "-" (standard output), a device and
// a FIFO never clash; an option naming a folder stands for each input's
// file in it; the options of dated files count only for inputs that are no
// station file nor text series. An input's report at its proposed name
// over that input itself is left to report_over_input.
std::optional<std::string> output_clash(platform::FileSystem& files, const BatchOptions& options);

// Where `input`'s report goes when it is written under its proposed name
// (cli/output_names.h): inside the folder -o names, else in the current
// folder; empty when no report is written, or -o names a file or "-".
std::string proposed_report_path(platform::FileSystem& files, const BatchOptions& options,
                                 const std::string& input);

// The files written for `input` inside the folders its options name (and
// its report under its proposed name), as output_clash compares them.
std::vector<std::string> input_files_in_folders(platform::FileSystem& files, const BatchOptions& options,
                                                const std::string& input);

// The message, to be said after the input, when `input`'s report at its
// proposed name is the input's own file (through a link):
// "o relatório P seria gravado sobre a própria entrada; use -o". None
// otherwise. Raises nothing.
std::optional<std::string> report_over_input(platform::FileSystem& files, const BatchOptions& options,
                                             const std::string& input);

}  // namespace cp::cli
