#include "platform/numbers/real48_store.h"

#include "platform/errors.h"

namespace platform {

long double store_real48(long double x) {
  const auto rounded = cp::common::round_to_real48(x);
  if (!rounded) throw FloatingPointError(FloatingPointError::Kind::overflow);
  return *rounded;
}

cp::common::Real48Bytes store_real48_bytes(long double x) {
  const auto bytes = cp::common::extended_to_real48(x);
  if (!bytes) throw FloatingPointError(FloatingPointError::Kind::overflow);
  return *bytes;
}

}  // namespace platform
