// The low-flow indices a dated series' summary gives beside Q(D,T): MAM(D),
// the base-flow index and the trends of the annual D-day minima and of the
// annual means, each empty when it cannot be given (docs/low_flows.md).
#pragma once

#include <optional>

#include "analysis/day_selection.h"
#include "analysis/trend.h"
#include "input/daily_series.h"

namespace cp::analysis::low_flows {

struct LowFlowIndices {
  int duration = 7;                             // the D of the minima
  std::optional<double> mean_annual_minimum;    // MAM(D)
  std::optional<double> base_flow_index;        // base_flow::base_flow's index, over the whole series
  std::optional<trend::Trend> minima_trend;     // of the annual D-day minima
  std::optional<trend::Trend> means_trend;      // of the annual means
};

// The indices of `series` counted by `choices` (the low flows' limit on
// missing days, low_flow_choices) with D = `duration`. Raises minima_years'
// errors (a `duration` outside 1..366) and day_selection::count_days's.
LowFlowIndices low_flow_indices(const input::dated::DailySeries& series, const day_selection::DayChoices& choices,
                                int duration);

}  // namespace cp::analysis::low_flows
