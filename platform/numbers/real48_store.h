// Storing an extended value as a six-byte real, as the rest of the system
// does it: the storing rule of common/real48.h with its failure raised as the
// runtime's floating-point overflow.
#pragma once

#include "common/real48.h"

namespace cp::platform {

// Throws FloatingPointError (Kind::overflow, "Floating point overflow").
[[noreturn]] void raise_real48_overflow();

// `x` rounded to the nearest six-byte real and widened again (|x| < 2^-128
// gives +0). Throws FloatingPointError (Kind::overflow, "Floating point
// overflow") when |x| reaches 2^127 after rounding, or x is infinite or NaN.
// Inline, as the frequency classes store every distinct flow and every
// running sum.
inline long double store_real48(long double x) {
  const auto rounded = common::round_to_real48(x);
  if (!rounded) raise_real48_overflow();
  return *rounded;
}

// store_real48 of a double, by common::round_double_to_real48: the same
// value as a double; throws as store_real48.
inline double store_double_real48(double x) {
  const auto rounded = common::round_double_to_real48(x);
  if (!rounded) raise_real48_overflow();
  return *rounded;
}

// store_real48 of the extended sum a + b, by common::round_sum_to_real48:
// the same value as a double; throws as store_real48.
inline double store_sum_real48(double a, double b) {
  const auto rounded = common::round_sum_to_real48(a, b);
  if (!rounded) raise_real48_overflow();
  return *rounded;
}

// The six bytes of `x` by the same rule; throws as store_real48.
common::Real48Bytes store_real48_bytes(long double x);

}  // namespace cp::platform
