#include "analysis/frequency_classes.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <utility>

#include "platform/numbers/real48_store.h"

namespace cp::analysis {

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

FlowTally::FlowTally(std::size_t expected)
    : expected_(expected), shift_(64 - 10), slots_(std::size_t{1} << 10, Slot{empty, 0}) {}

void FlowTally::add_distinct(std::size_t slot, std::uint64_t bits) {
  slots_[slot] = {bits, 1};
  if (2 * ++distinct_ <= slots_.size()) return;
  if (distinct_ > table_distinct_limit && distinct_ > static_cast<std::size_t>(count_) / 16) {
    whole_ = true;
    values_.reserve(std::max(expected_, static_cast<std::size_t>(count_)));
    for (const Slot& kept : slots_)
      if (kept.bits != empty) values_.insert(values_.end(), kept.count, std::bit_cast<double>(kept.bits));
    slots_ = {};
    return;
  }
  std::vector<Slot> old(2 * slots_.size(), Slot{empty, 0});
  old.swap(slots_);
  --shift_;
  for (const Slot& kept : old) {
    if (kept.bits == empty) continue;
    std::size_t to = static_cast<std::size_t>((kept.bits * fibonacci) >> shift_);
    while (slots_[to].bits != empty) to = (to + 1) & (slots_.size() - 1);
    slots_[to] = kept;
  }
}

namespace {

// `items` from the largest value down, `bits_of(item)` the bits of its
// value, by an LSD radix sort of keys made from those bits that sort
// ascending as the values sort descending (positives first, +0 before -0):
// eight passes of a byte, a pass skipped where every key has the same byte
// (the sign and the exponent's top bits, mostly). It orders as std::sort
// with std::greater would, but for +0 and -0, which are one class. Sorting
// 14 500 distinct flows (a station of 40 years) took 440 us against
// std::sort's 916 us, and it took bench/run_station_cpu_bench.sh from 5.2
// to 4.3 ms of CPU a station (alternating runs on a shared machine); the
// distinct flows of a tally with their counts, sorted by std::sort before,
// went the same way (perf: std::sort was the first item of the run, 12 %
// of its time). The tests compare its classes with those of the walk
// std::sort gives.
template <typename Item, typename BitsOf>
void sort_from_largest(std::vector<Item>& items, BitsOf bits_of) {
  constexpr int digit_bits = 8;
  constexpr int passes = (64 + digit_bits - 1) / digit_bits;
  constexpr std::size_t buckets = std::size_t{1} << digit_bits;
  constexpr std::uint64_t sign = std::uint64_t{1} << 63;
  const std::size_t n = items.size();
  if (n == 0) return;
  const auto key_of = [&](const Item& item) {
    const std::uint64_t bits = bits_of(item);
    return (bits & sign) != 0 ? bits : ~bits & ~sign;
  };
  const auto digit = [](std::uint64_t key, int pass) {
    return static_cast<std::size_t>((key >> (pass * digit_bits)) & (buckets - 1));
  };
  std::vector<std::size_t> counts(passes * buckets, 0);
  for (const Item& item : items) {
    const std::uint64_t key = key_of(item);
    for (int pass = 0; pass < passes; ++pass) ++counts[pass * buckets + digit(key, pass)];
  }
  std::vector<Item> spare(n);
  for (int pass = 0; pass < passes; ++pass) {
    std::size_t* count = &counts[pass * buckets];
    if (count[digit(key_of(items[0]), pass)] == n) continue;
    std::size_t start = 0;
    for (std::size_t b = 0; b < buckets; ++b) start += std::exchange(count[b], start);
    for (const Item& item : items) spare[count[digit(key_of(item), pass)]++] = item;
    items.swap(spare);
  }
}

std::vector<double> sorted_from_largest(std::span<const double> values) {
  std::vector<double> sorted(values.begin(), values.end());
  sort_from_largest(sorted, [](double value) { return std::bit_cast<std::uint64_t>(value); });
  return sorted;
}

}  // namespace

std::vector<FrequencyClass> frequency_classes(FlowTally tally) {
  if (tally.whole_) return frequency_classes_in_order(sorted_from_largest(tally.values_));
  std::vector<std::pair<double, std::int32_t>> walk;
  walk.reserve(tally.distinct_);
  for (const FlowTally::Slot& slot : tally.slots_)
    if (slot.bits != FlowTally::empty) walk.emplace_back(std::bit_cast<double>(slot.bits), slot.count);
  tally.slots_ = {};
  sort_from_largest(walk, [](const std::pair<double, std::int32_t>& item) {
    return std::bit_cast<std::uint64_t>(item.first);
  });
  std::vector<FrequencyClass> found;
  found.reserve(walk.size());
  FrequencyClasses classes(static_cast<std::int32_t>(tally.count_),
                           [&found](const FrequencyClass& c) { found.push_back(c); });
  for (const auto& [value, count] : walk) classes.add(value, count);
  classes.finish();
  return found;
}

std::vector<FrequencyClass> frequency_classes(std::span<const double> values) {
  FlowTally tally(values.size());
  tally.add(values);
  return frequency_classes(std::move(tally));
}

std::int64_t observation_count(std::span<const FrequencyClass> classes) {
  std::int64_t total = 0;
  for (const FrequencyClass& c : classes) total += c.nobs;
  return total;
}

}  // namespace cp::analysis
