#include "input/day_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace cp;

namespace {

using std::chrono::year_month_day;
using namespace std::chrono_literals;

struct DateCase {
  std::string_view text;
  std::optional<year_month_day> expected;  // empty: not a date
};

TEST(DayTextTest, IsoDatesNameOnlyDaysTheCalendarHas) {
  const std::vector<DateCase> cases = {
      {"2000-01-31", 2000y / 1 / 31},
      {"1999-12-01", 1999y / 12 / 1},
      {"0001-01-01", 1y / 1 / 1},
      {"2024-02-29", 2024y / 2 / 29},  // leap year
      {"2000-02-29", 2000y / 2 / 29},  // a century divisible by 400 is leap
      {"1600-02-29", 1600y / 2 / 29},
      {"2023-02-29", std::nullopt},  // not leap
      {"1900-02-29", std::nullopt},  // a century not divisible by 400 is not
      {"2100-02-29", std::nullopt},
      {"2000-02-30", std::nullopt},
      {"2000-04-31", std::nullopt},
      {"2000-13-01", std::nullopt},
      {"2000-00-10", std::nullopt},
      {"2000-01-00", std::nullopt},
      {"2000-1-01", std::nullopt},  // exactly four, two and two digits
      {"2000-01-1", std::nullopt},
      {"20000-01-01", std::nullopt},
      {"2000/01/01", std::nullopt},
      {"2000-01-0a", std::nullopt},
      {"+200-01-01", std::nullopt},
      {"-200-01-01", std::nullopt},
      {" 2000-01-01", std::nullopt},  // no blanks: the reader trims
      {"2000-01-01 ", std::nullopt},
      {"2000-01-01 00:00", std::nullopt},
      {"01/01/2000", std::nullopt},
      {"", std::nullopt},
  };
  for (const DateCase& c : cases) EXPECT_EQ(input::dated::parse_iso_date(c.text), c.expected) << '"' << c.text << '"';
}

TEST(DayTextTest, BrazilianDatesNameOnlyDaysTheCalendarHas) {
  const std::vector<DateCase> cases = {
      {"31/01/2000", 2000y / 1 / 31},
      {"01/12/1999", 1999y / 12 / 1},
      {"29/02/2024", 2024y / 2 / 29},
      {"29/02/2000", 2000y / 2 / 29},
      {"29/02/2023", std::nullopt},
      {"29/02/1900", std::nullopt},
      {"29/02/2100", std::nullopt},
      {"31/04/2000", std::nullopt},
      {"32/01/2000", std::nullopt},
      {"01/13/2000", std::nullopt},
      {"00/01/2000", std::nullopt},
      {"1/01/2000", std::nullopt},
      {"01/1/2000", std::nullopt},
      {"01/01/200", std::nullopt},
      {"01-01-2000", std::nullopt},
      {"01/01/2000 00:00", std::nullopt},
      {"2000-01-01", std::nullopt},
      {"", std::nullopt},
  };
  for (const DateCase& c : cases)
    EXPECT_EQ(input::dated::parse_brazilian_date(c.text), c.expected) << '"' << c.text << '"';
}

TEST(DayTextTest, IsoDateTextHasFourTwoAndTwoDigits) {
  EXPECT_EQ(input::dated::iso_date_text(std::chrono::sys_days(1y / 1 / 1)), "0001-01-01");
  EXPECT_EQ(input::dated::iso_date_text(std::chrono::sys_days(2000y / 2 / 29)), "2000-02-29");
  EXPECT_EQ(input::dated::iso_date_text(std::chrono::sys_days(1999y / 12 / 31)), "1999-12-31");
}

struct FlowCase {
  std::string_view text;
  // Part of the input, since the same text may read or fail by it: "93,4" is 93.4 with a comma and
  // no flow with a full stop.
  char decimal_mark;
  std::optional<double> expected;  // empty: not a flow
};

TEST(DayTextTest, FlowsAreReadWithTheirDecimalMarkOnly) {
  const std::vector<FlowCase> cases = {
      {"93,4", ',', 93.4},
      {"93.4", '.', 93.4},
      {"101", ',', 101.0},
      {"47,565", ',', 47.565},
      {",5", ',', 0.5},
      {"5,", ',', 5.0},
      {"0", '.', 0.0},
      {"+12,5", ',', 12.5},
      {"-12.5", '.', -12.5},
      {"  7,25\t", ',', 7.25},  // blanks around it
      {"1,5e3", ',', 1500.0},
      {"1.5E-3", '.', 0.0015},
      {"2e+2", '.', 200.0},
      {"93.4", ',', std::nullopt},  // the other mark is not a decimal mark
      {"93,4", '.', std::nullopt},
      {"1.234,5", ',', std::nullopt},  // a digit-group mark is not skipped
      {"1,234.5", '.', std::nullopt},
      {"1.234,5", '.', std::nullopt},
      {"1,234.5", ',', std::nullopt},
      {"1,2,3", ',', std::nullopt},
      {"1 234", '.', std::nullopt},
      {"", ',', std::nullopt},
      {"   ", ',', std::nullopt},
      {"-", '.', std::nullopt},
      {"+", '.', std::nullopt},
      {",", ',', std::nullopt},
      {"--5", '.', std::nullopt},
      {"+-5", '.', std::nullopt},
      {"- 5", '.', std::nullopt},
      {"5-", '.', std::nullopt},
      {"e3", '.', std::nullopt},
      {"1e", '.', std::nullopt},
      {"1e+", '.', std::nullopt},
      {"1e3.5", '.', std::nullopt},
      {"1e400", '.', std::nullopt},  // beyond the largest double
      {"0x10", '.', std::nullopt},
      {"inf", '.', std::nullopt},
      {"nan", '.', std::nullopt},
      {"NA", '.', std::nullopt},
      {"12a", '.', std::nullopt},
  };
  for (const FlowCase& c : cases)
    EXPECT_EQ(input::dated::parse_flow(c.text, c.decimal_mark), c.expected)
        << '"' << c.text << "\" with " << c.decimal_mark;
}

TEST(DayTextTest, FlowsAreTheNearestDouble) {
  // 2^53 + 1 lies halfway between the doubles 2^53 and 2^53 + 2: the tie
  // goes to the even 2^53; anything above the half to 2^53 + 2. A digit by
  // digit accumulation gets the second one wrong.
  const double two_53 = 9007199254740992.0;
  const std::vector<FlowCase> cases = {
      {"0,1", ',', 0.1},
      {"0.1", '.', 0.1},
      // The exact decimal value of the double nearest to 0.1.
      {"0,1000000000000000055511151231257827021181583404541015625", ',', 0.1},
      {"9007199254740993", ',', two_53},
      {"9007199254740993,0000000000001", ',', two_53 + 2},
      {"9007199254740992,9999999999999", ',', two_53},
      {"1,7976931348623157e308", ',', std::numeric_limits<double>::max()},
      {"2.2250738585072014e-308", '.', std::numeric_limits<double>::min()},
      {"4,9406564584124654e-324", ',', std::numeric_limits<double>::denorm_min()},
  };
  for (const FlowCase& c : cases) {
    const std::optional<double> flow = input::dated::parse_flow(c.text, c.decimal_mark);
    ASSERT_TRUE(flow.has_value()) << c.text;
    EXPECT_EQ(*flow, *c.expected) << c.text;  // bit for bit, no tolerance
  }
}

TEST(DayTextTest, FlowsReadWithoutFromCharsAreTheDoublesFromCharsGives) {
  // The flows read by a division of their digits by a power of ten, and
  // those at the edges where from_chars reads them instead (more than 19
  // digits, above 2^53, 23 decimals or more, an exponent), each compared
  // bit for bit with from_chars of the same text with a full stop.
  std::vector<std::string> texts = {"0",
                                    "0,0",
                                    "000123,4500",
                                    "9007199254740992",
                                    "9007199254740993",
                                    "900719925474099,3",
                                    "9007199254740,995",
                                    "1234567890123456789",
                                    "12345678901234567890",
                                    "0,1234567890123456789",
                                    "0,0000000000000000000001",
                                    "0,00000000000000000000001",
                                    "1,5e3",
                                    "4503599627370497,5"};
  std::uint64_t state = 12345;  // a linear congruential walk over digits and decimals
  for (int k = 0; k < 3000; ++k) {
    state = state * 6364136223846793005u + 1442695040888963407u;
    const std::string digits = std::to_string(state >> (state % 40));
    const std::size_t decimals = (state >> 40) % (digits.size() + 1);
    texts.push_back(digits.substr(0, digits.size() - decimals) + "," + digits.substr(digits.size() - decimals));
  }
  for (const std::string& text : texts) {
    std::string stop_text = text;
    std::replace(stop_text.begin(), stop_text.end(), ',', '.');
    double expected = 0;
    std::from_chars(stop_text.data(), stop_text.data() + stop_text.size(), expected);
    const std::optional<double> flow = input::dated::parse_flow(text, ',');
    ASSERT_TRUE(flow.has_value()) << text;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(*flow), std::bit_cast<std::uint64_t>(expected)) << text;
    EXPECT_EQ(input::dated::parse_flow("-" + text, ','), -expected) << text;
  }
}

// Every line of `bytes` with its number as Lines gives them.
std::vector<std::pair<std::size_t, std::string>> all_lines(std::string_view bytes) {
  input::dated::Lines lines(bytes);
  std::vector<std::pair<std::size_t, std::string>> taken;
  std::string_view line;
  while (lines.next(line)) taken.emplace_back(lines.number(), std::string(line));
  return taken;
}

TEST(DayTextTest, LinesEndWithLfOrCrLfAndTheLastMayHaveNoEnd) {
  using Taken = std::vector<std::pair<std::size_t, std::string>>;
  EXPECT_EQ(all_lines("a;1\nb;2\n"), (Taken{{1, "a;1"}, {2, "b;2"}}));
  EXPECT_EQ(all_lines("a;1\r\nb;2\r\n"), (Taken{{1, "a;1"}, {2, "b;2"}}));
  EXPECT_EQ(all_lines("a;1\r\nb;2"), (Taken{{1, "a;1"}, {2, "b;2"}}));
  // The last line has a CR but no LF, and the CR is dropped all the same.
  EXPECT_EQ(all_lines("a;1\nb;2\r"), (Taken{{1, "a;1"}, {2, "b;2"}}));
  // Empty lines are given and counted, whether they end with CR LF or LF, so that "b" keeps its
  // true number, 4, for messages.
  EXPECT_EQ(all_lines("a\n\r\n\nb"), (Taken{{1, "a"}, {2, ""}, {3, ""}, {4, "b"}}));
  // One LF makes one empty line, not two: nothing after the last LF is no line.
  EXPECT_EQ(all_lines("\n"), (Taken{{1, ""}}));
  EXPECT_EQ(all_lines(""), Taken{});
  EXPECT_EQ(all_lines("a\rb\n"), (Taken{{1, "a\rb"}}));  // a CR alone does not end a line
}

TEST(DayTextTest, FieldsLieBetweenSeparators) {
  using Fields = std::vector<std::string_view>;
  EXPECT_EQ(input::dated::split_fields("a;b;c", ';'), (Fields{"a", "b", "c"}));
  EXPECT_EQ(input::dated::split_fields("a;b;", ';'), (Fields{"a", "b", ""}));  // a trailing separator
  EXPECT_EQ(input::dated::split_fields(";;", ';'), (Fields{"", "", ""}));
  EXPECT_EQ(input::dated::split_fields("a; b ;c\r", ';'), (Fields{"a", " b ", "c"}));
  EXPECT_EQ(input::dated::split_fields("a\tb,c", '\t'), (Fields{"a", "b,c"}));
  EXPECT_EQ(input::dated::split_fields("abc", ';'), (Fields{"abc"}));
  EXPECT_EQ(input::dated::split_fields("", ';'), (Fields{""}));
}

// Lines longer than a word, with the separators on every place of a word
// and next to the bytes one bit away from ';' (':' and the Latin-1 '\xbb'),
// which a word's search must not take for one.
TEST(DayTextTest, FieldsOfLongLinesLieBetweenSeparators) {
  using Fields = std::vector<std::string_view>;
  EXPECT_EQ(input::dated::split_fields("1234567;12345678;;:;\xbb;;abcdefghijklmnop;x", ';'),
            (Fields{"1234567", "12345678", "", ":", "\xbb", "", "abcdefghijklmnop", "x"}));
  EXPECT_EQ(input::dated::split_fields(";::::::::;:::::::;", ';'), (Fields{"", "::::::::", ":::::::", ""}));
  EXPECT_EQ(input::dated::split_fields(";;;;;;;;;;;;;;;;;\r", ';'), Fields(18, ""));
  EXPECT_EQ(input::dated::split_fields("abcdefgh\tijklmnop\t", '\t'), (Fields{"abcdefgh", "ijklmnop", ""}));
  EXPECT_EQ(input::dated::split_fields("abcdefghijklmnopqrstuvwx", ';'), (Fields{"abcdefghijklmnopqrstuvwx"}));
}

TEST(DayTextTest, TrimBlanksTakesSpacesAndTabsAtEitherEnd) {
  EXPECT_EQ(input::dated::trim_blanks(" \t1 2\t "), "1 2");
  EXPECT_EQ(input::dated::trim_blanks("12"), "12");
  EXPECT_EQ(input::dated::trim_blanks(" \t "), "");
  EXPECT_EQ(input::dated::trim_blanks(""), "");
  EXPECT_EQ(input::dated::trim_blanks("\n1\n"), "\n1\n");  // line ends are not blanks
}

}  // namespace
