/*
 * Packs a value rounded by round_bits into six bytes: the exponent, then the fraction from its low
 * byte up.
 */
#include "common/real48.h"

namespace cp::common {

using namespace real48_rule;

std::optional<Real48Bytes> extended_to_real48(long double x) {
  Rounded r{};
  if (!round_bits(x, r)) return std::nullopt;
  if (r.e == 0) return Real48Bytes{};
  const std::uint64_t fraction = r.significand - hidden_bit;
  Real48Bytes bytes{};
  bytes[0] = static_cast<std::uint8_t>(r.e);
  for (int i = 1; i <= 5; ++i) bytes[i] = static_cast<std::uint8_t>(fraction >> (8 * (i - 1)));
  // The 39-bit fraction leaves this top bit clear for the sign.
  if (r.negative) bytes[5] |= sign_bit;
  return bytes;
}

}  // namespace cp::common
