// Pieces of a path as the system names them. The directory separator is
// "/"; nothing is ever cut from a path.
#pragma once

#include <string>
#include <string_view>

namespace common {

// The text after the last "/", or the whole text if it holds none.
std::string file_name_part(std::string_view path);

// The text from the last "." that no "/" follows, to the end, the "."
// included and the letters' case unchanged; empty when there is none.
std::string extension_of(std::string_view path);

// `name` with its extension (from its last ".") replaced by `extension`, or
// with `extension` appended when it holds no ".".
std::string change_extension(std::string_view name, std::string_view extension);

}  // namespace common
