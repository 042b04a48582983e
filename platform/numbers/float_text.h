// The table layer's conversion of a text to a float field's value, and the
// user's decimal separator that it uses, read once at start.
#pragma once

#include <optional>
#include <string_view>

namespace cp::platform {

// The number a text stands for, rounded to a double (correctly: the
// nearest one), into `value`, or false, `value` unspecified, when the text
// is not one: optional leading blanks, an optional sign, digits with at
// most one `decimal_separator` (digits may be absent on either side but the
// text holds a digit or the separator; the separator alone is 0), an
// optional E or e with an optional sign and digits, optional trailing
// blanks, nothing else. Only the blank (0x20) counts as a blank. An E
// without digits means exponent 0 ("1E" is 1); the mantissa must hold a digit
// or the separator ("E5" is not a number). A magnitude beyond the largest
// double gives false; one below the smallest subnormal reads as zero.
// Requires: `text` is not empty (an empty text is "no value", decided by the
// caller).
bool text_to_double(std::string_view text, char decimal_separator, double& value);

// The same as an optional: nullopt when the text is not a number. Inline,
// as an optional<double> returned from a call passes through memory in a
// way that stalls a loop over millions of fields (bench/loader_bench on a
// text series: 2 to 6 ns a field, the machine being shared).
inline std::optional<double> text_to_double(std::string_view text, char decimal_separator) {
  double value = 0.0;
  if (!text_to_double(text, decimal_separator, value)) return std::nullopt;
  return value;
}

// The decimal separator of the user's numeric locale (LC_ALL, LC_NUMERIC or
// LANG as the environment sets them), or '.' when none is set or the locale
// is not installed. Leaves the process's own locale unchanged.
char decimal_separator_from_environment();

}  // namespace cp::platform
