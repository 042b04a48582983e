/*
 * Separates base flow from a daily series by joining low points with straight lines. The series is
 * cut into blocks, each block's minimum is compared with its neighbours' to pick turning points,
 * and base_flow() interpolates between consecutive ones. A missing day empties its block's minimum
 * and also leaves the whole stretch between the surrounding turning points without base flow. The
 * index is then summed over just the days that received a value.
 */
#include "analysis/base_flow.h"

#include <algorithm>

namespace cp::analysis::base_flow {

namespace {

struct TurningPoint {
  std::size_t day;  // index into the series' flows
  double flow;
};

// The index of the smallest flow of the whole block that begins at `first`
// (the first such day), or empty when a day of the block is missing.
std::optional<std::size_t> block_minimum(const std::vector<std::optional<double>>& flows, std::size_t first) {
  // If this day is missing, the loop returns on its first pass, before flows[smallest] is read.
  std::size_t smallest = first;
  for (std::size_t day = first; day < first + block_days; ++day) {
    if (!flows[day]) return std::nullopt;
    if (*flows[day] < *flows[smallest]) smallest = day;
  }
  return smallest;
}

std::vector<TurningPoint> turning_points(const std::vector<std::optional<double>>& flows) {
  std::vector<std::optional<std::size_t>> minima;
  // Days after the last whole block belong to none: 23 flows give blocks at 0, 5, 10 and 15. A
  // block without a minimum still takes its place, so neighbours in `minima` are neighbours in
  // time.
  for (std::size_t first = 0; first + block_days <= flows.size(); first += block_days)
    minima.push_back(block_minimum(flows, first));
  std::vector<TurningPoint> points;
  // The first and last blocks lack a neighbour and cannot turn. Adding 1 on the left, rather than
  // subtracting on the right, keeps the unsigned bound correct when there are no blocks.
  for (std::size_t block = 1; block + 1 < minima.size(); ++block) {
    if (!minima[block - 1] || !minima[block] || !minima[block + 1]) continue;
    const double middle = *flows[*minima[block]];
    // A middle minimum of 10 is scaled to 9, so it turns beside 9.2 and 12 but not beside 8.8.
    if (turning_point_factor * middle <= *flows[*minima[block - 1]] &&
        turning_point_factor * middle <= *flows[*minima[block + 1]])
      points.push_back({*minima[block], middle});
  }
  return points;
}

}  // namespace

BaseFlow base_flow(const input::dated::DailySeries& series) {
  const std::vector<std::optional<double>>& flows = series.flows;
  BaseFlow result;
  result.flows.assign(flows.size(), std::nullopt);
  const std::vector<TurningPoint> points = turning_points(flows);
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const TurningPoint& from = points[i];
    const TurningPoint& to = points[i + 1];
    if (std::any_of(flows.begin() + static_cast<std::ptrdiff_t>(from.day),
                    flows.begin() + static_cast<std::ptrdiff_t>(to.day) + 1,
                    [](const std::optional<double>& flow) { return !flow; }))
      continue;
    for (std::size_t day = from.day; day <= to.day; ++day) {
      // The two points come from different blocks, so the divisor is at least 1.
      const double share = static_cast<double>(day - from.day) / static_cast<double>(to.day - from.day);
      // From 4 on day 10 to 6 on day 20, day 15 gets 5, or its own flow if that is lower, such as
      // 4.5.
      result.flows[day] = std::min(from.flow + share * (to.flow - from.flow), *flows[day]);
    }
  }
  double base_sum = 0;
  double flow_sum = 0;
  bool any = false;
  for (std::size_t day = 0; day < flows.size(); ++day) {
    // Both sums skip the same days, so the index compares like with like.
    if (!result.flows[day]) continue;
    base_sum += *result.flows[day];
    flow_sum += *flows[day];
    any = true;
  }
  if (any && flow_sum > 0) result.index = base_sum / flow_sum;
  return result;
}

}  // namespace cp::analysis::base_flow
