// The decimal numbers the batch front end's options take: a Brazilian
// writes 92,5 where a script writes 92.5, and both are one number. Every
// option that takes a decimal number reads it here; the option itself
// checks the range and words its refusal.
#pragma once

#include <optional>
#include <string_view>

namespace cp::cli {

// The number `text` writes: an optional "-", digits, and optionally one
// decimal separator, a comma or a full stop, followed by digits ("92,5",
// "92.5", "-1", "0,25"). Empty when `text` is anything else: empty, blanks
// anywhere, a "+", a thousands separator beside the decimal one
// ("1.234,5"), two separators ("5,10,50"), an exponent, "inf" or "nan", or
// a number too large for a double.
std::optional<double> parse_decimal(std::string_view text);

// True when `text` is two whole numbers joined by a comma whose second one
// ends in 0 ("7,10", "5,50"): in a list of percents it reads as the pair an
// earlier version's comma-separated list meant (Q7 and Q10), so the list
// refuses it rather than count it as 7.1. A single decimal option reads it
// as the decimal it writes ("2,50" is 2.5).
bool reads_as_old_list(std::string_view text);

}  // namespace cp::cli
