/*
 * Recognises a finished frequency table by its being open and read-only, and turns its classes
 * into a curve described at the default percents.
 */
#include "analysis/curve_command.h"

namespace cp::analysis::curve_command {

bool has_frequency_table(const platform::Table& frequency_table) {
  return frequency_table.active() && frequency_table.read_only();
}

FlowDurationCurve default_curve(const platform::Table& frequency_table, std::optional<std::int64_t> missing_slots) {
  return describe_curve(read_frequency_classes(frequency_table), reference_flows::default_percents, missing_slots);
}

}  // namespace cp::analysis::curve_command
