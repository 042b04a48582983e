#include "common/real48.h"

#include <cmath>

namespace common {
namespace {

constexpr int exponent_bias = 129;
constexpr int fraction_bits = 39;
constexpr std::uint64_t hidden_bit = std::uint64_t{1} << fraction_bits;
constexpr std::uint8_t sign_bit = 0x80;

// The extended significand has 64 bits, the stored one 40: the 24 low bits
// are rounded off.
constexpr int dropped_bits = 64 - (fraction_bits + 1);
constexpr std::uint64_t half_of_dropped = std::uint64_t{1} << (dropped_bits - 1);

// 2^-128, the smallest magnitude a six-byte real holds (exponent byte 1).
constexpr long double smallest_magnitude = 0x1p-128L;

}  // namespace

long double real48_to_extended(const std::uint8_t* bytes) {
  const int e = bytes[0];
  if (e == 0) return 0.0L;
  std::uint64_t fraction = bytes[5] & ~sign_bit;
  for (int i = 4; i >= 1; --i) fraction = (fraction << 8) | bytes[i];
  const long double magnitude =
      std::ldexp(static_cast<long double>(hidden_bit | fraction), e - exponent_bias - fraction_bits);
  return (bytes[5] & sign_bit) ? -magnitude : magnitude;
}

std::optional<Real48Bytes> extended_to_real48(long double x) {
  if (std::isnan(x) || std::isinf(x)) return std::nullopt;
  const long double magnitude = std::fabs(x);
  if (magnitude < smallest_magnitude) return Real48Bytes{};

  // magnitude = significand * 2^(binary_exponent - 63), significand in [2^63, 2^64).
  int frexp_exponent = 0;
  const long double mantissa = std::frexp(magnitude, &frexp_exponent);
  const auto significand = static_cast<std::uint64_t>(std::ldexp(mantissa, 64));
  int e = frexp_exponent - 1 + exponent_bias;

  std::uint64_t rounded = significand >> dropped_bits;
  if ((significand & ((std::uint64_t{1} << dropped_bits) - 1)) >= half_of_dropped) ++rounded;
  if (rounded == hidden_bit << 1) {
    rounded = hidden_bit;
    ++e;
  }
  if (e > 255) return std::nullopt;

  const std::uint64_t fraction = rounded - hidden_bit;
  Real48Bytes bytes{};
  bytes[0] = static_cast<std::uint8_t>(e);
  for (int i = 1; i <= 5; ++i) bytes[i] = static_cast<std::uint8_t>(fraction >> (8 * (i - 1)));
  if (std::signbit(x)) bytes[5] |= sign_bit;
  return bytes;
}

std::optional<long double> round_to_real48(long double x) {
  const auto bytes = extended_to_real48(x);
  if (!bytes) return std::nullopt;
  return real48_to_extended(*bytes);
}

}  // namespace common
