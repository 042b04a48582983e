// The text of a six-byte real: the fewest significant digits whose decimal
// rounds back to the same six-byte real ("514.42" for the six-byte real
// nearest 514.42, whose double reads 514.4199999999255). One function for
// every output that shows a flow or a frequency of the table.
#pragma once

#include <string>

namespace cp::common {

// The shortest decimal text that rounds back to `six_byte` by the storing
// rule of common/real48.h, read in the 80-bit extended format: the nearest
// decimal of 1 to 14 significant digits, the fewest that do ("123.45", "0",
// "-1", "0.3333333333335"); fixed notation from 1e-5 up to below 1e15
// ("0.00001", "1234567890124"; a whole number keeps all its integer digits,
// "140737488355328"), exponent form outside ("1e-06", "1.5e+20").
// Requires: `six_byte` is a six-byte real (round_to_real48 gives it back).
//
// The count of digits is found by halving the range 1 to 14, each count
// printed with std::to_chars and read back with std::from_chars against the
// midpoints to the neighbouring six-byte reals (strtold only where the read
// lands on a midpoint). The plain walk over every count from 1, printed
// with snprintf and read back with strtold, gives the same texts
// (tests/common/real48_text_test.cpp, and 9 million random values once) at
// 6.2 us a value against 0.85 us here: the class CSV of a 50-year station
// (8236 classes, three reals each) took 170 ms that way, 23 ms this way.
std::string real48_text(double six_byte);

}  // namespace cp::common
