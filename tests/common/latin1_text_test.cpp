/*
 * Checks the conversions between UTF-8 and ISO 8859-1 on tables of named byte strings, then chains
 * them over all the byte values. Going to UTF-8 loses nothing, while on the way back whatever has
 * no Latin-1 byte or is malformed turns into question marks.
 */
#include "common/latin1_text.h"

#include <gtest/gtest.h>

#include <string>

using namespace cp;

namespace {

// Strings rather than char pointers, so that a case can hold a NUL byte.
struct Latin1Case {
  const char* name;
  std::string utf8;
  std::string latin1;
};

TEST(Latin1Text, FromUtf8) {
  // A well-formed character past U+00FF gives one "?" whatever its length, but malformed input
  // gives one for each byte: two for C0 AF, three for ED A0 80.
  const Latin1Case cases[] = {
      {"ascii unchanged", "/dados/POSTO 1~.DSC", "/dados/POSTO 1~.DSC"},
      {"two-byte letters", "/Regi\xC3\xA3o/Vaz\xC3\xA3o \xC3\x81gua", "/Regi\xE3o/Vaz\xE3o \xC1gua"},
      {"U+00FF and U+0080", "\xC3\xBF\xC2\x80", "\xFF\x80"},
      {"past ISO 8859-1: euro, CJK, emoji", "a\xE2\x82\xAC" "b\xE6\xB0\xB4" "c\xF0\x9F\x8C\x8A", "a?b?c?"},
      {"stray continuation byte", "a\x80z", "a?z"},
      {"Latin-1 byte, not UTF-8", "Regi\xE3o", "Regi?o"},
      {"sequence cut at the end", "x\xC3", "x?"},
      {"overlong slash", "a\xC0\xAF", "a??"},
      {"surrogate", "\xED\xA0\x80", "???"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(common::latin1_from_utf8(c.utf8), c.latin1);
  }
}

TEST(Latin1Text, ToUtf8) {
  const Latin1Case cases[] = {
      {"ascii unchanged", "POSTO 56425000; 12,5", "POSTO 56425000; 12,5"},
      {"letters of the upper half", "\xC3\xA3\xC2\x80\xC2\xBF\xC3\xBF", "\xE3\x80\xBF\xFF"},
      {"a station name", "S\xC3\x83O JO\xC3\x83O DO PARA\xC3\x8DSO", "S\xC3O JO\xC3O DO PARA\xCDSO"},
      {"nul kept", std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(common::utf8_from_latin1(c.latin1), c.utf8);
  }
  // Every byte value goes there and back.
  std::string all_bytes;
  // The counter is an int because an unsigned char would wrap before 256 and never end the loop.
  for (int byte = 0; byte < 256; ++byte) all_bytes += static_cast<char>(byte);
  EXPECT_EQ(common::latin1_from_utf8(common::utf8_from_latin1(all_bytes)), all_bytes);
}

}  // namespace
