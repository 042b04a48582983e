// The open command: a missing file is refused with a message, and the file
// goes by its extension (letter case ignored) to the station-file loader
// (daily or monthly, after a question), the text series loader, or the
// plain-text answer "não implementado.". The window runs the dialog and the
// loader chosen.
#pragma once

#include <string>

#include "input/msdhd_file.h"
#include "platform/files/file_system.h"
#include "platform/host/host.h"

namespace cp::input::open_input {

inline constexpr const char* daily_question = "Tomar como base os dados Diários ?";
inline constexpr const char* not_implemented = "não implementado.";
inline constexpr const char* missing_file_tail = " não existe.";
inline constexpr const char* unknown_type_tail = " não é de um tipo conhecido (.DSC, .DES, .TXT).";

// True for a station file or a text series by its extension (.DSC, .DES,
// letter case ignored), which the open command reads whatever its content.
bool is_series_file(const std::string& path);

// What the open command does with the file chosen.
enum class Loader { none, station_daily, station_monthly, plain_text, text_series };

// The loader for the file at `path` without a question: none, with
// `refusal` set to the error box's text, when `files` finds no such file
// ("Arquivo <path>\r não existe.") or for an extension other than .DSC,
// .TXT, .DES ("Arquivo <path>\r não é de um tipo conhecido (.DSC, .DES,
// .TXT)."); for .DSC the station loader of `station_values`; `refusal`
// empty otherwise. Raises nothing of its own.
Loader loader_by_extension(platform::FileSystem& files, const std::string& path, msdhd::StationValues station_values,
                           std::string& refusal);

// The loader for the file at `path`: none after showing the error box
// "Arquivo <path>\r não existe." when `files` finds no such file, or
// "Arquivo <path>\r não é de um tipo conhecido (.DSC, .DES, .TXT)." for an
// extension other than .DSC, .TXT, .DES; for .DSC, the answer to the
// question daily_question (Yes: daily, No: monthly, Cancel: none). Raises
// nothing of its own.
Loader choose_loader(platform::Host& host, platform::FileSystem& files, const std::string& path);

}  // namespace cp::input::open_input
