#include "analysis/curve_command.h"

namespace curve_command {

bool has_frequency_table(const cp::platform::Table& frequency_table) {
  return frequency_table.active() && frequency_table.read_only();
}

FlowDurationCurve default_curve(const cp::platform::Table& frequency_table, std::optional<std::int64_t> missing_slots) {
  return describe_curve(read_frequency_classes(frequency_table), reference_flows::default_percents, missing_slots);
}

}  // namespace curve_command
