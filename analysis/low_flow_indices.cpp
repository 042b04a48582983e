/*
 * Gathers the low-flow indices of one daily series. The annual minima are computed once and feed
 * both their mean and their trend, while the base-flow index takes the whole series and is not
 * affected by the choices.
 */
#include "analysis/low_flow_indices.h"

#include <vector>

#include "analysis/annual_minima.h"
#include "analysis/base_flow.h"
#include "analysis/mean_annual_minimum.h"

namespace cp::analysis::low_flows {

LowFlowIndices low_flow_indices(const input::dated::DailySeries& series, const day_selection::DayChoices& choices,
                                int duration) {
  const std::vector<AnnualMinimum> minima = annual_minima(series, choices, duration);
  std::vector<trend::YearValue> minima_values;
  minima_values.reserve(minima.size());
  // The trend works on year and value pairs, so each minimum is keyed by its start year.
  for (const AnnualMinimum& minimum : minima) minima_values.push_back({minimum.start_year, minimum.flow});
  return {.duration = duration,
          .mean_annual_minimum = mean_annual_minimum(minima),
          .base_flow_index = base_flow::base_flow(series).index,
          .minima_trend = trend::trend(minima_values),
          .means_trend = trend::trend(trend::annual_means(series, choices))};
}

}  // namespace cp::analysis::low_flows
