/*
 * Checks how a long double is rounded to a six-byte real, as a value and as bytes, and that both
 * forms raise the same error for what does not fit.
 */
#include "platform/numbers/real48_store.h"

#include <limits>

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "support/expect_error.h"

using namespace cp;

namespace {

TEST(Real48Store, StoresByTheSixByteRule) {
  // 1 + 2^-40 lies halfway between 1 and the next six-byte real, 1 + 2^-39, and goes up; rounding
  // to even would give 1.
  EXPECT_EQ(platform::store_real48(1.0L + 0x1p-40L), 1.0L + 0x1p-39L);
  EXPECT_EQ(platform::store_real48(-0x1p-129L), 0.0L);
  // 2.5 is 1.25 times 2^1: the exponent byte is 129 + 1 = 0x82, and the last byte joins the sign
  // 0x80 with the fraction bits 0x20.
  const common::Real48Bytes minus_2_5{0x82, 0x00, 0x00, 0x00, 0x00, 0xA0};
  EXPECT_EQ(platform::store_real48_bytes(-2.5L), minus_2_5);
}

TEST(Real48Store, OverflowIsTheRuntimeError) {
  // The second value is below 2^127 in size but halfway past the largest mantissa, so it overflows
  // only by rounding.
  const long double cases[] = {
      0x1p127L,
      -(2.0L - 0x1p-40L) * 0x1p126L,
      std::numeric_limits<long double>::infinity(),
      std::numeric_limits<long double>::quiet_NaN(),
  };
  for (long double x : cases) {
    SCOPED_TRACE(static_cast<double>(x));
    EXPECT_THROW_MSG(platform::store_real48(x), platform::FloatingPointError,
                     "Floating point overflow");
    EXPECT_THROW_MSG(platform::store_real48_bytes(x), platform::FloatingPointError,
                     "Floating point overflow");
  }
  try {
    platform::store_real48(0x1p127L);
    ADD_FAILURE() << "no overflow raised";
  } catch (const platform::FloatingPointError& error) {
    EXPECT_EQ(error.kind(), platform::FloatingPointError::Kind::overflow);
  }
}

}  // namespace
