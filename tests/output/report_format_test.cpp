#include "output/report_format.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "support/expect_error.h"

using namespace cp;

namespace {

using output::report_format::format_class_line;
using output::report_format::format_integer;
using output::report_format::format_real;

struct RealCase {
  long double value;
  int width;
  int decimals;
  const char* expected;
};

void expect_reals(const RealCase* first, const RealCase* last) {
  for (const RealCase* c = first; c != last; ++c) {
    EXPECT_EQ(format_real(c->value, c->width, c->decimals), c->expected)
        << "value " << static_cast<double>(c->value) << " width " << c->width << " decimals "
        << c->decimals;
  }
}

TEST(FormatReal, RoundsHalvesUpAndPadsWithoutCutting) {
  const RealCase cases[] = {
      {0.125L, 0, 2, "0.13"},           // exact half: the first dropped digit is 5
      {0.125L, 8, 2, "    0.13"},
      {99.99999L, 8, 4, "100.0000"},    // the carry adds a digit and still fits
      {999.99995L, 8, 4, "1000.0000"},  // the carry pushes the text past its width
      {0.0L, 8, 2, "    0.00"},
      {123.4L, 8, 2, "  123.40"},
      {1.23456L, 8, 4, "  1.2346"},
      {12.5L, 8, 4, " 12.5000"},
      {100000.0L, 8, 2, "100000.00"},   // nine characters, never cut
      {-123456.789L, 8, 2, "-123456.79"},
      {1.23444L, 8, 4, "  1.2344"},     // first dropped digit 4 cuts
      {0.004L, 8, 2, "    0.00"},       // first dropped digit is the 4 itself
      {0.006L, 8, 2, "    0.01"},
      {0.00006L, 8, 4, "  0.0001"},
      {0.0004L, 8, 2, "    0.00"},      // every digit lies beyond the decimals
      {1e-30L, 8, 2, "    0.00"},
  };
  expect_reals(std::begin(cases), std::end(cases));
}

TEST(FormatReal, MinusSignFollowsTheValueAlone) {
  const RealCase cases[] = {
      {-0.001L, 8, 2, "   -0.00"},  // rounds to zero, keeps its sign
      {-1e-30L, 0, 2, "-0.00"},
      {-0.0L, 8, 2, "    0.00"},   // zero is never negative
      {-0.125L, 8, 2, "   -0.13"},  // halves round the magnitude up
      {-99.99999L, 8, 4, "-100.0000"},
  };
  expect_reals(std::begin(cases), std::end(cases));
}

TEST(FormatReal, SixByteRealsKeepTheirOwnDigits) {
  const RealCase cases[] = {
      // The six-byte real nearest 200/7 is 28.5714285714202560484...
      {0x1.c924924924p+4L, 8, 4, " 28.5714"},
      {0x1.c924924924p+4L, 8, 2, "   28.57"},
      // 2^60 = 1152921504606846976: digits beyond the 18th are written as 0.
      {0x1p60L, 8, 2, "1152921504606846980.00"},
  };
  expect_reals(std::begin(cases), std::end(cases));
}

// Values whose 18-digit reduction decides the result: rounding the exact
// value straight to the decimals (what printf's "%.*Lf" does) gives
// `direct` instead. Each value is written exactly (hexadecimal) where a
// decimal literal would not pin it.
struct ReductionCase {
  long double value;
  int decimals;
  const char* expected;
  const char* direct;
};

const ReductionCase reduction_cases[] = {
    // 0.125 - 2^-67 = 0.124999999999999999993...: 18 digits give
    // 0.125000000000000000, whose first dropped digit 5 rounds up.
    {0x1.fffffffffffffffep-4L, 2, "0.13", "0.12"},
    // 0.005 - 1.0e-22 (largest long double below 0.005) =
    // 0.0049999999999999999998984: 18 digits give 0.00500000000000000000.
    {0xa3d70a3d70a3d70ap-71L, 2, "0.01", "0.00"},
    // 1.2345499999999999999169...: 18 digits give 1.23455000000000000.
    {0x9e05bc01a36e2eb1p-63L, 4, "1.2346", "1.2345"},
    // The literal 9.995 is 9.99499999999999999989... in long double.
    {9.995L, 2, "10.00", "9.99"},
    // 12345678901234567.8896484375: 18 digits end in the tenths (.9); the
    // hundredths come out as 0.
    {12345678901234567.89L, 2, "12345678901234567.90", "12345678901234567.89"},
};

TEST(FormatReal, RoundsTheEighteenDigitReductionNotTheExactValue) {
  for (const ReductionCase& c : reduction_cases) {
    EXPECT_EQ(format_real(c.value, 0, c.decimals), c.expected) << "direct " << c.direct;
  }
}

TEST(FormatReal, ReductionCasesSitWhereDirectRoundingDiffers) {
  for (const ReductionCase& c : reduction_cases) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*Lf", c.decimals, c.value);
    EXPECT_EQ(std::string(text), c.direct) << "case " << c.expected;
  }
}

TEST(FormatReal, TiesAtTheNineteenthDigitGoToTheEvenDigit) {
  const RealCase cases[] = {
      // 12345678901234.03125, .09375 and 1000000000000000045 hold 19 digits
      // exactly; all 18 kept digits are written, so the tie shows.
      {12345678901234.03125L, 0, 4, "12345678901234.0312"},
      {12345678901234.09375L, 0, 4, "12345678901234.0938"},
      {1000000000000000045.0L, 0, 2, "1000000000000000040.00"},
  };
  expect_reals(std::begin(cases), std::end(cases));
}

TEST(FormatReal, LargeMagnitudesUseTheExponentForm) {
  const RealCase cases[] = {
      // 1e36 in long double is 10^36 - 2.1e16; its 18 digits are 1 and zeros.
      {1e36L, 8, 2, " 1.00000000000000000E+0036"},
      {-1e36L, 8, 4, "-1.00000000000000000E+0036"},
      // The next long double below, 999999999999999999906656891640479744,
      // also reduces to 10^36.
      {0xc097ce7bc90715b2p56L, 8, 2, " 1.00000000000000000E+0036"},
      {1e36L, 30, 2, "     1.00000000000000000E+0036"},
      // 10^37 - 6.9e16 (largest long double below 10^37): 18 nines and
      // more, the rounding carries into the exponent.
      {0xf0bdc21abb48db20p59L, 8, 2, " 1.00000000000000000E+0037"},
      // Largest six-byte real, 2^127 - 2^87 = 170141183460314489226...
      {0xffffffffffp87L, 8, 2, " 1.70141183460314489E+0038"},
      {-0xffffffffffp87L, 8, 4, "-1.70141183460314489E+0038"},
      {1.23456789012345678901e38L, 8, 2, " 1.23456789012345679E+0038"},
      {std::numeric_limits<long double>::max(), 8, 2, " 1.18973149535723177E+4932"},
      // 999999999999999998969908169147416576 reduces to 9.99999999999999999e35,
      // still below 10^36: fixed form with 36 integer digits.
      {9.99999999999999999e35L, 8, 2, "999999999999999999000000000000000000.00"},
  };
  expect_reals(std::begin(cases), std::end(cases));
}

TEST(FormatReal, KeepsItsDigitsAcrossTheEdgesOfTheIntegerArithmetic) {
  const RealCase cases[] = {
      // 2^-33 = 1.16415321826934814453125e-10 and the long double just
      // below it both reduce to 1.16415321826934814e-10.
      {0x1p-33L, 0, 20, "0.00000000011641532183"},
      {std::nextafter(0x1p-33L, 0.0L), 0, 20, "0.00000000011641532183"},
      {0x1p-33L, 8, 2, "    0.00"},
      // 2^128 = 340282366920938463463374607431768211456 and the long double
      // below it, 2^128 - 2^64 = 340282366920938463444927863358058659840.
      {0x1p128L, 8, 2, " 3.40282366920938463E+0038"},
      {0x1p128L - 0x1p64L, 8, 2, " 3.40282366920938463E+0038"},
      // 10^18 and 10^19 are where the 18 digits gain their 19th.
      {1e18L, 0, 2, "1000000000000000000.00"},
      {1e19L - 6, 0, 2, "9999999999999999990.00"},
      {1e19L - 5, 0, 2, "10000000000000000000.00"},
      {1e19L + 5, 0, 2, "10000000000000000000.00"},
  };
  expect_reals(std::begin(cases), std::end(cases));
}

// The rule written with glibc's printf, which converts a long double
// exactly to 18 digits ("%.17Le"), and digit strings.
std::string printf_reference(long double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17Le", std::fabs(value));
  std::string digits(1, text[0]);
  digits.append(text + 2, 17);
  const int exponent = std::atoi(text + 20);
  if (exponent >= 36) {
    std::string expected(value < 0 ? "-" : " ");
    return expected.append(text, 19).append("E+00").append(text + 21, 2);
  }
  // The magnitude in units of 10^-decimals, with a leading 0 for a carry.
  const int kept = exponent + 1 + decimals;
  std::string scaled(1, '0');
  if (kept == 0 && digits[0] >= '5') scaled.push_back('1');
  if (kept > 0) scaled.append(digits, 0, static_cast<std::size_t>(std::min(kept, 18)));
  if (kept > 18) scaled.append(static_cast<std::size_t>(kept - 18), '0');
  if (kept > 0 && kept < 18 && digits[static_cast<std::size_t>(kept)] >= '5') {
    std::size_t at = scaled.size();
    while (scaled[--at] == '9') scaled[at] = '0';
    ++scaled[at];
  }
  const std::size_t first = std::min(scaled.find_first_not_of('0'), scaled.size());
  const std::string integer_part =
      scaled.size() - first > static_cast<std::size_t>(decimals)
          ? scaled.substr(first, scaled.size() - first - static_cast<std::size_t>(decimals))
          : std::string("0");
  const std::string fraction = std::string(static_cast<std::size_t>(decimals), '0') + scaled;
  std::ostringstream text_out;
  text_out << (value < 0 ? "-" : "") << integer_part << '.'
           << fraction.substr(fraction.size() - static_cast<std::size_t>(decimals));
  return text_out.str();
}

TEST(FormatReal, AgreesWithPrintfsExactConversion) {
  std::mt19937_64 random(2024);
  for (int i = 0; i < 200000; ++i) {
    // Six-byte reals (40 significant bits) and long doubles (64), from 2^-40 to 2^128.
    const std::uint64_t bits = random();
    const long double significand = i % 2 == 0 ? static_cast<long double>((bits >> 24) | (1ull << 39))
                                               : static_cast<long double>(bits | (1ull << 63));
    const int exponent = static_cast<int>(random() % 168) - 40 - (i % 2 == 0 ? 39 : 63);
    const long double value = (bits & 1 ? -1 : 1) * std::ldexp(significand, exponent);
    for (int decimals : {2, 4}) {
      ASSERT_EQ(format_real(value, 0, decimals), printf_reference(value, decimals))
          << std::hexfloat << value << " decimals " << decimals;
    }
  }
}

TEST(FormatReal, RefusesValuesThatAreNotNumbers) {
  EXPECT_THROW_MSG(format_real(std::numeric_limits<long double>::infinity(), 8, 2),
                   std::invalid_argument, "format_real needs a finite value");
  EXPECT_THROW_MSG(format_real(-std::numeric_limits<long double>::infinity(), 8, 2),
                   std::invalid_argument, "format_real needs a finite value");
  EXPECT_THROW_MSG(format_real(std::numeric_limits<long double>::quiet_NaN(), 8, 2),
                   std::invalid_argument, "format_real needs a finite value");
}

TEST(FormatInteger, PadsToWidthAndNeverCuts) {
  struct Case {
    std::int64_t value;
    int width;
    const char* expected;
  };
  const Case cases[] = {
      {5, 3, "  5"},      {0, 3, "  0"},       {-7, 3, " -7"},     {1000, 3, "1000"},
      {-32768, 3, "-32768"}, {32767, 0, "32767"}, {0, 0, "0"},     {-1, 0, "-1"},
      {42, -1, "42"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(format_integer(c.value, c.width), c.expected) << c.value << " width " << c.width;
  }
}

TEST(FormatClassLine, LaysOutTheFourColumns) {
  struct Case {
    long double flow;
    std::int64_t count;
    long double relative;
    long double cumulative;
    const char* expected;
  };
  const Case cases[] = {
      // Columns 1-8, 16-18, 31-38 and 47-54.
      {123.4L, 5, 1.23456L, 12.5L,
       "  123.40         5              1.2346         12.5000"},
      {0.0L, 0, 0.0L, 0.0L,
       "    0.00         0              0.0000          0.0000"},
      {0.125L, 999, 99.99999L, 100.0L,
       "    0.13       999            100.0000        100.0000"},
      // A 9-character flow moves everything one column right, a 4-digit
      // count one more; the blank fields keep their widths.
      {123456.789L, 1000, 0.1L, 100.0L,
       "123456.79       1000              0.1000        100.0000"},
      {1e36L, 1, 50.0L, 50.0L,
       " 1.00000000000000000E+0036         1             50.0000         50.0000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(format_class_line(c.flow, c.count, c.relative, c.cumulative), c.expected);
  }
}

}  // namespace
