// The decimal numbers the batch front end's options take: a Brazilian
// writes 92,5 where a script writes 92.5, and both are one number. Every
// option that takes a decimal number reads it here; the option itself
// checks the range and words its refusal.
#pragma once

#include <optional>
#include <string_view>

// The number `text` writes: an optional "-", digits, and optionally one
// decimal separator, a comma or a full stop, followed by digits ("92,5",
// "92.5", "-1", "0,25"). Empty when `text` is anything else: empty, blanks
// anywhere, a "+", a thousands separator beside the decimal one
// ("1.234,5"), two separators ("5,10,50"), an exponent, "inf" or "nan", or
// a number too large for a double. A decimal comma whose decimals end in 0
// ("7,10", "2,50") is refused too: it reads as the two whole numbers a
// comma separated in the lists of earlier versions (7 and 10), so an old
// list is refused instead of counted as 7.1.
std::optional<double> parse_decimal(std::string_view text);
