/*
 * Formats flows and other numbers for reading. number_text lets printf round to four significant
 * digits in exponent form, then moves the decimal point by hand so that no exponent shows.
 * flow_text uses it when there is a unit and otherwise keeps the text of curve_csv, changing only
 * its separator.
 */
#include "output/people_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/number_text.h"
#include "output/curve_csv.h"

namespace cp::output::people_text {

namespace {

// `digits` grouped by threes from the right with a blank: "1235000" gives
// "1 235 000".
std::string grouped(const std::string& digits) {
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ' ';
    text += digits[i];
  }
  return text;
}

}  // namespace

std::string number_text(double value, char decimal_separator) {
  // Zero, negative zero included, would otherwise come out as "0.000".
  if (value == 0) return "0";
  if (!std::isfinite(value)) return common::number_text(value);
  char text[32];
  std::snprintf(text, sizeof text, "%.3e", value);  // "-d.ddde+XX", correctly rounded
  const std::string written(text);
  const bool negative = written.front() == '-';
  const std::string mantissa = written.substr(negative ? 1 : 0, 5);
  // The exponent is read after rounding, so a carry is already in it: 9999.6 is written 1.000e+04
  // and gives "10 000".
  const int exponent = std::atoi(text + written.find('e') + 1);
  const std::string digits = mantissa.substr(0, 1) + mantissa.substr(2);
  std::string number;
  // The digits "1235" with exponent 6 gain three zeros, "1 235 000"; with exponent 1 they split
  // into "12" and "35"; with -3 two zeros go before them, "0.001235".
  if (exponent >= 3)
    number = grouped(digits + std::string(static_cast<std::size_t>(exponent - 3), '0'));
  else if (exponent >= 0)
    number = grouped(digits.substr(0, static_cast<std::size_t>(exponent) + 1)) + decimal_separator +
             digits.substr(static_cast<std::size_t>(exponent) + 1);
  else
    number = std::string("0") + decimal_separator + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  return (negative ? "-" : "") + number;
}

std::string flow_text(double flow, char decimal_separator, std::string_view unit) {
  if (unit.empty()) {
    std::string text = curve_csv::flow_text(flow);
    std::replace(text.begin(), text.end(), '.', decimal_separator);
    return text;
  }
  return number_text(flow, decimal_separator) + ' ' + std::string(unit);
}

}  // namespace cp::output::people_text
