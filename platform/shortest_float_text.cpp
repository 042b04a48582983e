#include "platform/shortest_float_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>

namespace platform {
namespace {

constexpr int max_short_decimals = 8;
constexpr double powers_of_ten[max_short_decimals + 1] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
constexpr double two_to_50 = 1125899906842624.0;
constexpr double two_to_52 = 4503599627370496.0;

// The integer nearest to 0 <= x < 2^52, ties to even: the default rounding
// of the sum does it, without a call to the library.
double nearest_whole(double x) { return (x + two_to_52) - two_to_52; }

// Drops the trailing zeros of `digits`, at most `decimals` of them.
void strip_zeros(std::uint64_t& digits, int& decimals) {
  for (int step : {8, 4, 2, 1}) {
    const auto unit = static_cast<std::uint64_t>(powers_of_ten[step]);
    if (decimals >= step && digits % unit == 0) {
      digits /= unit;
      decimals -= step;
    }
  }
}

// A magnitude that is an integer over 10^k with k <= 8. Below 2^50 / 10^k
// the multiples of 10^-k lie more than four units in the last place apart,
// so only the one nearest to the magnitude can read back as it, and the
// division (correctly rounded, of exact operands) tells whether it does.
// Gives the digits and decimals of the shortest text, or false.
bool short_decimal(double magnitude, std::uint64_t& digits, int& decimals) {
  int k = max_short_decimals;
  while (k >= 0 && !(magnitude < two_to_50 / powers_of_ten[k])) --k;
  if (k < 0) return false;
  const double whole = nearest_whole(magnitude * powers_of_ten[k]);
  if (whole / powers_of_ten[k] != magnitude) return false;
  digits = static_cast<std::uint64_t>(whole);
  decimals = k;
  strip_zeros(digits, decimals);
  return true;
}

// Whether std::to_chars writes `length` digits with `decimals` of them
// after the point in fixed form: when that is not longer than the exponent
// form, which has at least two exponent digits.
bool fixed_form_wins(std::uint64_t digits, int length, int decimals) {
  const int fixed_length = decimals == 0 ? length : (length > decimals ? length + 1 : decimals + 2);
  int significant = length;
  for (; significant > 1 && digits % 10 == 0; digits /= 10) --significant;
  const int exponent = length - 1 - decimals;
  const int exponent_digits = (exponent >= 100 || exponent <= -100) ? 3 : 2;
  return fixed_length <= significant + (significant > 1 ? 1 : 0) + 2 + exponent_digits;
}

// The fast way, backwards from `end`; nullptr when it does not apply.
char* write_short_decimal(double value, char* end) {
  std::uint64_t digits = 0;
  int decimals = 0;
  if (!short_decimal(std::fabs(value), digits, decimals)) return nullptr;
  char* at = end;
  int written = 0;  // digits, with the zeros of a "0.0..." in front
  int length = 0;   // digits of `digits`
  for (std::uint64_t rest = digits; written == 0 || rest != 0 || written <= decimals; rest /= 10) {
    if (written == decimals && decimals != 0) *--at = '.';
    if (rest != 0 || written == 0) ++length;
    *--at = static_cast<char>('0' + rest % 10);
    ++written;
  }
  if (!fixed_form_wins(digits, length, decimals)) return nullptr;
  if (std::signbit(value)) *--at = '-';
  return at;
}

}  // namespace

char* write_shortest_text(double value, char* end) {
  if (char* begin = write_short_decimal(value, end)) return begin;
  char text[max_shortest_text];
  const auto length = static_cast<std::size_t>(std::to_chars(text, text + max_shortest_text, value).ptr - text);
  std::memcpy(end - length, text, length);
  return end - length;
}

std::size_t shortest_text(double value, char* out) {
  char text[max_shortest_text];
  char* const end = text + max_shortest_text;
  const char* begin = write_shortest_text(value, end);
  const auto length = static_cast<std::size_t>(end - begin);
  std::memcpy(out, begin, length);
  return length;
}

}  // namespace platform
