/*
 * Checks the spelling of a number by hand before from_chars converts it, since from_chars alone
 * would also take an exponent or "inf"; the old-list test looks at the spelling only and converts
 * nothing.
 */
#include "cli/decimal_text.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "common/ascii_digit.h"

namespace cp::cli {

namespace {

using common::is_digit;

// The length of the run of digits at the start of `text`.
std::size_t digits_at(std::string_view text) {
  return static_cast<std::size_t>(std::find_if_not(text.begin(), text.end(), is_digit) - text.begin());
}

}  // namespace

std::optional<double> parse_decimal(std::string_view text) {
  std::string_view rest = text;
  if (rest.starts_with('-')) rest.remove_prefix(1);
  const std::size_t whole = digits_at(rest);
  if (whole == 0) return std::nullopt;
  rest.remove_prefix(whole);
  if (!rest.empty()) {
    const char separator = rest.front();
    rest.remove_prefix(1);
    const std::size_t decimals = digits_at(rest);
    // The digits after the separator must reach the end: "92," fails with no decimals, "1.234,5"
    // with 3 digits counted of 5 characters left.
    if ((separator != ',' && separator != '.') || decimals == 0 || decimals != rest.size()) return std::nullopt;
  }
  std::string number(text);
  // from_chars reads only a full stop, whatever the locale.
  std::replace(number.begin(), number.end(), ',', '.');
  double value = 0;
  const auto [stop, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error != std::errc() || stop != number.data() + number.size()) return std::nullopt;
  return value;
}

bool reads_as_old_list(std::string_view text) {
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos || comma == 0 || comma + 1 == text.size()) return false;
  const std::string_view whole = text.substr(0, comma);
  const std::string_view decimals = text.substr(comma + 1);
  // "7,10" gives true, "7,15" false; back() relies on the empty second part having been refused
  // above.
  return digits_at(whole) == whole.size() && digits_at(decimals) == decimals.size() && decimals.back() == '0';
}

}  // namespace cp::cli
