#include "common/real48_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "common/real48.h"

namespace cp::common {
namespace {

// Magnitudes written in fixed notation: from 10^-5 up to below 10^15.
constexpr int lowest_fixed_exponent = -5;
constexpr int first_exponent_form = 15;
// Enough significant digits to tell any two six-byte reals apart.
constexpr int most_digits = 14;
// The six-byte significand has 40 bits, the hidden one included.
constexpr int significand_bits = 40;
// Within these binary exponents both neighbours of a six-byte real are
// six-byte reals as well (no zero or overflow beside it).
constexpr int lowest_plain_exponent = -125;
constexpr int highest_plain_exponent = 125;

constexpr std::size_t text_size = 48;

// A positive six-byte real and the midpoints to its neighbours: a decimal
// from `below` (included: halfway rounds away from zero) up to `above`
// (excluded) rounds to it. Both are doubles exactly (41 or 42 bits).
struct Interval {
  double value;
  double below;
  double above;
  bool plain;  // false near 2^-128 and 2^127, where the neighbours differ
};

Interval interval_of(double value) {
  int exponent = 0;
  const double fraction = std::frexp(value, &exponent);  // value = fraction x 2^exponent, fraction in [0.5, 1)
  const double half_step = std::ldexp(1.0, exponent - significand_bits - 1);
  // Below a power of two the six-byte reals are half as far apart.
  const double half_step_below = fraction == 0.5 ? half_step / 2 : half_step;
  return {value, value - half_step_below, value + half_step,
          exponent >= lowest_plain_exponent && exponent <= highest_plain_exponent};
}

// `value` with `digits` significant digits in exponent form, as %.*e writes it.
std::string_view scientific(double value, int digits, char* text) {
  const auto result = std::to_chars(text, text + text_size, value, std::chars_format::scientific, digits - 1);
  return {text, static_cast<std::size_t>(result.ptr - text)};
}

// Whether the decimal `text` rounds to the interval's six-byte real.
bool reads_back(std::string_view text, const Interval& interval) {
  if (interval.plain) {
    double read = 0;
    std::from_chars(text.data(), text.data() + text.size(), read);
    // Rounding to a double keeps the order, and the midpoints are doubles:
    // a read strictly inside or outside tells where the decimal lies.
    if (read > interval.below && read < interval.above) return true;
    if (read < interval.below || read > interval.above) return false;
  }
  const std::string exact(text);
  return round_to_real48(std::strtold(exact.c_str(), nullptr)) == static_cast<long double>(interval.value);
}

// The fewest digits whose nearest decimal reads back, most_digits at most.
// The nearest decimal of d + 1 digits is no farther than that of d digits
// (a tie between two goes to the even one, the shorter decimal's), so once
// a count reads back every larger one does, and the counts are halved. Only
// beside a power of two, where the neighbour below is nearer than the one
// above, could a count read back and the next not; the test checks every
// power of two against the walk over every count.
int digits_needed(const Interval& interval) {
  char text[text_size];
  int fewest = 1;
  int most = most_digits;
  while (fewest < most) {
    const int middle = (fewest + most) / 2;
    if (reads_back(scientific(interval.value, middle, text), interval))
      most = middle;
    else
      fewest = middle + 1;
  }
  return most;
}

}  // namespace

std::string real48_text(double six_byte) {
  if (six_byte == 0) return "0";
  const double magnitude = std::fabs(six_byte);
  const Interval interval = interval_of(magnitude);
  const int digits = digits_needed(interval);
  char text[text_size];
  const std::string_view exponent_form = scientific(magnitude, digits, text);
  int exponent = 0;
  const std::string_view exponent_text = exponent_form.substr(exponent_form.find('e') + 1);
  std::from_chars(exponent_text.data() + (exponent_text[0] == '+' ? 1 : 0),
                  exponent_text.data() + exponent_text.size(), exponent);
  std::string result = six_byte < 0 ? "-" : "";
  if (exponent < lowest_fixed_exponent || exponent >= first_exponent_form) return result += exponent_form;
  const int decimals = digits - 1 - exponent > 0 ? digits - 1 - exponent : 0;
  const auto fixed = std::to_chars(text, text + text_size, magnitude, std::chars_format::fixed, decimals);
  return result.append(text, fixed.ptr);
}

}  // namespace cp::common
