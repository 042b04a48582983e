#include "common/real48_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "common/real48.h"

using namespace cp;

namespace {

using common::real48_text;
using common::round_to_real48;

double six_byte(long double x) { return static_cast<double>(*round_to_real48(x)); }

// The plain way to the same text: every count of digits from 1 on, each
// printed with snprintf and read back with strtold, then the form chosen.
std::string walked_text(double value) {
  const auto printed = [](const char* format, int precision, long double x) {
    char text[96];
    return std::string(text, static_cast<std::size_t>(std::snprintf(text, sizeof text, format, precision, x)));
  };
  if (value == 0) return "0";
  int digits = 1;
  std::string scientific;
  for (;; ++digits) {
    scientific = printed("%.*Le", digits - 1, value);
    if (digits == 14 || round_to_real48(std::strtold(scientific.c_str(), nullptr)) == value) break;
  }
  const int exponent = std::atoi(scientific.c_str() + scientific.find('e') + 1);
  if (exponent < -5 || exponent >= 15) return scientific;
  return printed("%.*Lf", std::max(0, digits - 1 - exponent), value);
}

// Texts worked out with exact fractions (Python's fractions module): the
// value rounded to 40 significant bits, halfway away from zero, then the
// fewest significant digits whose decimal rounds back to it, written in
// fixed notation from 1e-5 up to below 1e15.
TEST(Real48Text, ShortestTextOfTheSixByteReal) {
  struct Case {
    long double value;
    const char* text;
  };
  const Case cases[] = {
      {0, "0"},
      {514.42L, "514.42"},                    // the double reads 514.4199999999255
      {627.89L, "627.89"},
      {-3.7L, "-3.7"},
      {0.1L, "0.1"},
      {1000000, "1000000"},
      {1.0L / 3, "0.3333333333335"},
      {200.0L / 7, "28.57142857142"},
      {1001.5726926215L, "1001.5726926215"},  // all 14 digits
      {1234567890123.4L, "1234567890124"},
      {98765432109.87L, "98765432109.9"},     // 98765432109.875
      {std::ldexp(1.0L, 47), "140737488355328"},  // whole, though 1.407374883553e+14 would do
      {1e-5L, "0.00001"},
      {1e-6L, "1e-06"},
      {1.5e-7L, "1.5e-07"},
      {1e15L, "1e+15"},
      {2.5e20L, "2.5e+20"},
      {std::ldexp(1.0L, 126), "8.50705917302e+37"},
      {std::ldexp(1.0L, -128), "2.938735877056e-39"},
  };
  for (const Case& c : cases) EXPECT_EQ(real48_text(six_byte(c.value)), c.text) << c.text;
}

// The same texts as the walk over every count of digits, over six-byte reals
// of every magnitude, powers of two, short decimals, integers and the ends of
// the range; and every text reads back as its six-byte real.
TEST(Real48Text, SameTextsAsTheWalkOverEveryCountOfDigits) {
  std::mt19937_64 random(20261224);
  std::uniform_real_distribution<double> significand(1, 2);
  std::uniform_int_distribution<int> exponent(-128, 126);
  std::uniform_int_distribution<int> cents(-10000000, 10000000);
  std::vector<double> values;
  for (int i = 0; i < 40000; ++i) {
    values.push_back(six_byte(std::ldexp(significand(random), exponent(random))));
    values.push_back(six_byte(cents(random) / 100.0L));
    values.push_back(six_byte(cents(random) * 1e6L));
  }
  for (int e = -128; e <= 126; ++e) {
    const long double power = std::ldexp(1.0L, e);
    const long double step = std::ldexp(1.0L, -39);
    for (const long double x : {power, -power, power * (1 + step), power * (2 - step)}) values.push_back(six_byte(x));
  }
  for (const double value : values) {
    const std::string text = real48_text(value);
    ASSERT_EQ(text, walked_text(value)) << std::hexfloat << value;
    ASSERT_EQ(round_to_real48(std::strtold(text.c_str(), nullptr)), value) << text;
  }
}

}  // namespace
