#include "platform/index_sort.h"

#include <array>
#include <bit>
#include <cstddef>
#include <memory>
#include <numeric>

namespace platform {
namespace {

// 64 bits in six digits of 11 bits (the last one 9): few passes, and a
// digit's 2048 counters fit in the first-level cache.
constexpr int digit_bits = 11;
constexpr int digit_count = 6;
constexpr std::size_t bucket_count = std::size_t{1} << digit_bits;
constexpr std::uint64_t digit_mask = bucket_count - 1;

using Histogram = std::array<std::size_t, bucket_count>;

std::size_t digit_of(std::uint64_t key, int digit) {
  return static_cast<std::size_t>((key >> (digit * digit_bits)) & digit_mask);
}

// Turns counts into the first output position of each bucket.
void to_offsets(Histogram& histogram) {
  std::size_t next = 0;
  for (std::size_t& slot : histogram) {
    const std::size_t count = slot;
    slot = next;
    next += count;
  }
}

}  // namespace

std::uint64_t ascending_key(double value) {
  if (value == 0.0) value = 0.0;  // -0 sorts with 0
  const auto bits = std::bit_cast<std::uint64_t>(value);
  // Negative values: all bits flipped; others: the sign bit set.
  const std::uint64_t flip = (std::uint64_t{0} - (bits >> 63)) | (std::uint64_t{1} << 63);
  return bits ^ flip;
}

std::vector<std::uint32_t> sorted_order(const ChunkedColumn<double>& values, bool descending) {
  const std::size_t n = values.size();
  std::vector<std::uint32_t> order(n);
  if (n == 0) return order;

  // Keys and every digit's histogram in one pass. Descending order is the
  // ascending order of the complemented keys, which keeps ties stable.
  auto keys = std::make_unique_for_overwrite<std::uint64_t[]>(n);
  auto histograms = std::make_unique<std::array<Histogram, digit_count>>();
  const std::uint64_t invert = descending ? ~std::uint64_t{0} : 0;
  std::size_t at = 0;
  values.for_each_block([&](const double* block, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint64_t key = ascending_key(block[i]) ^ invert;
      keys[at++] = key;
      for (int digit = 0; digit < digit_count; ++digit) ++(*histograms)[digit][digit_of(key, digit)];
    }
  });

  // A digit on which all keys agree moves nothing: its pass is skipped.
  std::array<int, digit_count> passes{};
  int pass_count = 0;
  for (int digit = 0; digit < digit_count; ++digit)
    if ((*histograms)[digit][digit_of(keys[0], digit)] != n) passes[pass_count++] = digit;

  if (pass_count == 0) {
    std::iota(order.begin(), order.end(), 0u);
    return order;
  }

  auto other_keys = std::make_unique_for_overwrite<std::uint64_t[]>(pass_count > 1 ? n : 0);
  std::vector<std::uint32_t> other_order(pass_count > 1 ? n : 0);
  // The last pass writes into `order`; passes alternate between buffers.
  std::uint64_t* source_keys = keys.get();
  std::uint64_t* target_keys = other_keys.get();
  std::uint32_t* source_order = nullptr;  // the first pass reads record numbers
  std::uint32_t* target_order = (pass_count % 2 == 1) ? order.data() : other_order.data();

  for (int pass = 0; pass < pass_count; ++pass) {
    const int digit = passes[pass];
    Histogram& offsets = (*histograms)[digit];
    to_offsets(offsets);
    const bool last = pass + 1 == pass_count;
    for (std::size_t i = 0; i < n; ++i) {
      const std::uint64_t key = source_keys[i];
      const std::size_t slot = offsets[digit_of(key, digit)]++;
      if (!last) target_keys[slot] = key;
      target_order[slot] = source_order != nullptr ? source_order[i] : static_cast<std::uint32_t>(i);
    }
    std::swap(source_keys, target_keys);
    source_order = target_order;
    target_order = (target_order == order.data()) ? other_order.data() : order.data();
  }
  return order;
}

}  // namespace platform
