// The range and the scale of the plot's flow axis, without Qt. A log axis
// cannot show a flow of zero or below, so such a series gets a linear axis;
// every range is finite with its minimum below its maximum, whatever the
// flows (one class, all zeros, 1e-30 to 1e38, none at all).
#pragma once

#include <span>

#include "analysis/frequency_table.h"

namespace plot {

enum class FlowScale { logarithmic, linear };

struct FlowAxis {
  FlowScale scale;
  double min;
  double max;
  // From one labelled tick to the next. Log axis: the ratio, a power of ten
  // chosen so that at most max_log_ticks decades are labelled. Linear axis:
  // the distance, 1, 2 or 5 times a power of ten, the nearest by ratio to
  // the range / linear_ticks (ticks at its multiples, 0 among them).
  double tick_step;
};

inline constexpr int max_log_ticks = 10;
inline constexpr int linear_ticks = 5;

// Log when there are flows and all are above 0: from the power of ten at
// or below the smallest flow to the one at or above the largest, a decade
// wider each way when these are the same. Linear otherwise: the flows'
// range widened by 5% of it each way; for a single flow v, v ± |v|/10, or
// -1 to 1 for zero; 0 to 1 without any flow.
FlowAxis flow_axis(std::span<const FrequencyClass> classes);

// The axis of flows from `smallest` to `largest`, by the same rule, for
// lines that are not a table's classes (a band, several curves).
// Requires: smallest <= largest, both finite.
FlowAxis flow_axis_between(double smallest, double largest);

}  // namespace plot
