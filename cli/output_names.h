// The names of the files a run writes for each input, after the input: the
// stem of its files in an output folder and its report's name as "&Salvar"
// proposes it, neither with a ":" for a zip's member.
#pragma once

#include <string>

#include "platform/files/file_system.h"

namespace cp::cli {

// The stem of `input`'s files in an output folder: common::output_stem of
// the input, or of its zip and member for a zip's member ("ZIP:member") and
// for a zip of one daily-flow file (after that file, which "&Importar..."
// takes without asking). Raises nothing.
std::string output_stem(platform::FileSystem& files, const std::string& input);

// The report name "&Salvar" proposes once `input` is loaded:
// output::report_file::proposed_import_name for a dated input (of its zip and
// member as output_stem takes them), output::report_file::proposed_name for any
// other. Raises nothing.
std::string proposed_report_name(platform::FileSystem& files, const std::string& input);

}  // namespace cp::cli
