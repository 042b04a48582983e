#include "analysis/frequency_classes.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>

#include "platform/numbers/real48_store.h"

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

std::vector<FrequencyClass> frequency_classes(std::span<const double> values) {
  std::vector<double> walk(values.begin(), values.end());
  std::sort(walk.begin(), walk.end(), std::greater<>());
  return frequency_classes_in_order(walk);
}
