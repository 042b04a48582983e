/*
 * Raises the inline stores' overflow and converts an extended value to its six bytes.
 */
#include "platform/numbers/real48_store.h"

#include "platform/errors.h"

namespace cp::platform {

// Defined here, so the header's inline callers need no errors.h.
void raise_real48_overflow() { throw FloatingPointError(FloatingPointError::Kind::overflow); }

common::Real48Bytes store_real48_bytes(long double x) {
  const auto bytes = common::extended_to_real48(x);
  if (!bytes) throw FloatingPointError(FloatingPointError::Kind::overflow);
  return *bytes;
}

}  // namespace cp::platform
