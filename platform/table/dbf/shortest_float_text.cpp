#include "platform/table/dbf/shortest_float_text.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace cp::platform {
namespace {

using uint128 = unsigned __int128;

// The exact way covers the doubles of binary exponents lowest_exponent to
// highest_exponent: magnitudes from 2^-19 (about 1.9e-6) to just below 2^53.
// There the value scaled to 17 or 18 digits, and both ends of the interval
// of texts that read back as it, are integers over a power of two held
// exactly in 128 bits; any other value goes to std::to_chars.
constexpr int lowest_exponent = -19;
constexpr int highest_exponent = 52;

constexpr int fraction_bits = 52;
constexpr int exponent_bias = 1023;
constexpr std::uint64_t hidden_bit = std::uint64_t{1} << fraction_bits;

// 10^k for 0 <= k <= 22, as far as 10^19 also in 64 bits.
struct PowersOfTen {
  std::uint64_t narrow[20];
  uint128 wide[23];
  constexpr PowersOfTen() : narrow(), wide() {
    uint128 power = 1;
    for (int k = 0; k < 23; ++k) {
      wide[k] = power;
      if (k < 20) narrow[k] = static_cast<std::uint64_t>(power);
      power *= 10;
    }
  }
};
constexpr PowersOfTen powers_of_ten;

constexpr std::uint64_t ten_to(int k) { return powers_of_ten.narrow[k]; }

constexpr char digit_pairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// floor(log10(2^e)) for -19 <= e <= 52 (1233 / 4096 is log10(2) close
// enough over that range).
int floor_log10_of_power_of_two(int e) { return (e * 1233) >> 12; }

// Requires: digits > 0. bit_width x 1233 / 4096 is floor(log10) or one more.
int digit_count(std::uint64_t digits) {
  const int guess = (std::bit_width(digits) * 1233) >> 12;
  return guess + 1 - (digits < ten_to(guess) ? 1 : 0);
}

// A text's digits and where its point goes: the value is digits x 10^exponent.
struct Decimal {
  std::uint64_t digits;
  int exponent;
};

// The shortest decimal that reads back as m x 2^e2 (m with its hidden bit;
// lowest_exponent <= e2 + 52 <= highest_exponent), the one nearest to the
// value among those as short, a tie to the even one. A text reads back as
// the value when it lies inside the half-units around it (below a power of
// two the lower gap is half as wide). The ends themselves never matter
// here: an end is an odd multiple of 2^(e2 - 1) (or 2^(e2 - 2)), whose
// decimal expansion has 18 or more significant digits over this range,
// while a 17-digit text always lies inside; for the same reason neither end
// is an integer once scaled, so their floor and ceiling are plain shifts.
Decimal shortest_decimal(std::uint64_t m, int e2, bool lower_gap_halved) {
  // Scaled by 10^s the value has 17 or 18 digits before its point, and the
  // interval is wider than 1.
  const int s = 16 - floor_log10_of_power_of_two(e2 + fraction_bits);
  const uint128 scale = powers_of_ten.wide[s];
  const int shift = -e2;  // scaled value = m x scale / 2^shift, 0 <= shift <= 71

  const uint128 scaled = uint128{m} * scale;
  std::uint64_t whole = static_cast<std::uint64_t>(scaled >> shift);
  const uint128 fraction = scaled & ((uint128{1} << shift) - 1);

  // The ends: (2m + 1) scale / 2^(shift + 1) and (2m - 1) scale / 2^(shift + 1),
  // or (4m - 1) scale / 2^(shift + 2) below a power of two.
  std::uint64_t high = static_cast<std::uint64_t>(((scaled << 1) + scale) >> (shift + 1));
  std::uint64_t low = 1 + static_cast<std::uint64_t>(lower_gap_halved ? ((scaled << 2) - scale) >> (shift + 2)
                                                                      : ((scaled << 1) - scale) >> (shift + 1));

  // Drop as many digits as can go with a multiple of that power of ten
  // still inside: one at a time first (most values lose at most two), then
  // in steps of 8, 4, 2 and 1; `whole` and `dropped` keep the scaled
  // value's digits above and below.
  int j = 0;
  std::uint64_t dropped = 0;
  auto drop = [&](int step) {
    const std::uint64_t unit = ten_to(step);
    const std::uint64_t next_low = (low + unit - 1) / unit;
    const std::uint64_t next_high = high / unit;
    if (next_low > next_high) return false;
    dropped += (whole % unit) * ten_to(j);
    whole /= unit;
    low = next_low;
    high = next_high;
    j += step;
    return true;
  };
  if (drop(1) && drop(1) && drop(1)) {
    drop(8);
    drop(4);
    drop(2);
    drop(1);
  }
  if (low == high) return {low, j - s};

  // The nearest of the candidates low .. high to the value: `whole` rounded
  // by the digits dropped and the binary fraction below them.
  bool above_half = false;
  bool at_half = false;
  if (j == 0) {
    if (shift > 0) {
      const uint128 half = uint128{1} << (shift - 1);
      above_half = fraction > half;
      at_half = fraction == half;
    }
  } else {
    const std::uint64_t half = ten_to(j) / 2;
    above_half = dropped > half || (dropped == half && fraction != 0);
    at_half = dropped == half && fraction == 0;
  }
  std::uint64_t nearest = whole + ((above_half || (at_half && (whole & 1) != 0)) ? 1 : 0);
  if (nearest < low) nearest = low;
  if (nearest > high) nearest = high;
  return {nearest, j - s};
}

void write_pair(std::uint32_t pair, char* at) { std::memcpy(at, digit_pairs + pair * 2, 2); }

// Writes the eight digits of `group` < 10^8, leading zeros included, at at[0 .. 8).
void write_eight_digits(std::uint32_t group, char* at) {
  const std::uint32_t high = group / 10000;
  const std::uint32_t low = group % 10000;
  write_pair(high / 100, at);
  write_pair(high % 100, at + 2);
  write_pair(low / 100, at + 4);
  write_pair(low % 100, at + 6);
}

// Writes `digits` without leading zeros so that they end just before `end`;
// returns where they begin. Eight digits at a time while there are more, so
// that the divisions do not wait on each other.
char* write_digits(std::uint64_t digits, char* end) {
  constexpr std::uint32_t eight = 100000000;
  while (digits >= eight) {
    end -= 8;
    write_eight_digits(static_cast<std::uint32_t>(digits % eight), end);
    digits /= eight;
  }
  auto rest = static_cast<std::uint32_t>(digits);
  for (; rest >= 100; rest /= 100) {
    end -= 2;
    write_pair(rest % 100, end);
  }
  if (rest >= 10) {
    end -= 2;
    write_pair(rest, end);
  } else {
    *--end = static_cast<char>('0' + rest);
  }
  return end;
}

// Writes the `count` <= 24 last digits of `digits`, leading zeros included,
// so that they end just before `end`, overwriting whole groups of eight.
void write_padded_digits(std::uint64_t digits, int count, char* end) {
  constexpr std::uint32_t eight = 100000000;
  for (char* at = end - 8; at >= end - count - 7; at -= 8) {
    write_eight_digits(static_cast<std::uint32_t>(digits % eight), at);
    digits /= eight;
  }
}

// The text of `decimal` as std::to_chars lays it out: fixed form while it is
// not longer than the exponent form, which has at least two exponent digits.
// `whole_part` is the integer part of the value, which a text with decimals
// shares (no integer lies between a value and the shortest text with
// decimals: the integer would be a shorter text).
char* write_decimal(Decimal decimal, std::uint64_t whole_part, char* end) {
  const int length = digit_count(decimal.digits);
  const int exponent = decimal.exponent;
  const bool fixed = length == 1 ? (exponent >= -3 && exponent <= 4)
                                 : (exponent >= -(length + 3) && exponent <= 5);
  if (fixed && exponent >= 0) {
    std::memcpy(end - 8, "00000000", 8);
    return write_digits(decimal.digits, end - exponent);
  }
  if (fixed) {
    const int decimals = -exponent;
    if (length > decimals) {
      write_padded_digits(decimal.digits - whole_part * ten_to(decimals), decimals, end);
      end[-decimals - 1] = '.';
      return write_digits(whole_part, end - decimals - 1);
    }
    write_padded_digits(decimal.digits, decimals, end);
    char* begin = end - decimals;
    *--begin = '.';
    *--begin = '0';
    return begin;
  }
  const int scientific_exponent = exponent + length - 1;
  const int magnitude = scientific_exponent < 0 ? -scientific_exponent : scientific_exponent;
  write_pair(static_cast<std::uint32_t>(magnitude), end - 2);
  end[-3] = scientific_exponent < 0 ? '-' : '+';
  end[-4] = 'e';
  char* begin = write_digits(decimal.digits, end - 4);
  if (length > 1) {
    begin[-1] = begin[0];
    begin[0] = '.';
    --begin;
  }
  return begin;
}

}  // namespace

char* write_shortest_text(double value, char* end) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const bool negative = (bits >> 63) != 0;
  const int binary_exponent = static_cast<int>((bits >> fraction_bits) & 0x7FF) - exponent_bias;
  char* begin = nullptr;
  if ((bits << 1) == 0) {
    begin = end - 1;
    *begin = '0';
  } else if (binary_exponent >= lowest_exponent && binary_exponent <= highest_exponent) {
    const std::uint64_t fraction = bits & (hidden_bit - 1);
    const std::uint64_t m = hidden_bit | fraction;
    const int e2 = binary_exponent - fraction_bits;
    const std::uint64_t whole_part = binary_exponent < 0 ? 0 : m >> -e2;
    begin = write_decimal(shortest_decimal(m, e2, fraction == 0), whole_part, end);
  } else {
    char text[max_shortest_text];
    const auto length =
        static_cast<std::size_t>(std::to_chars(text, text + max_shortest_text, value).ptr - text);
    std::memcpy(end - length, text, length);
    return end - length;
  }
  if (negative) *--begin = '-';
  return begin;
}

}  // namespace cp::platform
