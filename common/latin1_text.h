// Text between ISO 8859-1 and the UTF-8 the program keeps its strings in
// (the file-name encoding of the window and of the command line), for the
// files that are written or read in ISO 8859-1: the report, the Hidroweb
// downloads.
#pragma once

#include <string>
#include <string_view>

namespace cp::common {

// `utf8` in ISO 8859-1: each character U+0000..U+00FF becomes its one byte;
// a character ISO 8859-1 lacks, and each byte that is not part of a
// well-formed UTF-8 sequence, becomes "?". ASCII text comes back unchanged.
std::string latin1_from_utf8(std::string_view utf8);

// `latin1` in UTF-8: each byte becomes the character U+0000..U+00FF it
// stands for, so any bytes give well-formed UTF-8 and ASCII text comes back
// unchanged.
std::string utf8_from_latin1(std::string_view latin1);

}  // namespace cp::common
