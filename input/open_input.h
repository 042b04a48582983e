// The open command: the open dialog gives a path, a missing file is refused
// with a message, and the file goes by its extension (letter case ignored)
// to the station-file loader (daily or monthly, after a question), the text
// series loader, or the plain-text answer "não implementado.".
#pragma once

namespace open_input {

inline constexpr const char* daily_question = "Tomar como base os dados Diários ?";
inline constexpr const char* not_implemented = "não implementado.";
inline constexpr const char* missing_file_tail = " não existe.";
inline constexpr const char* unknown_type_tail = " não é de um tipo conhecido (.DSC, .DES, .TXT).";

}  // namespace open_input
