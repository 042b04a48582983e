#include "platform/numbers/real48_store.h"

#include "platform/errors.h"

namespace cp::platform {

long double store_real48(long double x) {
  const auto rounded = common::round_to_real48(x);
  if (!rounded) throw FloatingPointError(FloatingPointError::Kind::overflow);
  return *rounded;
}

common::Real48Bytes store_real48_bytes(long double x) {
  const auto bytes = common::extended_to_real48(x);
  if (!bytes) throw FloatingPointError(FloatingPointError::Kind::overflow);
  return *bytes;
}

}  // namespace cp::platform
