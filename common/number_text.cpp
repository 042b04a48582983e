/*
 * Formats a double through std::to_chars, in a buffer that fits every double.
 */
#include "common/number_text.h"

#include <charconv>

namespace cp::common {

std::string number_text(double value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

}  // namespace cp::common
