// Text in ISO 8859-1 from the UTF-8 the program keeps its paths in (the
// file-name encoding of the window and of the command line), for the files
// that are written in ISO 8859-1, such as the report.
#pragma once

#include <string>
#include <string_view>

namespace common {

// `utf8` in ISO 8859-1: each character U+0000..U+00FF becomes its one byte;
// a character ISO 8859-1 lacks, and each byte that is not part of a
// well-formed UTF-8 sequence, becomes "?". ASCII text comes back unchanged.
std::string latin1_from_utf8(std::string_view utf8);

}  // namespace common
