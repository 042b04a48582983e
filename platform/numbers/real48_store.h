// Storing an extended value as a six-byte real, as the rest of the system
// does it: the storing rule of common/real48.h with its failure raised as the
// runtime's floating-point overflow.
#pragma once

#include "common/real48.h"

namespace cp::platform {

// `x` rounded to the nearest six-byte real and widened again (|x| < 2^-128
// gives +0). Throws FloatingPointError (Kind::overflow, "Floating point
// overflow") when |x| reaches 2^127 after rounding, or x is infinite or NaN.
long double store_real48(long double x);

// The six bytes of `x` by the same rule; throws as store_real48.
common::Real48Bytes store_real48_bytes(long double x);

}  // namespace cp::platform
