#include "analysis/frequency_classes.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>

#include "platform/numbers/real48_store.h"

namespace {
constexpr long double same_class_tolerance = 1e-12L;
}

FrequencyClasses::FrequencyClasses(std::int32_t observations, Sink sink)
    : n_(observations), sink_(std::move(sink)) {}

void FrequencyClasses::add_other(double value) {
  const long double current = platform::store_double_real48(value);
  last_bits_ = std::bit_cast<std::uint64_t>(value);
  if (class_begun_ && std::fabs(current - previous_) < same_class_tolerance) {
    ++count_;
    return;
  }
  if (class_begun_) append_class();
  class_begun_ = true;
  previous_ = current;
  count_ = 1;
}

void FrequencyClasses::finish() {
  if (class_begun_) append_class();
  class_begun_ = false;
}

void FrequencyClasses::append_class() {
  // Most classes of a long series hold as many values as the one before
  // (one each, mostly): their relative frequency is not worked out again.
  if (count_ != relative_count_) {
    const std::int64_t hundred_times_count = static_cast<std::int64_t>(count_) * 100;
    relative_ = platform::store_real48(static_cast<long double>(hundred_times_count) / n_);
    relative_count_ = count_;
  }
  cumulative_ = platform::store_sum_real48(cumulative_, relative_);
  sink_({previous_, count_, relative_, cumulative_});
}

std::vector<FrequencyClass> frequency_classes_in_order(std::span<const double> walk) {
  std::vector<FrequencyClass> found;
  std::size_t distinct = walk.empty() ? 0 : 1;  // the classes, at most: one a distinct value
  for (std::size_t i = 1; i < walk.size(); ++i) distinct += walk[i] != walk[i - 1];
  found.reserve(distinct);
  FrequencyClasses classes(static_cast<std::int32_t>(walk.size()),
                           [&found](const FrequencyClass& c) { found.push_back(c); });
  std::size_t taken = 0;
  classes.add(walk, taken);
  classes.finish();
  return found;
}

namespace {

// The distinct values of `values` with their counts, in no order, or
// nothing once there are more than `most` of them. An open-addressing table
// of the values' bits (-0 taken as 0, one class with it), sized for `most`.
std::optional<std::vector<std::pair<double, std::int32_t>>> distinct_counts(std::span<const double> values,
                                                                              std::size_t most) {
  std::size_t capacity = 16;
  while (capacity < 2 * most) capacity *= 2;
  constexpr std::uint64_t empty = 0x7FF8DEADBEEF0001u;  // a NaN no reader gives
  std::vector<std::uint64_t> keys(capacity, empty);
  std::vector<std::int32_t> counts(capacity, 0);
  std::size_t distinct = 0;
  for (const double value : values) {
    const std::uint64_t bits = value == 0 ? 0 : std::bit_cast<std::uint64_t>(value);
    std::size_t slot = static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15u) >> 32) & (capacity - 1);
    while (keys[slot] != bits && keys[slot] != empty) slot = (slot + 1) & (capacity - 1);
    if (keys[slot] == empty) {
      if (++distinct > most) return std::nullopt;
      keys[slot] = bits;
    }
    ++counts[slot];
  }
  std::vector<std::pair<double, std::int32_t>> found;
  found.reserve(distinct);
  for (std::size_t slot = 0; slot < capacity; ++slot)
    if (keys[slot] != empty) found.emplace_back(std::bit_cast<double>(keys[slot]), counts[slot]);
  return found;
}

// `values` from the largest down, by an LSD radix sort of keys made from
// their bits that sort ascending as the values sort descending (positives
// first, +0 before -0): eight passes of a byte, a pass skipped where every
// key has the same byte (the sign and the exponent's top bits, mostly). It
// orders as std::sort with std::greater would, but for +0 and -0, which are
// one class. Sorting 14 500 distinct flows (a station of 40 years) took
// 440 us against std::sort's 916 us, and it took
// bench/run_station_cpu_bench.sh from 5.2 to 4.3 ms of CPU a station
// (alternating runs on a shared machine). The tests compare its classes
// with those of the walk std::sort gives.
std::vector<double> sorted_from_largest(std::span<const double> values) {
  constexpr int digit_bits = 8;
  constexpr int passes = (64 + digit_bits - 1) / digit_bits;
  constexpr std::size_t buckets = std::size_t{1} << digit_bits;
  constexpr std::uint64_t sign = std::uint64_t{1} << 63;
  const std::size_t n = values.size();
  std::vector<std::uint64_t> keys(n);
  std::vector<std::uint64_t> spare(n);
  std::vector<std::size_t> counts(passes * buckets, 0);
  const auto digit = [](std::uint64_t key, int pass) {
    return static_cast<std::size_t>((key >> (pass * digit_bits)) & (buckets - 1));
  };
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(values[i]);
    keys[i] = (bits & sign) != 0 ? bits : ~bits & ~sign;
    for (int pass = 0; pass < passes; ++pass) ++counts[pass * buckets + digit(keys[i], pass)];
  }
  for (int pass = 0; pass < passes && n > 0; ++pass) {
    std::size_t* count = &counts[pass * buckets];
    if (count[digit(keys[0], pass)] == n) continue;
    std::size_t start = 0;
    for (std::size_t b = 0; b < buckets; ++b) start += std::exchange(count[b], start);
    for (const std::uint64_t key : keys) spare[count[digit(key, pass)]++] = key;
    keys.swap(spare);
  }
  std::vector<double> sorted(n);
  for (std::size_t i = 0; i < n; ++i)
    sorted[i] = std::bit_cast<double>((keys[i] & sign) != 0 ? keys[i] : ~keys[i] & ~sign);
  return sorted;
}

}  // namespace

std::vector<FrequencyClass> frequency_classes(std::span<const double> values) {
  std::optional<std::vector<std::pair<double, std::int32_t>>> walk = distinct_counts(values, values.size() / 16 + 64);
  if (!walk) {
    return frequency_classes_in_order(sorted_from_largest(values));
  }
  std::sort(walk->begin(), walk->end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<FrequencyClass> found;
  found.reserve(walk->size());
  FrequencyClasses classes(static_cast<std::int32_t>(values.size()),
                           [&found](const FrequencyClass& c) { found.push_back(c); });
  for (const auto& [value, count] : *walk) classes.add(value, count);
  classes.finish();
  return found;
}

std::int64_t observation_count(std::span<const FrequencyClass> classes) {
  std::int64_t total = 0;
  for (const FrequencyClass& c : classes) total += c.nobs;
  return total;
}
