// The text-formatting rules that fix the report's bytes: fixed-point reals
// reduced to 18 significant digits, integers and blank fields in fixed
// widths, and the class line built from them. Pure functions of their
// arguments; the layout is written up in docs/report_layout.md.
// The reduction is exact 128-bit integer arithmetic instead of glibc's
// printf("%.17Le") (kept only for magnitudes no six-byte real reaches):
// bench/loader_bench, 50-year station (7132 classes), 110 to 210 ns a
// class line against 1360 to 1670 (three runs each on a shared machine).
// The tests compare the two on 200 000 random values.
#pragma once

#include <cstdint>
#include <string>

namespace cp::output::report_format {

// The most decimals format_real writes (the report writes 2 and 4).
inline constexpr int most_decimals = 20;

// `value` as a real of `width` with `decimals` decimals. The value is first
// reduced to 18 significant decimal digits, rounded to nearest. If that
// reduction is below 10^36 it is rounded to `decimals` decimals by its first
// dropped digit alone (5 or more rounds the magnitude up) and written as
// "-" for a negative value (zero is never negative), the integer part
// without leading zeros (or the single 0), "." and exactly `decimals`
// digits. Otherwise it is written in exponent form, 26 characters: " " or
// "-", one digit, ".", 17 digits, "E", the exponent's sign and 4 digits.
// Either text is preceded by blanks up to `width` characters, never cut.
// Requires: 1 <= decimals <= most_decimals.
// Throws std::invalid_argument when `value` is infinite or not a number
// (no six-byte real is).
std::string format_real(long double value, int width, int decimals);

// `value` as an integer of `width`: its decimal digits, preceded by "-" when
// negative, then preceded by blanks up to `width` characters, never cut. A
// width of 0 or less adds no blanks.
std::string format_integer(std::int64_t value, int width);

// The report's line for one class, without its line end: flow as real(8,2),
// 7 blanks, count as integer(3), 12 blanks, relative frequency as real(8,4),
// 8 blanks, cumulative frequency as real(8,4). 54 characters when every
// value fits; a wider value moves the rest of the line right.
// Throws as format_real.
std::string format_class_line(long double flow, std::int64_t count, long double relative,
                              long double cumulative);

}  // namespace cp::output::report_format
