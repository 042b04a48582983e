/*
 * Checks the writer of shortest decimal texts against std::to_chars, which gives the shortest text
 * that reads back as the same double. text_of runs the writer under test and to_chars_text gives
 * the expected text; fixed literals, seeded random values and the neighbours of powers of two and
 * ten are tried. A last test holds the length of the texts to max_shortest_text.
 */
#include "platform/table/dbf/shortest_float_text.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

using namespace cp;

namespace {

std::string text_of(double value) {
  // The text ends at `end` and the returned pointer marks where it starts; no terminator follows,
  // so the string is built from the two pointers.
  char text[platform::max_shortest_text];
  char* const end = text + platform::max_shortest_text;
  return std::string(platform::write_shortest_text(value, end), end);
}

std::string to_chars_text(double value) {
  char text[64];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

TEST(ShortestText, PinnedTexts) {
  struct Case {
    double value;
    const char* text;
  };
  // The shorter of the fixed and exponent forms is expected, and the fixed one on a tie: 0.0001
  // takes six characters against five for 1e-04, while 0.00012 and 1.2e-04 both take seven.
  const Case cases[] = {
      {0.0, "0"},
      {-0.0, "-0"},
      {-5.0, "-5"},
      {1234.56, "1234.56"},
      {0.01, "0.01"},
      {0.001, "0.001"},
      {0.0001, "1e-04"},
      {0.00012, "0.00012"},
      {5000.0, "5000"},
      {100000.0, "1e+05"},
      {123456.0, "123456"},
      {28.571428571420256, "28.571428571420256"},
      {1e-30, "1e-30"},
      {1.7e38, "1.7e+38"},
      {4.9406564584124654e-324, "5e-324"},
      {-2.2250738585072014e-308, "-2.2250738585072014e-308"},
      {1e15, "1e+15"},
      {999999999999999.0, "999999999999999"},
  };
  for (const Case& c : cases) EXPECT_EQ(text_of(c.value), c.text);
}

TEST(ShortestText, SameTextAsToCharsAndReadsBackBitForBit) {
  std::mt19937_64 random(11);
  auto check = [](double value) {
    const std::string text = text_of(value);
    ASSERT_EQ(text, to_chars_text(value)) << value;
    double read = 0;
    std::from_chars(text.data(), text.data() + text.size(), read);
    // Comparing bits tells -0 from 0, which == would not.
    ASSERT_EQ(std::bit_cast<std::uint64_t>(read), std::bit_cast<std::uint64_t>(value)) << text;
  };
  for (int i = 0; i < 200000; ++i) {
    check(static_cast<double>(random() % 500001) / 100.0);                 // flows
    check(-static_cast<double>(random() % 100000001) / 1e4);              // four decimals
    check(static_cast<double>(random() % 1000000000000000ULL));           // large integers
    check(static_cast<double>(random() % 100000) * 1e-7);                 // small fractions
    check(static_cast<double>(random() % 1000) / 1e8);                    // eight decimals
    // Random bits also form infinities and NaNs, which are left out here.
    const double any = std::bit_cast<double>(random());
    if (std::isfinite(any)) check(any);
  }
  for (double value : {std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                       std::numeric_limits<double>::denorm_min(), 0.1, 0.2, 0.3, 9007199254740991.0})
    check(value);
}

// The values of the work tables: six-byte reals widened (flows, their
// frequencies), random doubles of every binary exponent around the exact
// way's range (2^-19 to 2^53), and the values next to powers of two and ten,
// where the interval of texts that read back is lopsided or ends on a digit.
TEST(ShortestText, SameTextAsToCharsOverTheExactRangeAndAroundIt) {
  std::mt19937_64 random(29);
  auto check = [](double value) {
    ASSERT_EQ(text_of(value), to_chars_text(value)) << std::bit_cast<std::uint64_t>(value);
  };
  for (int i = 0; i < 300000; ++i) {
    // The shift leaves 40 bits and the OR sets the highest of them, so a flow is a full 40-bit
    // integer scaled by 2^-70 to 2^19.
    const auto flow = std::ldexp(static_cast<double>((random() >> 24) | (std::uint64_t{1} << 39)),
                                 static_cast<int>(random() % 90) - 70);
    check(flow);  // a six-byte real: 40 significant bits
    check(-flow);
  }
  for (int exponent = -23; exponent <= 56; ++exponent) {
    for (int i = 0; i < 20000; ++i) {
      const std::uint64_t fraction = random() >> 12;
      // 1023 is the exponent bias of a double, so each round of the outer loop draws from one
      // binade.
      check(std::bit_cast<double>((static_cast<std::uint64_t>(exponent + 1023) << 52) | fraction));
    }
    const double power = std::ldexp(1.0, exponent);
    for (double value : {power, std::nextafter(power, 0.0), std::nextafter(power, 1e300)}) check(value);
  }
  for (double power = 1e-7; power < 1e17; power *= 10) {
    double value = power;
    // Fifty steps down, then a hundred values upwards: 50 below the power, the power itself and 49
    // above it.
    for (int step = 0; step < 50; ++step) value = std::nextafter(value, 0.0);
    for (int step = 0; step < 100; ++step, value = std::nextafter(value, 1e300)) check(value);
  }
  for (std::uint64_t n = 0; n < 100000; ++n) {
    check(static_cast<double>(n) * 0.5);
    check(static_cast<double>(random() % 9007199254740992ULL));
  }
}

TEST(ShortestText, NeverLongerThanTheFieldWidth) {
  std::mt19937_64 random(3);
  for (int i = 0; i < 100000; ++i) {
    const double value = std::bit_cast<double>(random());
    if (!std::isfinite(value)) continue;
    ASSERT_LE(text_of(value).size(), platform::max_shortest_text) << value;
  }
  // This value reaches the limit: sign, 17 digits, point and "e-308" make 24 characters.
  EXPECT_EQ(text_of(-2.2250738585072014e-308).size(), platform::max_shortest_text);
}

}  // namespace
