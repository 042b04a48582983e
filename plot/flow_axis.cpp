/*
 * Turns the flows of a chart into an axis range with its tick spacing. The classes are first
 * reduced to an extent (smallest, largest, smallest above 0), and the signs in that extent decide
 * between the two builders. The logarithmic one rounds its ends outwards to 1-2-5 steps and powers
 * of ten; the linear one pads the range and rounds just the tick distance.
 */
#include "plot/flow_axis.h"

#include <algorithm>
#include <cmath>

namespace cp::plot {
namespace {

constexpr double linear_margin = 0.05;
constexpr double single_value_margin = 0.1;
constexpr double label_steps[] = {1, 2, 5};

// The smallest 1, 2 or 5 times a power of ten at or above `flow` (a hair
// below counts, so that a flow read as 1e38 is not taken past 1e38).
double step_at_or_above(double flow) {
  const double tolerance = 1e-12;
  // Needs a flow above 0, since the search starts from its logarithm. For 130 the decade is 2: 100
  // is too small, 200 is returned.
  int decade = static_cast<int>(std::floor(std::log10(flow)));
  for (;; ++decade)
    for (const double step : label_steps) {
      const double value = step * std::pow(10.0, decade);
      if (value >= flow * (1 - tolerance)) return value;
    }
}

// The 1-2-5 step after `step`.
double next_step(double step) { return step_at_or_above(step * 1.5); }

FlowAxis logarithmic_axis(double smallest, double largest) {
  const int low = static_cast<int>(std::floor(std::log10(smallest) + 1e-12));
  const double min = std::pow(10.0, low);
  double max = step_at_or_above(largest);
  if (max <= min) max = next_step(min);
  const int decades = static_cast<int>(std::ceil(std::log10(max / min) - 1e-12));
  // Rounds up the division: 68 decades give (68 + 9) / 10 = 7, so ticks are a factor of 1e7 apart.
  const int decades_per_tick = std::max(1, (decades + max_log_ticks - 1) / max_log_ticks);
  FlowAxis axis{FlowScale::logarithmic, min, max, std::pow(10.0, decades_per_tick), {}};
  if (decades_per_tick == 1)
    for (double flow = min; flow <= max * (1 + 1e-12); flow = next_step(flow)) axis.labelled_flows.push_back(flow);
  return axis;
}

// The step of 1, 2 or 5 times a power of ten nearest to `rough` by ratio.
double round_step(double rough) {
  // For 22 the power is 10 and the candidates are 10, 20, 50 and 100; 20 is nearest by ratio.
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  double best = power;
  for (const double multiple : {2.0, 5.0, 10.0}) {
    const double step = multiple * power;
    if (std::fabs(std::log(step / rough)) < std::fabs(std::log(best / rough))) best = step;
  }
  return best;
}

FlowAxis linear_axis(double smallest, double largest) {
  double margin = (largest - smallest) * linear_margin;
  if (smallest == largest) margin = smallest == 0.0 ? 1.0 : std::fabs(smallest) * single_value_margin;
  const double min = smallest - margin;
  const double max = largest + margin;
  return {FlowScale::linear, min, max, round_step((max - min) / linear_ticks), {}};
}

}  // namespace

FlowAxis flow_axis(std::span<const analysis::FrequencyClass> classes) {
  if (classes.empty()) return {FlowScale::linear, 0.0, 1.0, round_step(1.0 / linear_ticks), {}};
  FlowExtent extent{static_cast<double>(classes.front().vazao), static_cast<double>(classes.front().vazao), {}};
  for (const analysis::FrequencyClass& item : classes) {
    const auto flow = static_cast<double>(item.vazao);
    extent.smallest = std::min(extent.smallest, flow);
    extent.largest = std::max(extent.largest, flow);
    if (flow > 0.0) extent.smallest_positive = std::min(extent.smallest_positive.value_or(flow), flow);
  }
  return flow_axis_over(extent);
}

FlowAxis flow_axis_over(const FlowExtent& extent) {
  return extent.smallest >= 0.0 && extent.smallest_positive
             ? logarithmic_axis(*extent.smallest_positive, extent.largest)
             : linear_axis(extent.smallest, extent.largest);
}

}  // namespace cp::plot
