/*
 * Puts the file's name, and the line number where one is given, ahead of the fault and throws
 * DatedFileError.
 */
#include "input/dated_error.h"

namespace cp::input::dated {

void fail_at_line(std::string_view file, std::size_t line, std::string_view what) {
  throw DatedFileError(std::string(file) + ", linha " + std::to_string(line) + ": " + std::string(what));
}

void fail_in_file(std::string_view file, std::string_view what) {
  throw DatedFileError(std::string(file) + ": " + std::string(what));
}

}  // namespace cp::input::dated
