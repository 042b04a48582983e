// The decimal numbers of the options: a decimal comma or a full stop, and
// nothing a user could mean otherwise.
#include <gtest/gtest.h>

#include <optional>

#include "cli/decimal_text.h"

using namespace cp;

namespace {

// The equality is exact, so each text must give the very double of its literal. A comma followed
// by three digits is still decimal: "99,999" is 99.999, not a group of thousands.
TEST(DecimalText, NumbersWithADecimalCommaOrAFullStop) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      {"92,5", 92.5}, {"92.5", 92.5}, {"100", 100},       {"0", 0},          {"0,25", 0.25},
      {"0.1", 0.1},   {"7,15", 7.15}, {"7.10", 7.1},      {"-1,5", -1.5},    {"007", 7},
      {"2,05", 2.05}, {"1000000", 1e6}, {"99,999", 99.999}, {"7,10", 7.1}, {"2,50", 2.5},
  };
  for (const Case& c : cases) EXPECT_EQ(cli::parse_decimal(c.text), std::optional<double>(c.value)) << c.text;
}

// Many of these are forms strtod would take: leading blanks, "+5", ".5", "5.", exponents,
// hexadecimal, infinity and NaN. A mark needs digits on both sides and may appear only once.
TEST(DecimalText, RefusesWhatIsNotOneNumber) {
  const char* const refused[] = {
      "",       " ",      " 5",    "5 ",   "5\t",   "1.234,5", "1,234.5", "5,10,50",
      "7;5",    ",5",     ".5",    "5,",   "5.",    "+5",      "--5",     "-",       "1e2",  "0x10",
      "inf",    "-inf",   "nan",   "NaN",  "5%",    "cinco",   "5,5a",    "1 000",
      // more than a double holds
      "1000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
      "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
      "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
      "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000",
  };
  for (const char* text : refused) EXPECT_EQ(cli::parse_decimal(text), std::nullopt) << '"' << text << '"';
}

// This judges the form, not the value: "7,10" is flagged here although parse_decimal reads it as
// 7.1, so a caller has to ask both.
TEST(DecimalText, AWholeNumberCommaAWholeNumberEndingInZeroReadsAsAnOldList) {
  for (const char* text : {"7,10", "5,50", "90,100", "0,0"}) EXPECT_TRUE(cli::reads_as_old_list(text)) << text;
  // "7,5" fails by its last digit, "7,10,20" by its second comma, "-7,10" by its sign, and "7,1e0"
  // by its letter although it ends in zero.
  for (const char* text : {"7,5", "92,5", "7.10", "10", "7,10,20", ",10", "7,", "-7,10", "7,1e0"})
    EXPECT_FALSE(cli::reads_as_old_list(text)) << text;
}

}  // namespace
