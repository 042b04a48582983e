// The base flow of a daily series by the smoothed minima of the UK
// Institute of Hydrology (blocks of 5 days, turning point factor 0.9), and
// its base-flow index. The method, and what a missing day does to it, are
// written up in docs/low_flows.md; the result owns its values.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "input/daily_series.h"

namespace cp::analysis::base_flow {

inline constexpr std::size_t block_days = 5;      // the blocks' length, from the series' first day
inline constexpr double turning_point_factor = 0.9;

struct BaseFlow {
  // One per day of the series' flows: empty on a missing day, before the
  // first turning point, after the last, and between two turning points
  // with a missing day between them.
  std::vector<std::optional<double>> flows;
  // The sum of the base flows over the sum of the flows, over the days with
  // a base flow; empty when there is none or those flows sum to zero.
  std::optional<double> index;
};

// The base flow of every day of `series` (every day the series covers,
// whatever period and months are chosen: the method needs the days in a
// row). The blocks are the whole 5-day blocks from the first day; a block
// with a missing day has no minimum. A block's minimum is a turning point
// when 0.9 times it is at most the minima of both blocks beside it (which
// must have one). The base flow is interpolated linearly between the days
// of consecutive turning points and is at most the day's flow. Raises
// nothing.
BaseFlow base_flow(const input::dated::DailySeries& series);

}  // namespace cp::analysis::base_flow
