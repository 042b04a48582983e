#include "common/real48.h"

#include <bit>
#include <cstring>

namespace cp::common {
namespace {

// The 80-bit extended format: a 64-bit significand whose top bit is the
// integer bit, then 15 bits of exponent biased by 16383 and the sign.
struct ExtendedBits {
  std::uint64_t significand;
  std::uint16_t sign_and_exponent;
};

constexpr int extended_bias = 16383;
constexpr std::uint16_t extended_sign = 0x8000;
constexpr std::uint16_t extended_exponent_mask = 0x7FFF;

constexpr int real48_bias = 129;
constexpr int fraction_bits = 39;
constexpr std::uint64_t hidden_bit = std::uint64_t{1} << fraction_bits;
constexpr std::uint8_t sign_bit = 0x80;

// The extended significand has 64 bits, the stored one 40: the 24 low bits
// are rounded off.
constexpr int dropped_bits = 64 - (fraction_bits + 1);
constexpr std::uint64_t dropped_mask = (std::uint64_t{1} << dropped_bits) - 1;

// A six-byte real's exponent byte e is the extended exponent field minus
// this; e = 1 (2^-128) is the smallest, e = 255 the largest.
constexpr int exponent_offset = extended_bias - real48_bias;

// A double holds every six-byte real exactly (40 of its 53 significand
// bits, exponents -128 .. 126), so widening builds one and converts it.
constexpr int double_bias = 1023;
constexpr int double_fraction_bits = 52;

ExtendedBits bits_of(long double x) {
  ExtendedBits bits{};
  std::memcpy(&bits.significand, &x, sizeof bits.significand);
  std::memcpy(&bits.sign_and_exponent, reinterpret_cast<const char*>(&x) + sizeof bits.significand,
              sizeof bits.sign_and_exponent);
  return bits;
}

// The six-byte real's parts: exponent byte, 40-bit significand with its
// hidden bit, sign.
struct Rounded {
  int e;
  std::uint64_t significand;
  bool negative;
};

// The storing rule on the bits of `x`; false for an overflow, an infinity
// or a NaN. A magnitude below 2^-128 gives e = 0.
bool round_bits(long double x, Rounded& out) {
  const ExtendedBits bits = bits_of(x);
  const int exponent_field = bits.sign_and_exponent & extended_exponent_mask;
  out.negative = (bits.sign_and_exponent & extended_sign) != 0;
  if (exponent_field == extended_exponent_mask) return false;
  int e = exponent_field - exponent_offset;
  if (e <= 0) {  // below 2^-128, zero and denormals included
    out.e = 0;
    out.significand = 0;
    return true;
  }
  // To nearest, a halfway case away from zero: the first dropped bit is
  // added to the magnitude.
  std::uint64_t rounded = (bits.significand >> dropped_bits) + ((bits.significand >> (dropped_bits - 1)) & 1);
  if (rounded == hidden_bit << 1) {
    rounded = hidden_bit;
    ++e;
  }
  if (e > 255) return false;
  out.e = e;
  out.significand = rounded;
  return true;
}

long double widen(int e, std::uint64_t significand, bool negative) {
  const std::uint64_t bits = (std::uint64_t{negative} << 63) |
                             (static_cast<std::uint64_t>(e - real48_bias + double_bias) << double_fraction_bits) |
                             ((significand - hidden_bit) << (double_fraction_bits - fraction_bits));
  return static_cast<long double>(std::bit_cast<double>(bits));
}

}  // namespace

std::optional<Real48Bytes> extended_to_real48(long double x) {
  Rounded r{};
  if (!round_bits(x, r)) return std::nullopt;
  if (r.e == 0) return Real48Bytes{};
  const std::uint64_t fraction = r.significand - hidden_bit;
  Real48Bytes bytes{};
  bytes[0] = static_cast<std::uint8_t>(r.e);
  for (int i = 1; i <= 5; ++i) bytes[i] = static_cast<std::uint8_t>(fraction >> (8 * (i - 1)));
  if (r.negative) bytes[5] |= sign_bit;
  return bytes;
}

std::optional<long double> round_to_real48(long double x) {
  const ExtendedBits bits = bits_of(x);
  const int e = (bits.sign_and_exponent & extended_exponent_mask) - exponent_offset;
  // A six-byte real already (the 24 low bits clear, the exponent in range)
  // rounds to itself.
  if ((bits.significand & dropped_mask) == 0 && e >= 1 && e <= 255) return x;
  Rounded r{};
  if (!round_bits(x, r)) return std::nullopt;
  if (r.e == 0) return 0.0L;
  return widen(r.e, r.significand, r.negative);
}

}  // namespace cp::common
