#include "platform/table/memory/index_sort.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/table/memory/worker_pool.h"

namespace cp::platform {
namespace {

constexpr int top_shift = 48;                             // the first pass: bits 48 .. 63
constexpr std::size_t top_buckets = std::size_t{1} << 16;
constexpr int first_inner_byte = 5;                      // then bytes 5 .. 0
constexpr std::size_t small_part = 64;                   // sorted by insertion

// Fewer records than this are sorted by std::sort: the radix sort's fixed
// cost (two tables of 65 536 buckets) outweighs its gain on them.
constexpr std::size_t smallest_radix_sort = std::size_t{1} << 14;
// From this many records on, the passes are split between threads.
constexpr std::size_t smallest_parallel_sort = std::size_t{1} << 18;
constexpr unsigned most_threads = 8;
constexpr std::size_t inner_jobs_per_thread = 8;

// Keys and record numbers of one part of the sort, in one of two buffers.
struct Side {
  std::uint64_t* keys;
  std::uint32_t* records;
};

// Where a part's sorted keys and record numbers end up.
struct Out {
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

void move_out(Side side, std::size_t count, Out out) {
  if (side.keys != out.keys) std::memcpy(out.keys, side.keys, count * sizeof(std::uint64_t));
  if (side.records != out.records) std::memcpy(out.records, side.records, count * sizeof(std::uint32_t));
}

// Sorts `count` keys of `data` (which agree above `byte`) by that byte and
// those below, stably, using the same positions of `spare` as scratch, and
// leaves the keys and record numbers in order at `out`, whose keys and
// records each lie at those positions of one of the two sides (which hold
// nothing else there).
void sort_part(Side data, Side spare, std::size_t count, int byte, Out out) {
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
    move_out(data, count, out);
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
    const Out part_out{out.keys + begin, out.records + begin};
    if (byte == 0) {  // the last byte: the part's keys are equal
      move_out(part, size, part_out);
    } else {
      sort_part(part, part_spare, size, byte - 1, part_out);
    }
  }
}

// The value whose ascending key is `key`, as bits (-0 comes back as 0).
std::uint64_t value_bits_of_key(std::uint64_t key) {
  return (key >> 63) != 0 ? key ^ (std::uint64_t{1} << 63) : ~key;
}

// Runs part(0) .. part(parts - 1) on the pool, or here without one.
void run_parts(WorkerPool* pool, std::size_t parts, const std::function<void(std::size_t)>& part) {
  if (pool == nullptr) {
    for (std::size_t i = 0; i < parts; ++i) part(i);
    return;
  }
  pool->start(parts, part);
  pool->wait();
}

}  // namespace

std::uint64_t ascending_key(double value) {
  if (value == 0.0) value = 0.0;  // -0 sorts with 0
  const auto bits = std::bit_cast<std::uint64_t>(value);
  // Negative values: all bits flipped; others: the sign bit set.
  const std::uint64_t flip = (std::uint64_t{0} - (bits >> 63)) | (std::uint64_t{1} << 63);
  return bits ^ flip;
}

namespace {

// sorted_order of a small column: the pairs (key, record) ordered by
// std::sort, which keeps equal keys in record order as the pairs differ.
IndexOrder standard_sorted_order(const ChunkedColumn<double>& values, std::uint64_t invert, IndexOrder result) {
  const std::size_t n = values.size();
  std::vector<std::pair<std::uint64_t, std::uint32_t>> keyed(n);
  for (std::size_t i = 0; i < n; ++i) keyed[i] = {ascending_key(values[i]) ^ invert, static_cast<std::uint32_t>(i)};
  std::sort(keyed.begin(), keyed.end());
  for (std::size_t row = 0; row < n; ++row) {
    result.records[row] = keyed[row].second;
    result.value_bits[row] = std::bit_cast<std::uint64_t>(values[keyed[row].second]);
  }
  return result;
}

}  // namespace

IndexOrder sorted_order(const ChunkedColumn<double>& values, bool descending) {
  const std::size_t n = values.size();
  IndexOrder result{LargeBuffer<std::uint32_t>(n), LargeBuffer<std::uint64_t>(n)};
  if (n == 0) return result;
  // Descending order is the ascending order of the complemented keys,
  // which keeps equal values in record order.
  const std::uint64_t invert = descending ? ~std::uint64_t{0} : 0;
  if (n < smallest_radix_sort) return standard_sorted_order(values, invert, std::move(result));

  const unsigned threads = n < smallest_parallel_sort ? 0 : WorkerPool::threads_for_machine(most_threads);
  std::unique_ptr<WorkerPool> pool;
  if (threads > 0) pool = std::make_unique<WorkerPool>(threads);
  // The records split by whole blocks of the column, one range a thread.
  const std::size_t blocks = (n + ChunkedColumn<double>::block_size - 1) / ChunkedColumn<double>::block_size;
  const std::size_t ranges = std::min<std::size_t>(std::max(threads, 1u), blocks);
  auto range_blocks = [&](std::size_t range) {
    return std::pair{range * blocks / ranges, (range + 1) * blocks / ranges};
  };

  // The keys are worked out in both passes rather than kept between them:
  // 8 bytes a record less to write and to fetch from the system.
  // Each range's counts are cleared by the thread that counts them, which
  // thus takes the first touch of their memory.
  LargeBuffer<std::uint32_t> counts(ranges * top_buckets);
  auto for_each_key = [&](std::size_t range, auto&& visit) {
    const auto [first_block, end_block] = range_blocks(range);
    for (std::size_t block = first_block; block < end_block; ++block) {
      const double* block_values = values.block(block);
      const std::size_t first = block * ChunkedColumn<double>::block_size;
      const std::size_t size = std::min(ChunkedColumn<double>::block_size, n - first);
      for (std::size_t i = 0; i < size; ++i) visit(first + i, ascending_key(block_values[i]) ^ invert);
    }
  };
  run_parts(pool.get(), ranges, [&](std::size_t range) {
    std::uint32_t* count = counts.data() + range * top_buckets;
    std::fill_n(count, top_buckets, 0);
    for_each_key(range, [count](std::size_t, std::uint64_t key) { ++count[key >> top_shift]; });
  });

  // Each range's records go after those of the ranges before it in every
  // part: the order stays stable.
  std::vector<std::uint32_t> starts(top_buckets + 1, 0);
  for (std::size_t b = 0; b < top_buckets; ++b) {
    std::uint32_t at = starts[b];
    for (std::size_t range = 0; range < ranges; ++range) {
      const std::uint32_t count = counts[range * top_buckets + b];
      counts[range * top_buckets + b] = at;
      at += count;
    }
    starts[b + 1] = at;
  }

  // The spread keys and record numbers go straight to where the result
  // keeps them.
  std::uint64_t* const top_keys = result.value_bits.data();
  std::uint32_t* const order = result.records.data();
  run_parts(pool.get(), ranges, [&](std::size_t range) {
    std::uint32_t* next = counts.data() + range * top_buckets;
    for_each_key(range, [&](std::size_t record, std::uint64_t key) {
      const std::uint32_t slot = next[key >> top_shift]++;
      top_keys[slot] = key;
      order[slot] = static_cast<std::uint32_t>(record);
    });
  });

  // Each part: its keys and records where they were spread, as its scratch
  // buffers the size of the job's largest part; it ends sorted where it
  // began. The parts are dealt out in runs of about equal size.
  const std::size_t jobs = pool ? threads * inner_jobs_per_thread : 1;
  std::vector<std::size_t> job_first_bucket(jobs + 1, top_buckets);
  job_first_bucket[0] = 0;
  for (std::size_t b = 0, job = 1; b < top_buckets && job < jobs; ++b)
    while (job < jobs && starts[b + 1] >= job * n / jobs) job_first_bucket[job++] = b + 1;
  run_parts(pool.get(), jobs, [&](std::size_t job) {
    std::uint32_t largest = 0;
    for (std::size_t b = job_first_bucket[job]; b < job_first_bucket[job + 1]; ++b)
      largest = std::max(largest, starts[b + 1] - starts[b]);
    LargeBuffer<std::uint64_t> spare_keys(largest);  // scratch: not filled first
    LargeBuffer<std::uint32_t> spare_records(largest);
    for (std::size_t b = job_first_bucket[job]; b < job_first_bucket[job + 1]; ++b) {
      const std::uint32_t begin = starts[b];
      const std::uint32_t size = starts[b + 1] - begin;
      if (size == 0) continue;
      sort_part({top_keys + begin, order + begin}, {spare_keys.data(), spare_records.data()}, size,
                first_inner_byte, {top_keys + begin, order + begin});
    }
    // The keys back to the values' bits; a 0 may have been -0.
    const std::size_t first = starts[job_first_bucket[job]];
    const std::size_t end = starts[job_first_bucket[job + 1]];
    for (std::size_t row = first; row < end; ++row) {
      const std::uint64_t bits = value_bits_of_key(top_keys[row] ^ invert);
      top_keys[row] = bits == 0 ? std::bit_cast<std::uint64_t>(values[order[row]]) : bits;
    }
  });
  return result;
}

}  // namespace cp::platform
