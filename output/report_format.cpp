#include "output/report_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace cp::output::report_format {
namespace {

using u128 = unsigned __int128;

constexpr int significant_digits = 18;
constexpr std::uint64_t ten_to_17 = 100000000000000000u;
constexpr std::uint64_t ten_to_18 = 1000000000000000000u;
// Reductions with this decimal exponent or more go to the exponent form.
constexpr int first_exponent_form_exponent = 36;

constexpr std::uint64_t power_of(std::uint64_t base, int exponent) {
  std::uint64_t power = 1;
  for (int i = 0; i < exponent; ++i) power *= base;
  return power;
}

// A magnitude reduced to 18 significant digits: digits x 10^(exponent - 17),
// digits in [10^17, 10^18), or 0 for zero.
struct Reduced {
  std::uint64_t digits;
  int exponent;
};

// Rounds digits + fraction to nearest, an exact tie to the even digit, and
// renormalises a carry to 10^18.
Reduced round_to_nearest(std::uint64_t digits, int exponent, int fraction_against_half) {
  if (fraction_against_half > 0 || (fraction_against_half == 0 && digits % 2 == 1)) ++digits;
  if (digits == ten_to_18) return {ten_to_17, exponent + 1};
  return {digits, exponent};
}

// The reduction of a magnitude in [10^-10, 2^128), exactly, with 128-bit
// integers. magnitude = significand x 2^binary_exponent; decimal_exponent
// is floor(log10) of the magnitude or one less, so that
// scaled = magnitude x 10^(17 - decimal_exponent) lies in [10^17, 10^19).
// scaled is split into its integer part and its fraction, compared with 1/2.
Reduced reduce_exactly(std::uint64_t significand, int binary_exponent, int decimal_exponent) {
  static constexpr std::uint64_t powers_of_5[28] = {
      power_of(5, 0),  power_of(5, 1),  power_of(5, 2),  power_of(5, 3),  power_of(5, 4),
      power_of(5, 5),  power_of(5, 6),  power_of(5, 7),  power_of(5, 8),  power_of(5, 9),
      power_of(5, 10), power_of(5, 11), power_of(5, 12), power_of(5, 13), power_of(5, 14),
      power_of(5, 15), power_of(5, 16), power_of(5, 17), power_of(5, 18), power_of(5, 19),
      power_of(5, 20), power_of(5, 21), power_of(5, 22), power_of(5, 23), power_of(5, 24),
      power_of(5, 25), power_of(5, 26), power_of(5, 27)};
  const int scale = significant_digits - 1 - decimal_exponent;  // in [-21, 27]
  std::uint64_t scaled = 0;
  int against_half = 0;  // the fraction of scaled against 1/2
  bool fraction_is_zero = true;
  if (scale >= 0) {
    // magnitude x 10^scale = significand x 5^scale x 2^(binary_exponent + scale)
    const u128 product = u128{significand} * powers_of_5[scale];
    const int shift = binary_exponent + scale;
    if (shift >= 0) {
      scaled = static_cast<std::uint64_t>(product << shift);
      against_half = -1;
    } else {
      const u128 low = product & ((u128{1} << -shift) - 1);
      const u128 half = u128{1} << (-shift - 1);
      scaled = static_cast<std::uint64_t>(product >> -shift);
      against_half = low < half ? -1 : low > half ? 1 : 0;
      fraction_is_zero = low == 0;
    }
  } else {
    // magnitude / 10^-scale = significand x 2^(binary_exponent + scale) / 5^-scale
    const int shift = binary_exponent + scale;
    const u128 numerator = u128{significand} << (shift > 0 ? shift : 0);
    const u128 divisor = u128{powers_of_5[-scale]} << (shift < 0 ? -shift : 0);
    const u128 remainder = numerator % divisor;
    scaled = static_cast<std::uint64_t>(numerator / divisor);
    against_half = 2 * remainder < divisor ? -1 : 2 * remainder > divisor ? 1 : 0;
    fraction_is_zero = remainder == 0;
  }
  if (scaled < ten_to_18) return round_to_nearest(scaled, decimal_exponent, against_half);
  // 19 digits: the last one joins the fraction.
  const auto last = static_cast<int>(scaled % 10);
  const int last_against_half = last != 5 ? last - 5 : fraction_is_zero ? 0 : 1;
  return round_to_nearest(scaled / 10, decimal_exponent + 1, last_against_half);
}

// glibc's printf converts a long double exactly and rounds the 18th digit
// to nearest, an exact tie to the even digit. It reduces the magnitudes no
// six-byte real reaches (below 10^-10 but for zero, 2^128 and above),
// which the 128-bit arithmetic above cannot hold.
Reduced reduce_with_printf(long double magnitude) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*Le", significant_digits - 1, magnitude);
  // text is "d.ddddddddddddddddde+XX": the first digit, the point, 17 digits.
  std::uint64_t digits = static_cast<std::uint64_t>(text[0] - '0');
  for (int i = 2; i <= significant_digits; ++i)
    digits = digits * 10 + static_cast<std::uint64_t>(text[i] - '0');
  return {digits, std::atoi(text + significant_digits + 2)};
}

// A long double in the x87 extended format, taken apart:
// |value| = significand x 2^(biased_exponent - extended_bias), the
// significand's top bit set unless the value is zero or subnormal.
static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "long double is the x87 extended format");
constexpr int extended_bias = 16383 + 63;
constexpr int infinite_or_nan_exponent = 0x7fff;

struct Extended {
  std::uint64_t significand;
  int biased_exponent;
  bool sign;
};

Extended take_apart(const long double& value) {
  std::uint64_t significand = 0;
  std::uint16_t sign_and_exponent = 0;
  std::memcpy(&significand, &value, sizeof significand);
  std::memcpy(&sign_and_exponent, reinterpret_cast<const char*>(&value) + sizeof significand,
              sizeof sign_and_exponent);
  return {significand, sign_and_exponent & 0x7fff, (sign_and_exponent & 0x8000) != 0};
}

// The reduction of |value|. Requires: value finite.
Reduced reduce_to_18_digits(long double value, const Extended& parts) {
  if (parts.significand == 0) return {0, 0};
  const int binary_exponent = parts.biased_exponent - extended_bias;
  // |value| lies in [2^(binary_exponent + 63), 2^(binary_exponent + 64));
  // floor((binary_exponent + 63) x log10 2), exact for these exponents.
  const int decimal_exponent = ((binary_exponent + 63) * 78913) >> 18;
  if (binary_exponent > 64 || decimal_exponent < -10) return reduce_with_printf(std::fabs(value));
  return reduce_exactly(parts.significand, binary_exponent, decimal_exponent);
}

// Writes, right to left ending at `end`, the digits of `value` followed by
// `zeros` zeros, with the point before the last `decimals` of them and at
// least one digit before the point. Returns the first character written.
char* write_fixed_digits(char* end, std::uint64_t value, int zeros, int decimals) {
  char* out = end;
  int position = 0;
  do {
    if (position == decimals) *--out = '.';
    int digit = 0;
    if (position >= zeros) {
      digit = static_cast<int>(value % 10);
      value /= 10;
    }
    *--out = static_cast<char>('0' + digit);
    ++position;
  } while (position <= decimals || value != 0 || position < zeros);
  return out;
}

// The fixed form, right to left ending at `end`: "-" for a negative value,
// the magnitude rounded to `decimals` decimals by the first digit of the
// reduction beyond them (digits beyond the 18th are zeros). Returns the
// first character written.
char* write_fixed_form(char* end, const Reduced& reduced, bool negative, int decimals) {
  const int kept = reduced.exponent + 1 + decimals;
  std::uint64_t scaled = 0;  // the magnitude in units of 10^-decimals, with `zeros` zeros after it
  int zeros = 0;
  if (kept <= 0) {
    scaled = kept == 0 && reduced.digits >= 5 * ten_to_17 ? 1 : 0;
  } else if (kept >= significant_digits) {
    scaled = reduced.digits;
    zeros = reduced.digits == 0 ? 0 : kept - significant_digits;
  } else {
    static constexpr std::uint64_t powers_of_10[significant_digits] = {
        power_of(10, 0),  power_of(10, 1),  power_of(10, 2),  power_of(10, 3),  power_of(10, 4),
        power_of(10, 5),  power_of(10, 6),  power_of(10, 7),  power_of(10, 8),  power_of(10, 9),
        power_of(10, 10), power_of(10, 11), power_of(10, 12), power_of(10, 13), power_of(10, 14),
        power_of(10, 15), power_of(10, 16), power_of(10, 17)};
    const std::uint64_t dropped = powers_of_10[significant_digits - kept];
    scaled = reduced.digits / dropped;
    if (reduced.digits % dropped >= dropped / 2) ++scaled;
  }
  char* first = write_fixed_digits(end, scaled, zeros, decimals);
  if (negative) *--first = '-';
  return first;
}

// The exponent form, 26 characters, right to left ending at `end`; returns
// the first character written.
char* write_exponent_form(char* end, const Reduced& reduced, bool negative) {
  char* out = end;
  int exponent = std::abs(reduced.exponent);
  for (int i = 0; i < 4 || exponent != 0; ++i) {
    *--out = static_cast<char>('0' + exponent % 10);
    exponent /= 10;
  }
  *--out = reduced.exponent < 0 ? '-' : '+';
  *--out = 'E';
  std::uint64_t digits = reduced.digits;
  for (int i = 1; i < significant_digits; ++i) {
    *--out = static_cast<char>('0' + digits % 10);
    digits /= 10;
  }
  *--out = '.';
  *--out = static_cast<char>('0' + digits);
  *--out = negative ? '-' : ' ';
  return out;
}

// Copies [first, last) to `out` after blanks up to `width` characters, never
// cutting; returns the end.
char* put_padded(char* out, const char* first, const char* last, int width) {
  const std::ptrdiff_t length = last - first;
  if (length < width) out = std::fill_n(out, width - length, ' ');
  return std::copy(first, last, out);
}

// The longest text of a real before its padding: a sign, 36 integer digits
// (the fixed form stays below 10^36), the point and the decimals; the
// exponent form is shorter.
constexpr int widest_real_text = 38 + most_decimals;

// format_real's text at `out`; returns the end.
// Requires: room for max(width, widest_real_text) characters.
char* write_real(char* out, long double value, int width, int decimals) {
  const Extended parts = take_apart(value);
  if (parts.biased_exponent == infinite_or_nan_exponent)
    throw std::invalid_argument("format_real needs a finite value");
  const Reduced reduced = reduce_to_18_digits(value, parts);
  const bool negative = parts.sign && parts.significand != 0;  // zero is never negative
  char text[widest_real_text];
  char* const last = text + sizeof text;
  const char* first = reduced.exponent >= first_exponent_form_exponent
                          ? write_exponent_form(last, reduced, negative)
                          : write_fixed_form(last, reduced, negative, decimals);
  return put_padded(out, first, last, width);
}

char* write_integer(char* out, std::int64_t value, int width) {
  char digits[20];
  const char* last = std::to_chars(digits, digits + sizeof digits, value).ptr;
  return put_padded(out, digits, last, width);
}

char* write_blanks(char* out, int width) { return std::fill_n(out, width, ' '); }

}  // namespace

std::string format_real(long double value, int width, int decimals) {
  std::string text(static_cast<std::size_t>(std::max(width, widest_real_text)), ' ');
  text.resize(static_cast<std::size_t>(write_real(text.data(), value, width, decimals) - text.data()));
  return text;
}

std::string format_integer(std::int64_t value, int width) {
  std::string text(std::max(width > 0 ? width : 0, 20), ' ');
  text.resize(static_cast<std::size_t>(write_integer(text.data(), value, width) - text.data()));
  return text;
}

std::string format_class_line(long double flow, std::int64_t count, long double relative,
                              long double cumulative) {
  constexpr int flow_width = 8, flow_decimals = 2;
  constexpr int count_width = 3;
  constexpr int frequency_width = 8, frequency_decimals = 4;
  char line[3 * (38 + frequency_decimals) + 20 + 7 + 12 + 8];  // at their widest
  char* end = write_real(line, flow, flow_width, flow_decimals);
  end = write_blanks(end, 7);
  end = write_integer(end, count, count_width);
  end = write_blanks(end, 12);
  end = write_real(end, relative, frequency_width, frequency_decimals);
  end = write_blanks(end, 8);
  end = write_real(end, cumulative, frequency_width, frequency_decimals);
  return std::string(line, end);
}

}  // namespace cp::output::report_format
