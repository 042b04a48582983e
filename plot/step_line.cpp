/*
 * Turns a table of flow classes into the points of a stepped line. One pass sums the counts, a
 * second adds them up class by class and picks the classes to keep, and each picked class becomes
 * two points. The functions share no state; the cumulative percent worked out while picking is
 * what places each step.
 */
#include "plot/step_line.h"

#include <algorithm>
#include <cstdint>

namespace cp::plot {
namespace {

std::int64_t total_count(std::span<const analysis::FrequencyClass> classes) {
  std::int64_t total = 0;
  for (const analysis::FrequencyClass& c : classes) total += c.nobs;
  return total;
}

// Adds `extra` to the drawn classes in table order, unless it is there.
void add_drawn(std::vector<DrawnClass>& drawn, const DrawnClass& extra) {
  // The search needs `drawn` sorted by index: the main loop pushes rising indexes, and inserting
  // here keeps that order for the next call.
  const auto place = std::lower_bound(drawn.begin(), drawn.end(), extra.index,
                                      [](const DrawnClass& c, std::size_t index) { return c.index < index; });
  if (place == drawn.end() || place->index != extra.index) drawn.insert(place, extra);
}

}  // namespace

std::vector<DrawnClass> thinned_classes(std::span<const analysis::FrequencyClass> classes,
                                        std::span<const analysis::ReferenceFlow> reference_flows, int width_pixels) {
  std::vector<DrawnClass> drawn;
  if (classes.empty()) return drawn;
  const std::int64_t total = total_count(classes);
  std::vector<long double> unmatched;
  for (const analysis::ReferenceFlow& reference : reference_flows)
    if (reference.vazao) unmatched.push_back(*reference.vazao);

  const double pixel = 100.0 / width_pixels;
  const std::size_t last = classes.size() - 1;
  DrawnClass largest{0, 0.0};
  DrawnClass smallest{0, 0.0};
  std::int64_t running = 0;
  double last_drawn = 0.0;
  for (std::size_t i = 0; i <= last; ++i) {
    const analysis::FrequencyClass& c = classes[i];
    running += c.nobs;
    const double cumulative =
        total > 0 ? static_cast<double>(static_cast<long double>(running) * 100.0L / total) : 0.0;
    // The distance is taken from the last class kept, so small steps add up: at 200 pixels (0.5 %
    // each), 0.2, 0.4, 0.6 and 0.8 % keep the first and the fourth.
    bool keep = i == 0 || i == last || cumulative - last_drawn >= pixel;
    // Erasing drops all equal values at once, so only the first class of a flow matches it.
    if (!unmatched.empty() && std::erase(unmatched, c.vazao) > 0) keep = true;
    if (keep) {
      drawn.push_back({i, cumulative});
      last_drawn = cumulative;
    }
    if (i == 0 || c.vazao > classes[largest.index].vazao) largest = {i, cumulative};
    if (i == 0 || c.vazao < classes[smallest.index].vazao) smallest = {i, cumulative};
  }
  add_drawn(drawn, largest);
  add_drawn(drawn, smallest);
  return drawn;
}

std::vector<CurvePoint> step_points(std::span<const analysis::FrequencyClass> classes,
                                    std::span<const DrawnClass> drawn) {
  std::vector<CurvePoint> points;
  points.reserve(2 * drawn.size());
  double step_start = 0.0;
  for (const DrawnClass& d : drawn) {
    const auto flow = static_cast<double>(classes[d.index].vazao);
    // Flow 9 up to 25 % and flow 4 up to 100 % give (0, 9), (25, 9), (25, 4), (100, 4).
    points.push_back({step_start, flow});
    points.push_back({d.cumulative, flow});
    step_start = d.cumulative;
  }
  return points;
}

std::vector<CurvePoint> drawn_step_line(const analysis::FlowDurationCurve& curve, int width_pixels) {
  return step_points(curve.classes, thinned_classes(curve.classes, curve.reference_flows, width_pixels));
}

}  // namespace cp::plot
