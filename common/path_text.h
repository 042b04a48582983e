// Pieces of a path as the system names them, and the names outputs are
// given after their inputs. The directory separator is "/"; nothing is ever
// cut from a path.
#pragma once

#include <string>
#include <string_view>

namespace cp::common {

// The text after the last "/", or the whole text if it holds none.
std::string file_name_part(std::string_view path);

// The text from the last "." that no "/" follows, to the end, the "."
// included and the letters' case unchanged; empty when there is none.
std::string extension_of(std::string_view path);

// `name` with its extension (from its last ".") replaced by `extension`, or
// with `extension` appended when it holds no ".".
std::string change_extension(std::string_view name, std::string_view extension);

// The text before the last "/" ("/" for a name at the root), or "." when
// the text holds none: the folder a path's file is in.
std::string folder_part(std::string_view path);

// `name` with its letters in lower (or upper) case: A-Z and the Latin-1
// letters written in UTF-8 (À-Þ and à-þ, but for × and ÷); every other byte
// as it is. Two names a case-ignoring file system takes for one have the
// same lower-case form.
std::string lower_case_letters(std::string_view name);
std::string upper_case_letters(std::string_view name);

// The name an input's outputs are given, without their extension and never
// with a ":": the file-name part of `path` up to its last "." (all of it
// when it holds none); for `member` of the zip at `path` ("12345.zip:
// vazoes_1.csv", nested zips joined by ":"), that of the zip, then that of
// each nested zip and of the member, each after a "_" and each from its
// file-name part ("jacarei.zip" and "vazoes_C_58096000.csv" give
// "jacarei_vazoes_C_58096000"; "d.zip" and "12345.zip:pasta/vazoes_1.txt"
// give "d_12345_vazoes_1").
std::string output_stem(std::string_view path, std::string_view member);

}  // namespace cp::common
