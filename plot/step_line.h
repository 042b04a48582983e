// The flow-duration curve as the line a plot draws, without Qt: each class
// is a horizontal step at its flow, from the cumulative percent of the
// classes before it to its own; and the thinning that draws a curve of
// millions of classes from about one class per pixel without losing its shape.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "analysis/frequency_table.h"
#include "analysis/reference_flows.h"

namespace plot {

struct CurvePoint {
  double percent;  // of the time the flow is equalled or exceeded
  double flow;
  bool operator==(const CurvePoint&) const = default;
};

// The exact cumulative percent of each class, in table order: 100 x (the
// counts of this class and all before it) / (all counts), the count the
// reference flows are found by, so each reference flow lies on its class's
// step (the stored facu drifts by its rounding). All 0 without observations.
std::vector<double> cumulative_percents(std::span<const FrequencyClass> classes);

// The classes to draw, in increasing order: the first and the last, the
// first class of the largest and of the smallest flow, the first class
// holding each reference flow's value, and every class whose cumulative
// percent lies at least one pixel (100 / width_pixels percent) past the
// class kept before it. The classes left out each move the line by less
// than a pixel. Requires: `cumulative` is cumulative_percents(classes);
// width_pixels > 0.
std::vector<std::size_t> thinned_classes(std::span<const FrequencyClass> classes,
                                         std::span<const double> cumulative,
                                         std::span<const ReferenceFlow> reference_flows, int width_pixels);

// The step line through the kept classes: for kept class k after kept class
// j, the points (cumulative[j], flow of k) and (cumulative[k], flow of k);
// the first step begins at 0 %. The riser from one step to the next is the
// segment between them, at the cumulative percent of the class kept before.
// Empty when `kept` is. Requires: `kept` increasing, each < classes.size().
std::vector<CurvePoint> step_points(std::span<const FrequencyClass> classes,
                                    std::span<const double> cumulative, std::span<const std::size_t> kept);

// The step line of `curve` thinned for a plot `width_pixels` wide.
// Requires: width_pixels > 0.
std::vector<CurvePoint> drawn_step_line(const FlowDurationCurve& curve, int width_pixels);

}  // namespace plot
