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

namespace cp::plot {

struct CurvePoint {
  double percent;  // of the time the flow is equalled or exceeded
  double flow;
  bool operator==(const CurvePoint&) const = default;
};

// A class the plot draws, by its index in the table, with the exact
// cumulative percent it reaches: 100 x (the counts of this class and all
// before it) / (all counts), the count the reference flows are found by, so
// each reference flow lies on its class's step (the stored facu drifts by
// its rounding). 0 without observations.
struct DrawnClass {
  std::size_t index;
  double cumulative;
  bool operator==(const DrawnClass&) const = default;
};

// The classes to draw, in table order: the first and the last, the first
// class holding each reference flow's value, every class whose cumulative
// percent lies at least one pixel (100 / width_pixels percent) past the
// class kept before it, and the first class of the largest and of the
// smallest flow. A class left out moves the line by less than a pixel.
// Two walks over the classes and no copy of them, so that millions of
// classes are thinned at once. Requires: width_pixels > 0.
std::vector<DrawnClass> thinned_classes(std::span<const analysis::FrequencyClass> classes,
                                        std::span<const analysis::ReferenceFlow> reference_flows, int width_pixels);

// The step line through the drawn classes: for drawn class k after drawn
// class j, the points (cumulative of j, flow of k) and (cumulative of k,
// flow of k); the first step begins at 0 %. The riser from one step to the
// next is the segment between them, at the cumulative percent of the class
// drawn before. Empty when `drawn` is. Requires: `drawn` in table order,
// each index < classes.size().
std::vector<CurvePoint> step_points(std::span<const analysis::FrequencyClass> classes,
                                    std::span<const DrawnClass> drawn);

// The step line of `curve` thinned for a plot `width_pixels` wide.
// Requires: width_pixels > 0.
std::vector<CurvePoint> drawn_step_line(const analysis::FlowDurationCurve& curve, int width_pixels);

}  // namespace cp::plot
