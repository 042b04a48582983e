/*
 * Checks the conversion of decimal text to double and the choice of the decimal separator from the
 * environment. The tables of cases pass through check_cases, which compares optional values, so a
 * refused text and a converted one are checked in the same way. A second group compares the result
 * with std::from_chars as bits, because == cannot tell -0 from 0. The last tests set locale
 * variables for the length of a scope and look at the separator found.
 */
#include "platform/numbers/float_text.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <optional>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include "support/comma_locale.h"
#include "support/temp_dir.h"

using namespace cp;

namespace {

struct TextCase {
  const char* text;
  char separator;
  std::optional<double> value;
};

// An empty optional stands for a refused text, which keeps a refusal apart from a text that reads
// as 0.
constexpr std::optional<double> invalid = std::nullopt;

void check_cases(const TextCase* begin, const TextCase* end) {
  for (const TextCase* c = begin; c != end; ++c) {
    SCOPED_TRACE(std::string("'") + c->text + "' with '" + c->separator + "'");
    EXPECT_EQ(platform::text_to_double(c->text, c->separator), c->value);
  }
}

// Blanks are allowed on both sides of the number, and only the separator passed in is accepted:
// "12,50" is 12.5 with a comma and is refused with a full stop.
TEST(TextToDouble, ValueFieldsOfTheSeriesFile) {
  const TextCase cases[] = {
      {"  1.5", '.', 1.5},       {"   12", '.', 12.0},     {"    0", '.', 0.0},
      {"-12.5", '.', -12.5},     {" 7777", '.', 7777.0},   {"1.5E2", '.', 150.0},
      {"12,50", '.', invalid},   {"12,50", ',', 12.5},     {"12.50", ',', invalid},
      {"12.50", '.', 12.5},      {"1.5  ", '.', 1.5},      {"  -3 ", '.', -3.0},
  };
  check_cases(std::begin(cases), std::end(cases));
}

// A digit or a separator must come before any exponent: "." and "+." read as 0, while "+" and "E5"
// are refused. An exponent without digits counts as zero, so "1E+" is 1. Blanks inside the number,
// thousands separators, hexadecimal and the names of infinity and NaN are refused.
TEST(TextToDouble, GrammarOfTheNumber) {
  const TextCase cases[] = {
      // Digits may be absent on one side of the separator.
      {".", '.', 0.0},         {",", ',', 0.0},        {"5.", '.', 5.0},
      {".25", '.', 0.25},      {"-.5", '.', -0.5},     {"+7", '.', 7.0},
      {"+.", '.', 0.0},        {"007", '.', 7.0},
      // The exponent: either letter case, its sign and digits optional.
      {"1E", '.', 1.0},        {"1E+", '.', 1.0},      {"1e-", '.', 1.0},
      {"1e3", '.', 1000.0},    {"25E-1", '.', 2.5},    {"1.5e+2", '.', 150.0},
      {".E5", '.', 0.0},       {"2,5E1", ',', 25.0},
      // Not numbers.
      {"+", '.', invalid},     {"-", '.', invalid},    {"E5", '.', invalid},
      {"e", '.', invalid},     {" ", '.', invalid},    {"  ", '.', invalid},
      {"1 2", '.', invalid},   {"- 1", '.', invalid},  {"1..2", '.', invalid},
      {"1.2.3", '.', invalid}, {"1E2E3", '.', invalid}, {"1E2.5", '.', invalid},
      {"1E 2", '.', invalid},  {"++1", '.', invalid},  {"1,000.5", '.', invalid},
      {"1.000,5", ',', invalid}, {"0x10", '.', invalid}, {"inf", '.', invalid},
      {"nan", '.', invalid},   {"1D2", '.', invalid},  {"12a", '.', invalid},
  };
  check_cases(std::begin(cases), std::end(cases));
}

TEST(TextToDouble, OnlyTheBlankCountsAsBlank) {
  // In the last case the literal is split after \xA0 because a hexadecimal escape takes every hex
  // digit that follows, and the 1 would become part of it.
  const TextCase cases[] = {
      {"\t1", '.', invalid},  {"\n1", '.', invalid},  {"1\t", '.', invalid},
      {"1\r", '.', invalid},  {"\r\n1", '.', invalid}, {"\xA0" "1", '.', invalid},
  };
  check_cases(std::begin(cases), std::end(cases));
}

TEST(TextToDouble, RoundsCorrectlyToDouble) {
  // The third case has a single nonzero digit far behind the tie, which moves the result up to the
  // next double. Digits beyond the precision of a double therefore cannot simply be dropped.
  const TextCase cases[] = {
      {"0.1", '.', 0.1},
      // 2^53 + 1 lies halfway between two doubles: to even.
      {"9007199254740993", '.', 9007199254740992.0},
      {"9007199254740993.0000000000000001", '.', 9007199254740994.0},
      {"1.7976931348623157E308", '.', 1.7976931348623157e308},
      {"4.9406564584124654E-324", '.', 4.9406564584124654e-324},
      {"123456789012345678901234567890", '.', 1.2345678901234568e29},
  };
  check_cases(std::begin(cases), std::end(cases));
}

TEST(TextToDouble, BeyondTheDoubleRange) {
  // Digits and exponent count together: "0.000001E315" is 1E309 and too large, while "100000E-330"
  // is 1E-325, less than half the smallest double, and becomes zero. The exponents of twenty
  // digits do not fit in 64 bits, so reading them must not wrap round.
  const TextCase cases[] = {
      // Too large for a double: not a value.
      {"1E999", '.', invalid},
      {"-1E999", '.', invalid},
      {"1.8E308", '.', invalid},
      {"1E99999999999999999999", '.', invalid},
      {"0.000001E315", '.', invalid},
      // Too small: underflow is no error and reads as zero.
      {"1E-999", '.', 0.0},
      {"1E-99999999999999999999", '.', 0.0},
      {"-1E-999", '.', 0.0},
      {"100000E-330", '.', 0.0},
      {"0.0001E-321", '.', 0.0},
      // Zero with any exponent stays zero.
      {"0E99999", '.', 0.0},
  };
  check_cases(std::begin(cases), std::end(cases));
}

// Texts of every length around and far beyond the 64 bytes the conversion
// writes on the stack convert whole, whatever their make-up.
TEST(TextToDouble, TextsOfAnyLength) {
  for (std::size_t length = 1; length <= 200; ++length) {
    SCOPED_TRACE("length " + std::to_string(length));
    // Length 1 gives "7" without a blank; length 200 gives 199 blanks before it.
    const std::string blanks = std::string(length - 1, ' ') + "7";
    EXPECT_EQ(platform::text_to_double(blanks, '.'), 7.0);
    // One character more than the length, so that "-7" fits even when the length is 1.
    std::string trailing(length + 1, ' ');
    trailing.replace(0, 2, "-7");
    EXPECT_EQ(platform::text_to_double(trailing, '.'), -7.0);
    const std::string digits = std::string(length, '9');
    EXPECT_EQ(platform::text_to_double(digits, '.'), std::strtod(digits.c_str(), nullptr));
    // The text scales itself back to 5: for length 3 it is ",005E3", which is 0.005 times 1000.
    std::string fraction(length, '0');
    fraction.front() = ',';
    fraction.append("5E").append(std::to_string(length));
    EXPECT_EQ(platform::text_to_double(fraction, ','), 5.0);
    // Even after 199 blanks, a separator with no digits reads as zero.
    const std::string separator_alone = std::string(length - 1, ' ') + ",";
    EXPECT_EQ(platform::text_to_double(separator_alone, ','), 0.0);
  }
}

// The nearest double by std::from_chars, as the bits of the double; the
// text must be one std::from_chars reads whole.
std::uint64_t from_chars_bits(const std::string& text) {
  double value = 0;
  // std::from_chars takes no leading plus sign or blank and leaves `value` unchanged when the
  // result is out of range, so the check below requires both success and the whole text.
  const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  EXPECT_TRUE(error == std::errc() && stop == text.data() + text.size()) << text;
  return std::bit_cast<std::uint64_t>(value);
}

void expect_as_from_chars(const std::string& text) {
  const auto value = platform::text_to_double(text, '.');
  // A fatal failure returns from this helper only, which avoids reading an empty optional; the
  // loops of the caller go on.
  ASSERT_TRUE(value) << text;
  EXPECT_EQ(std::bit_cast<std::uint64_t>(*value), from_chars_bits(text)) << text;
}

// The conversion of short texts (a product or quotient of exact doubles)
// against std::from_chars, bit for bit: every field of five digits with the
// full stop at each place, with and without a sign, then significands
// around 2^53 and of 15 to 20 digits with powers of ten around 10^22, where
// the exact case ends.
TEST(TextToDouble, AgreesWithFromCharsBitForBit) {
  char digits[6];
  for (int n = 0; n < 100000; ++n) {
    std::snprintf(digits, sizeof digits, "%05d", n);
    const std::string field = digits;
    // The full stop also goes after the last digit, so 12345 gives six texts, from ".12345" to
    // "12345.".
    for (std::size_t point = 0; point <= field.size(); ++point) {
      const std::string text = field.substr(0, point) + "." + field.substr(point);
      expect_as_from_chars(text);
      // The sign is tried on every seventh number, and below the 51 exponents on every 101st,
      // while the plain texts cover all 100000.
      if (n % 7 == 0) expect_as_from_chars(std::string(1, '-').append(text));
    }
    if (n % 101 == 0) {
      for (int exponent = -25; exponent <= 25; ++exponent) expect_as_from_chars(field + "e" + std::to_string(exponent));
    }
  }
  const std::string significands[] = {
      "9007199254740991",   "9007199254740992",    "9007199254740993",   "9007199254740994",
      "9007199254740995",   "123456789012345",     "999999999999999",    "1234567890123456",
      "12345678901234567",  "123456789012345678",  "1234567890123456789", "9999999999999999999",
      "0000000000000000001", "1",                  "3",                   "7",
      "18446744073709551617", "99999999999999999999",  // beyond 2^64
  };
  for (const std::string& significand : significands) {
    for (int exponent = -40; exponent <= 40; ++exponent) {
      expect_as_from_chars(significand + "e" + std::to_string(exponent));
      // The same digits again with a sign and a full stop in the middle: 15 digits split after the
      // seventh. A single digit has half 0 and gives a text such as "-.3e5".
      const std::size_t half = significand.size() / 2;
      expect_as_from_chars(std::string(1, '-').append(significand, 0, half).append(".").append(significand, half) +
                           "e" + std::to_string(exponent));
    }
  }
  EXPECT_TRUE(std::signbit(*platform::text_to_double("-0.000", '.')));
  EXPECT_TRUE(std::signbit(*platform::text_to_double("-0e5", '.')));
  EXPECT_FALSE(std::signbit(*platform::text_to_double("0.000", '.')));
}

using test_support::comma_locale;
using test_support::make_comma_locale;
using test_support::ScopedEnvironment;

TEST(DecimalSeparator, FullStopWhereNoneIsSetOrTheLocaleIsMissing) {
  const char* cases[] = {"C", "POSIX", "xx_NOWHERE.UTF-8"};
  for (const char* name : cases) {
    SCOPED_TRACE(name);
    // LC_ALL overrides LC_NUMERIC and LANG, so the result does not depend on the environment the
    // tests run in.
    const ScopedEnvironment all("LC_ALL", name);
    EXPECT_EQ(platform::decimal_separator_from_environment(), '.');
  }
}

TEST(DecimalSeparator, CommaLocaleLeavesTheProcessFormattingAlone) {
  const test_support::TempDir locales;
  const std::string failure = make_comma_locale(locales.path());
  ASSERT_TRUE(failure.empty()) << failure;

  // LOCPATH makes the C library look for locales in the temporary directory. Both variables are
  // restored before the directory goes, because they are declared after it.
  const ScopedEnvironment path("LOCPATH", locales.path().c_str());
  const ScopedEnvironment all("LC_ALL", comma_locale);
  EXPECT_EQ(platform::decimal_separator_from_environment(), ',');
  char text[16];
  // snprintf follows the locale of the process, so "1.5" with a full stop shows that finding the
  // comma did not switch it. The setlocale call below, with a null name, only asks and changes
  // nothing.
  std::snprintf(text, sizeof text, "%.1f", 1.5);
  EXPECT_STREQ(text, "1.5");
  EXPECT_STREQ(setlocale(LC_NUMERIC, nullptr), "C");
}

}  // namespace
