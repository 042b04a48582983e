#include "platform/index_sort.h"

#include <bit>
#include <cstddef>
#include <cstring>
#include <vector>

#include "platform/large_buffer.h"

namespace platform {
namespace {

constexpr int top_shift = 48;                             // the first pass: bits 48 .. 63
constexpr std::size_t top_buckets = std::size_t{1} << 16;
constexpr int first_inner_byte = 5;                      // then bytes 5 .. 0
constexpr std::size_t small_part = 64;                   // sorted by insertion

// Keys and record numbers of one part of the sort, in one of two buffers.
struct Side {
  std::uint64_t* keys;
  std::uint32_t* records;
};

// Stable, in place: equal keys keep their order.
void insertion_sort(Side side, std::size_t count) {
  for (std::size_t i = 1; i < count; ++i) {
    const std::uint64_t key = side.keys[i];
    const std::uint32_t record = side.records[i];
    std::size_t j = i;
    for (; j > 0 && side.keys[j - 1] > key; --j) {
      side.keys[j] = side.keys[j - 1];
      side.records[j] = side.records[j - 1];
    }
    side.keys[j] = key;
    side.records[j] = record;
  }
}

// Sorts `count` keys of `data` (which agree above `byte`) by that byte and
// those below, stably, using the same positions of `spare` as scratch, and
// leaves the record numbers in order at `out`, which is the record array
// of one of the two sides.
void sort_part(Side data, Side spare, std::size_t count, int byte, std::uint32_t* out) {
  std::uint64_t differing = 0;
  std::uint32_t counts[256] = {};
  const int shift = byte * 8;
  if (count > small_part) {
    const std::uint64_t first = data.keys[0];
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint64_t key = data.keys[i];
      differing |= key ^ first;
      ++counts[(key >> shift) & 0xFF];
    }
    if (differing != 0) {
      const int highest = (63 - std::countl_zero(differing)) / 8;
      if (highest < byte) return sort_part(data, spare, count, highest, out);
    }
  }
  if (count <= small_part || differing == 0) {
    if (differing != 0 || count <= small_part) insertion_sort(data, count);
    if (data.records != out) std::memcpy(out, data.records, count * sizeof(std::uint32_t));
    return;
  }
  std::uint32_t starts[257];
  starts[0] = 0;
  for (int b = 0; b < 256; ++b) starts[b + 1] = starts[b] + counts[b];
  std::uint32_t next[256];
  std::memcpy(next, starts, sizeof next);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint64_t key = data.keys[i];
    const std::uint32_t slot = next[(key >> shift) & 0xFF]++;
    spare.keys[slot] = key;
    spare.records[slot] = data.records[i];
  }
  for (int b = 0; b < 256; ++b) {
    const std::uint32_t begin = starts[b];
    const std::uint32_t size = starts[b + 1] - begin;
    if (size == 0) continue;
    const Side part{spare.keys + begin, spare.records + begin};
    const Side part_spare{data.keys + begin, data.records + begin};
    std::uint32_t* part_out = out + begin;
    if (byte == 0) {  // the last byte: the part's keys are equal
      if (part.records != part_out) std::memcpy(part_out, part.records, size * sizeof(std::uint32_t));
    } else {
      sort_part(part, part_spare, size, byte - 1, part_out);
    }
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
  std::vector<std::uint32_t> order = large_vector<std::uint32_t>(n);
  if (n == 0) return order;

  // Descending order is the ascending order of the complemented keys,
  // which keeps equal values in record order.
  const std::uint64_t invert = descending ? ~std::uint64_t{0} : 0;
  LargeBuffer<std::uint64_t> keys(n);
  std::vector<std::uint32_t> starts(top_buckets + 1, 0);
  std::size_t at = 0;
  values.for_each_block([&](const double* block, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint64_t key = ascending_key(block[i]) ^ invert;
      keys[at++] = key;
      ++starts[(key >> top_shift) + 1];
    }
  });
  for (std::size_t b = 0; b < top_buckets; ++b) starts[b + 1] += starts[b];

  LargeBuffer<std::uint64_t> top_keys(n);
  LargeBuffer<std::uint32_t> top_records(n);
  std::vector<std::uint32_t> next(starts.begin(), starts.end() - 1);
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint64_t key = keys[i];
    const std::uint32_t slot = next[key >> top_shift]++;
    top_keys[slot] = key;
    top_records[slot] = static_cast<std::uint32_t>(i);
  }

  // Each part: its keys in top_keys, and keys and order as its scratch.
  for (std::size_t b = 0; b < top_buckets; ++b) {
    const std::uint32_t begin = starts[b];
    const std::uint32_t size = starts[b + 1] - begin;
    if (size == 0) continue;
    sort_part({top_keys.data() + begin, top_records.data() + begin},
              {keys.data() + begin, order.data() + begin}, size, first_inner_byte, order.data() + begin);
  }
  return order;
}

}  // namespace platform
