// How far each fitted Q(D,T) can be trusted: its tests of fit against the
// minima it was fitted to, the L-moment ratio check, its confidence
// interval by a parametric bootstrap (and, for log-Pearson III by moments,
// by the frequency-factor method), and the fits ranked by the PPCC.
// Written up in docs/low_flows.md.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "analysis/low_flow_fits.h"

namespace cp::analysis::low_flow_assessment {

// Fills in the statistics, ratio_distance, bounds, frequency_factor_bounds,
// interval_note and rank of each of `flows` that has a fitted distribution,
// leaving the others as they are. The bootstrap draws settings.interval's
// resamples of minima.size() minima from the fitted distribution (a mixed
// one's zeros with probability p0), fits each by the same method and
// takes the percentile interval of their flows at F = 1 / return_period
// (bootstrap::interval). Requires: `flows` are low_flows::low_flows(minima,
// D, return_period, settings)'s.
void assess(std::vector<low_flows::LowFlow>& flows, std::span<const double> minima, double return_period,
            const low_flows::LowFlowSettings& settings);

// The confidence band of `flow`'s fitted distribution (a mixed one's too)
// at each of `probabilities`: settings.interval's resamples drawn and
// fitted again as assess() does, each resample's flow at every F, and at
// each F the percentile interval of those flows (bootstrap::intervals).
// None without a fitted distribution or when more than half the resamples
// cannot be fitted. Requires: probabilities in (0, 1), `flow` one of
// low_flows::low_flows(minima, ...)'s.
struct Band {
  std::vector<double> lower;
  std::vector<double> upper;
};
std::optional<Band> band(const low_flows::LowFlow& flow, std::span<const double> minima,
                         std::span<const double> probabilities, const low_flows::LowFlowSettings& settings);

}  // namespace cp::analysis::low_flow_assessment
