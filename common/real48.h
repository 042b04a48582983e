// The six-byte real of the station files and of the frequency computation:
// exact widening to a double (which the 80-bit extended format, long double
// here, holds exactly too) and the storing rule (40-bit significand, to
// nearest, halfway away from zero).
// The byte format is written up in docs/six_byte_real.md.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <optional>

static_assert(std::numeric_limits<long double>::digits == 64,
              "the six-byte real needs the 80-bit extended format as long double");

namespace cp::common {

using Real48Bytes = std::array<std::uint8_t, 6>;

// The value of six bytes, exactly, as a double: it holds every six-byte
// real (40 of its 53 significand bits, exponents -128 .. 126), so it is
// built bit by bit. Exponent byte 0 gives +0 whatever the other bytes
// hold. Inline, as the loaders widen every slot of a station file.
inline double real48_to_double(const std::uint8_t* bytes) {
  const int e = bytes[0];
  if (e == 0) return 0.0;
  const std::uint64_t fraction = (std::uint64_t{bytes[5] & 0x7Fu} << 32) | (std::uint64_t{bytes[4]} << 24) |
                                 (std::uint64_t{bytes[3]} << 16) | (std::uint64_t{bytes[2]} << 8) | bytes[1];
  const std::uint64_t bits = (static_cast<std::uint64_t>(bytes[5] >> 7) << 63) |
                             (static_cast<std::uint64_t>(e - 129 + 1023) << 52) | (fraction << 13);
  return std::bit_cast<double>(bits);
}

// The six bytes of `x` by the storing rule: |x| < 2^-128 gives six zero
// bytes (sign dropped), tested on x before rounding; otherwise the 64-bit
// significand is rounded to 40 bits, to nearest, halfway away from zero;
// |x| >= 2^127 (after rounding), an infinity or a NaN
// give nullopt, which the caller reports as "Floating point overflow".
std::optional<Real48Bytes> extended_to_real48(long double x);

// x rounded to the nearest six-byte real, widened again; nullopt as above.
std::optional<long double> round_to_real48(long double x);

}  // namespace cp::common
