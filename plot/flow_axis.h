// The range, the scale and the labels of the plot's flow axis, without Qt.
// A log axis cannot show a flow of zero or below: a series with flows below
// zero, or none above it, gets a linear axis; one whose only such flows are
// zeros keeps the log axis over its positive flows (the zeros are not drawn
// on it). Every range is finite with its minimum below its maximum,
// whatever the flows (one class, all zeros, 1e-30 to 1e38, none at all).
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "analysis/frequency_table.h"

namespace cp::plot {

enum class FlowScale { logarithmic, linear };

struct FlowAxis {
  FlowScale scale;
  double min;
  double max;
  // From one labelled tick to the next. Log axis: the ratio, a power of ten
  // chosen so that at most max_log_ticks ticks are labelled. Linear axis:
  // the distance, 1, 2 or 5 times a power of ten, the nearest by ratio to
  // the range / linear_ticks (ticks at its multiples, 0 among them).
  double tick_step;
  // A log axis over max_log_ticks decades or fewer may be labelled at 1, 2
  // and 5 times each power of ten: those flows from min to max, increasing
  // (the chart labels the 2s and 5s only where a decade is tall enough for
  // them). Empty otherwise (labelled at the powers of tick_step).
  std::vector<double> labelled_flows;
};

inline constexpr int max_log_ticks = 10;
inline constexpr int linear_ticks = 5;

// The flows a chart draws, as the axis needs them.
struct FlowExtent {
  double smallest;
  double largest;
  std::optional<double> smallest_positive;  // the smallest flow above 0; empty when none is
};

// Log when there is a flow above 0 and none below it: from the power of ten
// at or below the smallest flow above 0 to the 1, 2 or 5 times a power of
// ten at or above the largest (so no decade is empty), one step higher when
// these are the same (a flow of 10 alone: 10 to 20). Linear otherwise: the
// flows' range widened by 5% of it each way; for a single flow v, v ±
// |v|/10, or -1 to 1 for zero; 0 to 1 without any flow.
FlowAxis flow_axis(std::span<const analysis::FrequencyClass> classes);

// The axis over `extent`, by the same rule, for lines that are not a
// table's classes (a band, several curves). Requires: smallest <=
// smallest_positive <= largest, all finite; smallest_positive empty only
// when largest <= 0.
FlowAxis flow_axis_over(const FlowExtent& extent);

}  // namespace cp::plot
