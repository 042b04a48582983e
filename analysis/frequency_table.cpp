/*
 * Turns an ordered walk over flows into classes while holding only the class being filled. A value
 * with the same bits as the last one just raises the count; another is rounded and compared, and
 * either joins or closes the class. Closed classes leave through the sink, which here appends a
 * record to the output table. finish() must follow the last value, or the last class is never
 * handed out.
 */
#include "analysis/frequency_table.h"

#include <bit>
#include <cmath>

#include "platform/numbers/real48_store.h"

namespace {
constexpr long double same_class_tolerance = 1e-12L;
}

FrequencyClasses::FrequencyClasses(std::int32_t observations, Sink sink)
    : n_(observations), sink_(std::move(sink)) {}

void FrequencyClasses::add_other(double value) {
  // Rounded before any member changes, so a value that raises leaves the class in progress intact.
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
  // Widened first: from 21,474,837 observations in a class the product no longer fits 32 bits.
  const std::int64_t hundred_times_count = static_cast<std::int64_t>(count_) * 100;
  const long double relative =
      platform::store_real48(static_cast<long double>(hundred_times_count) / n_);
  cumulative_ = platform::store_real48(cumulative_ + relative);
  sink_({previous_, count_, relative, cumulative_});
}

void build_frequency_table(platform::Table& observations, platform::Table& frequency_table) {
  observations.first();
  const std::int32_t n = observations.record_count();
  const int vazao = observations.field_index("Vazao");
  FrequencyClasses classes(n, [&frequency_table](const FrequencyClass& c) {
    frequency_table.append_record({static_cast<double>(c.vazao), c.nobs, static_cast<double>(c.frel),
                                   static_cast<double>(c.facu)});
  });
  observations.walk_blocks_to_end(
      vazao, [&classes](std::span<const double> values, std::size_t& taken) { classes.add(values, taken); });
  classes.finish();
}
