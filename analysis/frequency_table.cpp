/*
 * Streams the flow column in blocks through FrequencyClasses, whose sink appends a record to the
 * output as each class closes.
 */
#include "analysis/frequency_table.h"

#include <span>

namespace cp::analysis {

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
  // The class still open at the end of the walk is appended only here.
  classes.finish();
}

}  // namespace cp::analysis
