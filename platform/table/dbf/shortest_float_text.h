// The shortest text that reads back as a given double, exactly as
// std::to_chars writes it (fixed or exponent form, whichever is shorter,
// fixed on a tie): the text of a float field in the work tables' files.
// Magnitudes from 2^-19 to 2^53 (flows and their frequencies) take an exact
// way in 128-bit integers that gives the same text; any other value goes
// to std::to_chars. It pays: bench/loader_bench on 10 000 years ("format_value
// (dBase text)", 3.6 million flows) 39.6 ns a value against 54.6 with
// std::to_chars in its place; on random flows 37 ns against 58-63. Its
// tests compare it with std::to_chars.
#pragma once

#include <cstddef>

namespace cp::platform {

// The longest such text: "-2.2250738585072014e-308".
inline constexpr std::size_t max_shortest_text = 24;

// Writes the text so that it ends just before `end` and returns where it
// begins; the characters before the text, within those max_shortest_text,
// may be overwritten. Requires: max_shortest_text characters before `end`.
char* write_shortest_text(double value, char* end);

}  // namespace cp::platform
