// MAM(D): the mean of the annual D-day minima (annual_minima.h), the
// low-flow index beside Q(D,T). Written up in docs/low_flows.md.
#pragma once

#include <optional>
#include <span>

#include "analysis/annual_minima.h"

namespace cp::analysis::low_flows {

// The mean of the minima's flows; empty when there is none. Raises nothing.
std::optional<double> mean_annual_minimum(std::span<const AnnualMinimum> minima);

}  // namespace cp::analysis::low_flows
