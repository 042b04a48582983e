/*
 * Averages the annual minima's flows with equal weight, returning early on none because 0/0 would
 * yield NaN.
 */
#include "analysis/mean_annual_minimum.h"

namespace cp::analysis::low_flows {

std::optional<double> mean_annual_minimum(std::span<const AnnualMinimum> minima) {
  if (minima.empty()) return std::nullopt;
  double sum = 0;
  for (const AnnualMinimum& minimum : minima) sum += minimum.flow;
  return sum / static_cast<double>(minima.size());
}

}  // namespace cp::analysis::low_flows
