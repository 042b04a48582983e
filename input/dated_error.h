// The error of a dated file that breaks its format or is of no known
// format: its text names the file, the line where that is known, and what
// was expected there, in Portuguese ("vazoes.csv, linha 14: data inválida
// "32/01/2000" (esperava DD/MM/AAAA)"). Nothing is loaded from such a file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/errors.h"

namespace cp::input::dated {

class DatedFileError : public platform::Error {
 public:
  using platform::Error::Error;
};

// Raises DatedFileError "<file>, linha <line>: <what>".
[[noreturn]] void fail_at_line(std::string_view file, std::size_t line, std::string_view what);

// Raises DatedFileError "<file>: <what>", for a fault of the whole file.
[[noreturn]] void fail_in_file(std::string_view file, std::string_view what);

}  // namespace cp::input::dated
