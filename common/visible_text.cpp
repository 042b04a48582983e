/*
 * Copies a text byte by byte, writing control bytes as printable escapes.
 */
#include "common/visible_text.h"

namespace cp::common {

std::string visible_text(std::string_view text) {
  static constexpr char hex_digits[] = "0123456789ABCDEF";
  std::string shown;
  shown.reserve(text.size());
  for (const char c : text) {
    // Unsigned, since a signed char would put UTF-8 bytes from 80 hex up below 0x20.
    const auto byte = static_cast<unsigned char>(c);
    if (byte == 0) {
      shown += "\\0";
    } else if ((byte < 0x20 && c != '\t' && c != '\n' && c != '\r') || byte == 0x7F) {
      shown += "\\x";
      shown += hex_digits[byte >> 4];
      shown += hex_digits[byte & 0xF];
    } else {
      shown += c;
    }
  }
  return shown;
}

}  // namespace cp::common
