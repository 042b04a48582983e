#include "common/real48.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

using namespace cp;

namespace {

using common::Real48Bytes;

std::string hex(const Real48Bytes& bytes) {
  std::string text;
  for (std::uint8_t b : bytes) {
    static const char digits[] = "0123456789ABCDEF";
    if (!text.empty()) text += ' ';
    text += digits[b >> 4];
    text += digits[b & 0xF];
  }
  return text;
}

std::string hex(const std::optional<Real48Bytes>& bytes) {
  return bytes ? hex(*bytes) : "overflow";
}

// Values whose six bytes are worked out by hand from the layout: exponent
// byte biased by 129, fraction least significant byte first, sign in bit 7 of
// the last byte.
struct PinnedCase {
  long double value;
  Real48Bytes bytes;
};

const PinnedCase pinned_cases[] = {
    {1.0L, {0x81, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {-2.5L, {0x82, 0x00, 0x00, 0x00, 0x00, 0xA0}},
    {7777.0L, {0x8D, 0x00, 0x00, 0x00, 0x08, 0x73}},
    {1000000.0L, {0x94, 0x00, 0x00, 0x00, 0x24, 0x74}},
    {-1000000.0L, {0x94, 0x00, 0x00, 0x00, 0x24, 0xF4}},
    {0.5L, {0x80, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {0x1p-128L, {0x01, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {-0x1p-128L, {0x01, 0x00, 0x00, 0x00, 0x00, 0x80}},
    {(2.0L - 0x1p-39L) * 0x1p126L, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
    {-(2.0L - 0x1p-39L) * 0x1p126L, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    {1.0L + 0x1p-39L, {0x81, 0x01, 0x00, 0x00, 0x00, 0x00}},
};

TEST(Real48, PinnedValuesDecode) {
  for (const auto& c : pinned_cases) {
    SCOPED_TRACE(hex(c.bytes));
    EXPECT_EQ(static_cast<long double>(common::real48_to_double(c.bytes.data())), c.value);
  }
}

TEST(Real48, PinnedValuesEncode) {
  for (const auto& c : pinned_cases) {
    SCOPED_TRACE(static_cast<double>(c.value));
    EXPECT_EQ(hex(common::extended_to_real48(c.value)), hex(c.bytes));
  }
}

TEST(Real48, ExponentZeroIsPositiveZeroWhateverTheOtherBytes) {
  const Real48Bytes cases[] = {
      {0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
      {0x00, 0x00, 0x00, 0x00, 0x00, 0x80},
      {0x00, 0x12, 0x34, 0x56, 0x78, 0x9A},
      {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
  };
  for (const auto& bytes : cases) {
    SCOPED_TRACE(hex(bytes));
    const long double value = common::real48_to_double(bytes.data());
    EXPECT_EQ(value, 0.0L);
    EXPECT_FALSE(std::signbit(value));
    EXPECT_FALSE(std::signbit(common::real48_to_double(bytes.data())));
  }
}

TEST(Real48, ValuesNeedingRoundingTakeTheNearestFortyBitSignificand) {
  const PinnedCase cases[] = {
      {0.1L, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}},
      {1.0L / 3.0L, {0x7F, 0xAB, 0xAA, 0xAA, 0xAA, 0x2A}},
      {-1.0L / 3.0L, {0x7F, 0xAB, 0xAA, 0xAA, 0xAA, 0xAA}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.value));
    EXPECT_EQ(hex(common::extended_to_real48(c.value)), hex(c.bytes));
  }
}

// Decoding any six bytes and storing the value again gives the same bytes;
// exponent byte 0 comes back as six zero bytes.
TEST(Real48, RoundTripOverBytePatterns) {
  std::uint64_t state = 0x9E3779B97F4A7C15u;
  auto next_byte = [&state] {
    state = state * 6364136223846793005u + 1442695040888963407u;
    return static_cast<std::uint8_t>(state >> 56);
  };
  for (int e = 0; e <= 255; ++e) {
    for (int pattern = 0; pattern < 64; ++pattern) {
      Real48Bytes bytes{static_cast<std::uint8_t>(e)};
      for (int i = 1; i < 6; ++i) bytes[i] = next_byte();
      if (pattern == 0) bytes = {static_cast<std::uint8_t>(e), 0, 0, 0, 0, 0};
      if (pattern == 1) bytes = {static_cast<std::uint8_t>(e), 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
      const Real48Bytes expected = e == 0 ? Real48Bytes{} : bytes;
      SCOPED_TRACE(hex(bytes));
      EXPECT_EQ(hex(common::extended_to_real48(common::real48_to_double(bytes.data()))), hex(expected));
    }
  }
}

// The significand keeps 40 bits: one ulp at 1.0 is 2^-39, half an ulp 2^-40.
TEST(Real48, HalfwayCasesRoundAwayFromZero) {
  const PinnedCase cases[] = {
      // Exactly halfway between 1 and 1 + 2^-39 (to even would give 1).
      {1.0L + 0x1p-40L, {0x81, 0x01, 0x00, 0x00, 0x00, 0x00}},
      {-(1.0L + 0x1p-40L), {0x81, 0x01, 0x00, 0x00, 0x00, 0x80}},
      // Halfway above an odd significand.
      {1.0L + 0x1p-39L + 0x1p-40L, {0x81, 0x02, 0x00, 0x00, 0x00, 0x00}},
      // The last bit of the extended significand below and above half.
      {1.0L + 0x1p-40L - 0x1p-63L, {0x81, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {-(1.0L + 0x1p-40L - 0x1p-63L), {0x81, 0x00, 0x00, 0x00, 0x00, 0x80}},
      {1.0L + 0x1p-40L + 0x1p-63L, {0x81, 0x01, 0x00, 0x00, 0x00, 0x00}},
      // 7777 plus half an ulp (2^-28 at 2^12).
      {7777.0L + 0x1p-28L, {0x8D, 0x01, 0x00, 0x00, 0x08, 0x73}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.value));
    EXPECT_EQ(hex(common::extended_to_real48(c.value)), hex(c.bytes));
  }
}

TEST(Real48, RoundingCarryRaisesTheExponent) {
  const PinnedCase cases[] = {
      {2.0L - 0x1p-40L, {0x82, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {-(2.0L - 0x1p-40L), {0x82, 0x00, 0x00, 0x00, 0x00, 0x80}},
      {2.0L - 0x1p-40L - 0x1p-63L, {0x81, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
      // Halfway below 2^-127 carries into exponent byte 2.
      {0x1p-127L - 0x1p-168L, {0x02, 0x00, 0x00, 0x00, 0x00, 0x00}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.value));
    EXPECT_EQ(hex(common::extended_to_real48(c.value)), hex(c.bytes));
  }
}

// Below 2^-128 the store gives six zero bytes, without the sign, even for
// values that rounding to 40 bits would carry up to 2^-128.
TEST(Real48, MagnitudesBelowTheSmallestStoreAsZero) {
  const long double cases[] = {
      0.0L,
      -0.0L,
      std::nextafter(0x1p-128L, 0.0L),
      -std::nextafter(0x1p-128L, 0.0L),
      0x1p-129L,
      -0x1p-129L,
      std::numeric_limits<long double>::denorm_min(),
      -std::numeric_limits<long double>::min(),
  };
  for (long double x : cases) {
    SCOPED_TRACE(static_cast<double>(x));
    EXPECT_EQ(hex(common::extended_to_real48(x)), "00 00 00 00 00 00");
  }
}

TEST(Real48, OverflowAtTwoToThe127AfterRounding) {
  const long double largest = (2.0L - 0x1p-39L) * 0x1p126L;
  const long double cases[] = {
      0x1p127L,
      -0x1p127L,
      0x1p200L,
      // Halfway above the largest: rounding carries to 2^127.
      (2.0L - 0x1p-40L) * 0x1p126L,
      -(2.0L - 0x1p-40L) * 0x1p126L,
      std::numeric_limits<long double>::max(),
      std::numeric_limits<long double>::infinity(),
      -std::numeric_limits<long double>::infinity(),
      std::numeric_limits<long double>::quiet_NaN(),
  };
  for (long double x : cases) {
    SCOPED_TRACE(static_cast<double>(x));
    EXPECT_EQ(common::extended_to_real48(x), std::nullopt);
    EXPECT_EQ(common::round_to_real48(x), std::nullopt);
  }
  // Just below that halfway point the value rounds down to the largest.
  EXPECT_EQ(common::round_to_real48((2.0L - 0x1p-40L - 0x1p-63L) * 0x1p126L), largest);
}

TEST(Real48, RoundToReal48WidensTheStoredValue) {
  struct Case {
    long double value;
    long double rounded;
  };
  const Case cases[] = {
      {1.0L + 0x1p-40L, 1.0L + 0x1p-39L},
      {-(1.0L + 0x1p-40L - 0x1p-63L), -1.0L},
      {7777.0L, 7777.0L},
      {2.0L - 0x1p-40L, 2.0L},
      {-0x1p-129L, 0.0L},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.value));
    const auto rounded = common::round_to_real48(c.value);
    ASSERT_TRUE(rounded.has_value());
    EXPECT_EQ(*rounded, c.rounded);
    EXPECT_EQ(std::signbit(*rounded), std::signbit(c.rounded));
  }
}

// Rounding and widening in one step agrees with storing the bytes and
// decoding them, for random extended values at every exponent of the range
// and a little beyond, with random low bits (values that are six-byte reals
// already among them).
TEST(Real48, RoundToReal48IsTheStoreThenTheDecode) {
  std::uint64_t state = 0x2545F4914F6CDD1Du;
  auto next_bits = [&state] {
    state = state * 6364136223846793005u + 1442695040888963407u;
    return state;
  };
  for (int exponent = -131; exponent <= 128; ++exponent) {
    for (int pattern = 0; pattern < 200; ++pattern) {
      std::uint64_t significand = next_bits() | (std::uint64_t{1} << 63);
      if (pattern % 4 == 0) significand &= ~((std::uint64_t{1} << 24) - 1);  // a six-byte real
      if (pattern % 4 == 1) significand |= (std::uint64_t{1} << 24) - 1;
      long double x = std::ldexp(static_cast<long double>(significand), exponent - 63);
      if (pattern % 2 == 1) x = -x;
      SCOPED_TRACE(static_cast<double>(x));
      const auto bytes = common::extended_to_real48(x);
      const auto rounded = common::round_to_real48(x);
      ASSERT_EQ(bytes.has_value(), rounded.has_value());
      if (!bytes) continue;
      const long double decoded = common::real48_to_double(bytes->data());
      EXPECT_EQ(*rounded, decoded);
      EXPECT_EQ(std::signbit(*rounded), std::signbit(decoded));
    }
  }
}

// The rounding of a double on its own bits agrees with the rounding of the
// same value as an extended one, value, sign and overflow, for random
// doubles at every exponent of the six-byte range and a little beyond, with
// random low bits, halfway cases and carries among them, and for zeros,
// denormals, infinities and NaN.
TEST(Real48, RoundDoubleToReal48IsRoundToReal48) {
  std::uint64_t state = 0x9E3779B97F4A7C15u;
  auto next_bits = [&state] {
    state = state * 6364136223846793005u + 1442695040888963407u;
    return state;
  };
  std::vector<double> values = {0.0,
                                -0.0,
                                std::numeric_limits<double>::denorm_min(),
                                -std::numeric_limits<double>::min(),
                                std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN(),
                                std::ldexp(1.0, -129),
                                std::ldexp(1.0, -128),
                                std::ldexp(1.0, 127),
                                std::ldexp(1.0, 127) - std::ldexp(1.0, 87),
                                std::ldexp(1.0, 127) - std::ldexp(1.0, 86)};
  for (int exponent = -132; exponent <= 129; ++exponent) {
    for (int pattern = 0; pattern < 200; ++pattern) {
      std::uint64_t fraction = next_bits() >> 12;
      if (pattern % 5 == 0) fraction = (fraction & ~std::uint64_t{0x1FFF}) | 0x1000;  // halfway
      if (pattern % 5 == 1) fraction |= (std::uint64_t{1} << 52) - 1;                 // carries into the exponent
      const double magnitude = std::ldexp(1.0 + std::ldexp(static_cast<double>(fraction), -52), exponent);
      values.push_back(pattern % 2 == 0 ? magnitude : -magnitude);
    }
  }
  for (const double x : values) {
    SCOPED_TRACE(x);
    const std::optional<double> rounded = common::round_double_to_real48(x);
    const std::optional<long double> expected = common::round_to_real48(x);
    ASSERT_EQ(rounded.has_value(), expected.has_value());
    if (!rounded) continue;
    EXPECT_EQ(*rounded, static_cast<double>(*expected));
    EXPECT_EQ(std::signbit(*rounded), std::signbit(static_cast<double>(*expected)));
  }
}

// The rounding of the sum of two doubles on integers agrees with the
// rounding of their extended sum, value, sign and overflow: pairs of random
// six-byte reals at exponent gaps from 0 to 30 (the integer sum takes gaps
// up to 23), halfway cases and carries, largest values, and pairs it leaves
// to the extended sum (a negative, a zero, a double that is no six-byte
// real, an infinity).
TEST(Real48, RoundSumToReal48IsRoundToReal48OfTheExtendedSum) {
  std::uint64_t state = 0xD1B54A32D192ED03u;
  auto next_bits = [&state] {
    state = state * 6364136223846793005u + 1442695040888963407u;
    return state;
  };
  // A six-byte real of random 39 fraction bits at 2^exponent.
  const auto six_byte = [&](int exponent, std::uint64_t fraction) {
    return std::ldexp(1.0 + std::ldexp(static_cast<double>(fraction & ((std::uint64_t{1} << 39) - 1)), -39), exponent);
  };
  std::vector<std::pair<double, double>> pairs = {
      {0.0, 0.0},
      {0.0, 0.5},
      {-0.25, 0.5},
      {0.1, 0.5},
      {std::numeric_limits<double>::infinity(), 1.0},
      {six_byte(126, ~std::uint64_t{0}), six_byte(126, ~std::uint64_t{0})},
      {six_byte(126, ~std::uint64_t{0}), six_byte(103, 0)},
      {six_byte(-128, 0), six_byte(-128, 0)},
      {six_byte(0, ~std::uint64_t{0}), six_byte(-40, 0)},
  };
  for (int gap = 0; gap <= 30; ++gap) {
    for (int pattern = 0; pattern < 300; ++pattern) {
      const int exponent = static_cast<int>(next_bits() % 200) - 100;
      std::uint64_t small_fraction = next_bits();
      if (pattern % 3 == 0) small_fraction &= ~std::uint64_t{0xFFFFFF};  // few bits: halfway cases
      if (pattern % 3 == 1) small_fraction |= (std::uint64_t{1} << 39) - 1;  // carries
      const double large = six_byte(exponent + gap, next_bits());
      const double small = six_byte(exponent, small_fraction);
      pairs.emplace_back(large, small);
      pairs.emplace_back(small, large);
    }
  }
  for (const auto& [a, b] : pairs) {
    SCOPED_TRACE(std::to_string(a) + " + " + std::to_string(b));
    const std::optional<double> rounded = common::round_sum_to_real48(a, b);
    const std::optional<long double> expected = common::round_to_real48(static_cast<long double>(a) + b);
    ASSERT_EQ(rounded.has_value(), expected.has_value());
    if (!rounded) continue;
    EXPECT_EQ(*rounded, static_cast<double>(*expected));
    EXPECT_EQ(std::signbit(*rounded), std::signbit(static_cast<double>(*expected)));
  }
}

}  // namespace
