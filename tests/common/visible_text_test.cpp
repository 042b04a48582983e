/*
 * Runs a table of byte strings through common::visible_text and compares each result with the
 * exact text expected, control bytes and ordinary ones alike.
 */
#include "common/visible_text.h"

#include <gtest/gtest.h>

#include <string>

using namespace cp;

namespace {

using namespace std::string_literals;

TEST(VisibleText, ControlBytesAreWrittenAsEscapesAndNothingIsLost) {
  struct Case {
    // A std::string made from an s literal keeps its embedded NULs, which a const char* would cut
    // short.
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"12,5", "12,5"},
      {"\0\0\0\0\0"s, "\\0\\0\\0\\0\\0"},
      {"1\0002"s, "1\\02"},  // NUL between digits: no octal reading
      {"\x1B[2J", "\\x1B[2J"},
      {"\x01\x07\x08\x0B\x0C\x0E\x1F\x7F", "\\x01\\x07\\x08\\x0B\\x0C\\x0E\\x1F\\x7F"},
      {"\t1\n2\r", "\t1\n2\r"},
      {" \\0 ", " \\0 "},
      {"Vaz\xE3o \xFF\x80", "Vaz\xE3o \xFF\x80"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(common::visible_text(c.text), c.shown);
  }
}

}  // namespace
