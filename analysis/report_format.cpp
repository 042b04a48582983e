#include "analysis/report_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace report_format {
namespace {

constexpr int significant_digits = 18;
// Reductions with this decimal exponent or more go to the exponent form.
constexpr int first_exponent_form_exponent = 36;

// A magnitude reduced to 18 significant digits: d1.d2...d18 x 10^exponent.
struct Reduced {
  std::string digits;
  int exponent;
};

// glibc's printf converts a long double exactly and rounds the 18th digit
// to nearest, carries included (9.99...95e36 gives 1.00...0e37); checked
// against exact rational arithmetic on 200 000 random values. An exact tie
// goes to the even digit, as the extended format's own rounding does. Only
// values with more significant bits than a six-byte real can show a tie:
// the digit after the 18th is then 5 with nothing after it.
Reduced reduce_to_18_digits(long double magnitude) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*Le", significant_digits - 1, magnitude);
  // text is "d.ddddddddddddddddde+XX": the first digit, the point, 17 digits.
  Reduced reduced;
  reduced.digits.push_back(text[0]);
  reduced.digits.append(text + 2, significant_digits - 1);
  reduced.exponent = std::atoi(text + significant_digits + 2);
  return reduced;
}

// Adds one to a string of decimal digits; a carry out of the first digit
// puts a 1 in front.
void increment_digits(std::string& digits) {
  for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
    if (*digit != '9') {
      ++*digit;
      return;
    }
    *digit = '0';
  }
  digits.insert(digits.begin(), '1');
}

// The magnitude in units of 10^-decimals, rounded by the first digit of the
// reduction that falls beyond the last decimal; may hold leading zeros.
std::string scaled_digits(const Reduced& reduced, int decimals) {
  const int kept = reduced.exponent + 1 + decimals;
  if (kept <= 0) {
    const bool rounds_up = kept == 0 && reduced.digits.front() >= '5';
    return rounds_up ? "1" : "0";
  }
  if (kept >= significant_digits) {
    return reduced.digits + std::string(kept - significant_digits, '0');
  }
  std::string digits = reduced.digits.substr(0, kept);
  if (reduced.digits[kept] >= '5') increment_digits(digits);
  return digits;
}

std::string fixed_form(const Reduced& reduced, bool negative, int decimals) {
  std::string digits = scaled_digits(reduced, decimals);
  digits.erase(0, digits.find_first_not_of('0'));
  const auto least_length = static_cast<std::size_t>(decimals) + 1;
  if (digits.size() < least_length) digits.insert(0, least_length - digits.size(), '0');
  digits.insert(digits.size() - decimals, 1, '.');
  if (negative) digits.insert(0, 1, '-');
  return digits;
}

std::string exponent_form(const Reduced& reduced, bool negative) {
  std::string text(1, negative ? '-' : ' ');
  text += reduced.digits;
  text.insert(2, 1, '.');
  text += reduced.exponent < 0 ? "E-" : "E+";
  const std::string exponent = std::to_string(std::abs(reduced.exponent));
  if (exponent.size() < 4) text.append(4 - exponent.size(), '0');
  return text + exponent;
}

std::string pad_left(std::string text, int width) {
  if (width > 0 && text.size() < static_cast<std::size_t>(width)) {
    text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  }
  return text;
}

}  // namespace

std::string format_real(long double value, int width, int decimals) {
  if (!std::isfinite(value)) throw std::invalid_argument("format_real needs a finite value");
  const Reduced reduced = reduce_to_18_digits(std::fabs(value));
  const bool negative = value < 0;
  const std::string text = reduced.exponent >= first_exponent_form_exponent
                               ? exponent_form(reduced, negative)
                               : fixed_form(reduced, negative, decimals);
  return pad_left(text, width);
}

std::string format_integer(std::int64_t value, int width) {
  return pad_left(std::to_string(value), width);
}

std::string blank_field(int width) {
  return std::string(width > 0 ? static_cast<std::size_t>(width) : 0, ' ');
}

std::string format_class_line(long double flow, std::int64_t count, long double relative,
                              long double cumulative) {
  constexpr int flow_width = 8, flow_decimals = 2;
  constexpr int count_width = 3;
  constexpr int frequency_width = 8, frequency_decimals = 4;
  return format_real(flow, flow_width, flow_decimals) + blank_field(7) +
         format_integer(count, count_width) + blank_field(12) +
         format_real(relative, frequency_width, frequency_decimals) + blank_field(8) +
         format_real(cumulative, frequency_width, frequency_decimals);
}

}  // namespace report_format
