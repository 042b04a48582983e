// The six-byte real of the station files and of the frequency computation:
// exact widening to a double (which the 80-bit extended format, long double
// here, holds exactly too) and the storing rule (40-bit significand, to
// nearest, halfway away from zero).
// The byte format is written up in docs/six_byte_real.md.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

static_assert(std::numeric_limits<long double>::digits == 64,
              "the six-byte real needs the 80-bit extended format as long double");

namespace cp::common {

using Real48Bytes = std::array<std::uint8_t, 6>;

// The value of six bytes, exactly, as a double: it holds every six-byte
// real (40 of its 53 significand bits, exponents -128 .. 126), so it is
// built bit by bit. Exponent byte 0 gives +0 whatever the other bytes
// hold. Inline, as the loaders widen every slot of a station file.
inline double real48_to_double(const std::uint8_t* bytes) {
  const int e = bytes[0];
  if (e == 0) return 0.0;
  const std::uint64_t fraction = (std::uint64_t{bytes[5] & 0x7Fu} << 32) | (std::uint64_t{bytes[4]} << 24) |
                                 (std::uint64_t{bytes[3]} << 16) | (std::uint64_t{bytes[2]} << 8) | bytes[1];
  const std::uint64_t bits = (static_cast<std::uint64_t>(bytes[5] >> 7) << 63) |
                             (static_cast<std::uint64_t>(e - 129 + 1023) << 52) | (fraction << 13);
  return std::bit_cast<double>(bits);
}

// The six bytes of `x` by the storing rule: |x| < 2^-128 gives six zero
// bytes (sign dropped), tested on x before rounding; otherwise the 64-bit
// significand is rounded to 40 bits, to nearest, halfway away from zero;
// |x| >= 2^127 (after rounding), an infinity or a NaN
// give nullopt, which the caller reports as "Floating point overflow".
std::optional<Real48Bytes> extended_to_real48(long double x);

// The storing rule on the bits of the 80-bit extended format, inline with
// round_to_real48 (the frequency classes round every distinct flow and
// every running sum); not for other callers.
namespace real48_rule {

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

inline ExtendedBits bits_of(long double x) {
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
inline bool round_bits(long double x, Rounded& out) {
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

inline long double widen(int e, std::uint64_t significand, bool negative) {
  const std::uint64_t bits = (std::uint64_t{negative} << 63) |
                             (static_cast<std::uint64_t>(e - real48_bias + double_bias) << double_fraction_bits) |
                             ((significand - hidden_bit) << (double_fraction_bits - fraction_bits));
  return static_cast<long double>(std::bit_cast<double>(bits));
}

}  // namespace real48_rule

// x rounded to the nearest six-byte real, widened again; nullopt as above.
inline std::optional<long double> round_to_real48(long double x) {
  using namespace real48_rule;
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

// round_to_real48 of a double, worked on the double's own bits: the same
// value (it is a double) and the same nullopt, without the 80-bit format's
// trip through memory, which stalls the processor on reading back the bits
// of a value just stored. The frequency classes round every distinct flow
// with it: on bench/run_station_cpu_bench.sh (14 500 flows a station,
// nearly all distinct) the run went from 3.9 to 3.5 ms of CPU a station.
// The tests compare it with round_to_real48.
inline std::optional<double> round_double_to_real48(double x) {
  using namespace real48_rule;
  constexpr int double_exponent_field_max = 0x7FF;
  constexpr int double_dropped_bits = double_fraction_bits - fraction_bits;  // 13
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  const std::uint64_t sign = bits & (std::uint64_t{1} << 63);
  const int exponent_field = static_cast<int>((bits >> double_fraction_bits) & double_exponent_field_max);
  if (exponent_field == double_exponent_field_max) return std::nullopt;  // an infinity or a NaN
  int e = exponent_field - double_bias + real48_bias;
  if (exponent_field == 0 || e <= 0) return 0.0;  // below 2^-128, zero and denormals included
  const std::uint64_t significand =
      (bits & ((std::uint64_t{1} << double_fraction_bits) - 1)) | (std::uint64_t{1} << double_fraction_bits);
  // To nearest, a halfway case away from zero, as round_bits does.
  std::uint64_t rounded = (significand >> double_dropped_bits) + ((significand >> (double_dropped_bits - 1)) & 1);
  if (rounded == hidden_bit << 1) {
    rounded = hidden_bit;
    ++e;
  }
  if (e > 255) return std::nullopt;
  return std::bit_cast<double>(sign |
                               (static_cast<std::uint64_t>(e - real48_bias + double_bias)
                                << double_fraction_bits) |
                               ((rounded - hidden_bit) << double_dropped_bits));
}

// round_to_real48 of the extended sum a + b of two doubles, the same value
// (as a double) and the same nullopt. When both are positive six-byte reals
// whose exponents are within 23 of each other the sum of their 40-bit
// significands is exact in 64 bits, as it is in the extended format, and
// is rounded there, on integers: the extended sum's bits are not read back
// from memory after a stall. The frequency classes' running sum of the
// relative frequencies takes this way: on bench/run_station_cpu_bench.sh
// the run went from 3.4 to 2.9 ms of CPU a station. The tests compare it
// with round_to_real48 of the extended sum.
inline std::optional<double> round_sum_to_real48(double a, double b) {
  using namespace real48_rule;
  constexpr int double_dropped_bits = double_fraction_bits - fraction_bits;  // 13
  constexpr std::uint64_t fraction_mask = (std::uint64_t{1} << double_fraction_bits) - 1;
  constexpr int largest_exact_gap = 64 - (fraction_bits + 1) - 1;  // 23
  std::uint64_t larger = std::bit_cast<std::uint64_t>(a);
  std::uint64_t smaller = std::bit_cast<std::uint64_t>(b);
  if (larger < smaller) std::swap(larger, smaller);  // positive doubles order as their bits
  const int larger_field = static_cast<int>(larger >> double_fraction_bits);  // the sign bit is 0 below
  const int smaller_field = static_cast<int>(smaller >> double_fraction_bits);
  const int six_byte_exponent = smaller_field - double_bias + real48_bias;
  const bool exact = (larger >> 63) == 0 && smaller_field > 0 && six_byte_exponent >= 1 && larger_field < 0x7FF &&
                     ((larger | smaller) & ((std::uint64_t{1} << double_dropped_bits) - 1)) == 0 &&
                     larger_field - smaller_field <= largest_exact_gap;
  if (!exact) {
    const std::optional<long double> rounded = round_to_real48(static_cast<long double>(a) + b);
    if (!rounded) return std::nullopt;
    return static_cast<double>(*rounded);
  }
  // Both significands of 40 bits with their hidden bit, the larger shifted
  // to the smaller's exponent: sum x 2^(smaller's exponent - 39).
  const std::uint64_t sum =
      ((((larger & fraction_mask) | (fraction_mask + 1)) >> double_dropped_bits) << (larger_field - smaller_field)) +
      (((smaller & fraction_mask) | (fraction_mask + 1)) >> double_dropped_bits);
  int shift = (64 - std::countl_zero(sum)) - (fraction_bits + 1);  // the bits beyond 40, 0 or more
  // To nearest, a halfway case away from zero, as round_bits does.
  std::uint64_t rounded = shift == 0 ? sum : (sum >> shift) + ((sum >> (shift - 1)) & 1);
  if (rounded == hidden_bit << 1) {
    rounded = hidden_bit;
    ++shift;
  }
  const int e = six_byte_exponent + shift;
  if (e > 255) return std::nullopt;
  return std::bit_cast<double>((static_cast<std::uint64_t>(e - real48_bias + double_bias) << double_fraction_bits) |
                               ((rounded - hidden_bit) << double_dropped_bits));
}

}  // namespace cp::common
