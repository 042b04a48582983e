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
  const long double current = platform::store_real48(value);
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
  const std::int64_t hundred_times_count = static_cast<std::int64_t>(count_) * 100;
  const long double relative =
      platform::store_real48(static_cast<long double>(hundred_times_count) / n_);
  cumulative_ = platform::store_real48(cumulative_ + relative);
  sink_({previous_, count_, relative, cumulative_});
}

std::vector<FrequencyClass> frequency_classes_in_order(std::span<const double> walk) {
  std::vector<FrequencyClass> found;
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

std::vector<FrequencyClass> frequency_classes(FlowTally tally) {
  if (tally.whole_) {
    std::sort(tally.values_.begin(), tally.values_.end(), std::greater<>());
    return frequency_classes_in_order(tally.values_);
  }
  std::vector<std::pair<double, std::int32_t>> walk;
  walk.reserve(tally.distinct_);
  for (const FlowTally::Slot& slot : tally.slots_)
    if (slot.bits != FlowTally::empty) walk.emplace_back(std::bit_cast<double>(slot.bits), slot.count);
  tally.slots_ = {};
  std::sort(walk.begin(), walk.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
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
