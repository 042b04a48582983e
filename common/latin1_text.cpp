/*
 * Converts text both ways between UTF-8 and ISO 8859-1, whose byte values equal the code points
 * U+0000 to U+00FF. Towards Latin-1, a strict decoder takes one sequence at a time and reports 0
 * for a malformed one. The other way needs no checks, since every byte has a character.
 */
#include "common/latin1_text.h"

namespace cp::common {

namespace {

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 sequence at `text[at]` and its code
// point, or 0 when the bytes there do not form one (overlong forms,
// surrogates and values past U+10FFFF included).
std::size_t decode(std::string_view text, std::size_t at, char32_t& code_point) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char lead = byte(0);
  std::size_t length;
  char32_t minimum;
  if (lead < 0x80) {
    code_point = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    // Leads 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII.
    length = 2, minimum = 0x80, code_point = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, minimum = 0x800, code_point = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, minimum = 0x10000, code_point = lead & 0x07;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if (!is_continuation(byte(i))) return 0;
    // Each continuation byte adds six bits: for C3 A9, 0x03 shifted by six, with 0x29, gives 0xE9.
    code_point = (code_point << 6) | (byte(i) & 0x3F);
  }
  // The lead byte alone does not rule these out: E0 80 80 has a valid shape but decodes to 0,
  // below the minimum of 0x800.
  if (code_point < minimum || code_point > 0x10FFFF || (code_point >= 0xD800 && code_point <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::string latin1_from_utf8(std::string_view utf8) {
  std::string latin1;
  latin1.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    char32_t code_point = 0;
    const std::size_t length = decode(utf8, at, code_point);
    if (length == 0) {
      latin1 += '?';
      // Moves on by one byte only, so a valid character right after a broken sequence is still
      // read.
      ++at;
      continue;
    }
    latin1 += code_point <= 0xFF ? static_cast<char>(code_point) : '?';
    at += length;
  }
  return latin1;
}

std::string utf8_from_latin1(std::string_view latin1) {
  std::string utf8;
  utf8.reserve(latin1.size() * 2);
  for (const char character : latin1) {
    const auto byte = static_cast<unsigned char>(character);
    if (byte < 0x80) {
      utf8 += character;
    } else {
      utf8 += static_cast<char>(0xC0 | (byte >> 6));
      utf8 += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return utf8;
}

}  // namespace cp::common
