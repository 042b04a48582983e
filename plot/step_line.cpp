#include "plot/step_line.h"

#include <algorithm>
#include <cstdint>

namespace plot {

std::vector<double> cumulative_percents(std::span<const FrequencyClass> classes) {
  std::int64_t total = 0;
  for (const FrequencyClass& c : classes) total += c.nobs;
  std::vector<double> cumulative(classes.size(), 0.0);
  if (total <= 0) return cumulative;
  std::int64_t running = 0;
  for (std::size_t i = 0; i < classes.size(); ++i) {
    running += classes[i].nobs;
    cumulative[i] =
        static_cast<double>(static_cast<long double>(running) * 100.0L / static_cast<long double>(total));
  }
  return cumulative;
}

namespace {

// The classes every plot keeps, whatever their spacing.
std::vector<bool> extreme_classes(std::span<const FrequencyClass> classes,
                                  std::span<const ReferenceFlow> reference_flows) {
  std::vector<bool> extreme(classes.size(), false);
  if (classes.empty()) return extreme;
  extreme.front() = extreme.back() = true;
  const auto by_flow = [](const FrequencyClass& a, const FrequencyClass& b) { return a.vazao < b.vazao; };
  extreme[std::max_element(classes.begin(), classes.end(), by_flow) - classes.begin()] = true;
  extreme[std::min_element(classes.begin(), classes.end(), by_flow) - classes.begin()] = true;
  for (const ReferenceFlow& reference : reference_flows) {
    if (!reference.vazao) continue;
    const auto holder = std::find_if(classes.begin(), classes.end(),
                                     [&](const FrequencyClass& c) { return c.vazao == *reference.vazao; });
    if (holder != classes.end()) extreme[holder - classes.begin()] = true;
  }
  return extreme;
}

}  // namespace

std::vector<std::size_t> thinned_classes(std::span<const FrequencyClass> classes,
                                         std::span<const double> cumulative,
                                         std::span<const ReferenceFlow> reference_flows, int width_pixels) {
  const std::vector<bool> extreme = extreme_classes(classes, reference_flows);
  const double pixel = 100.0 / width_pixels;
  std::vector<std::size_t> kept;
  double last_kept = 0.0;
  for (std::size_t i = 0; i < classes.size(); ++i) {
    if (extreme[i] || cumulative[i] - last_kept >= pixel) {
      kept.push_back(i);
      last_kept = cumulative[i];
    }
  }
  return kept;
}

std::vector<CurvePoint> step_points(std::span<const FrequencyClass> classes,
                                    std::span<const double> cumulative, std::span<const std::size_t> kept) {
  std::vector<CurvePoint> points;
  points.reserve(2 * kept.size());
  double step_start = 0.0;
  for (const std::size_t k : kept) {
    const auto flow = static_cast<double>(classes[k].vazao);
    points.push_back({step_start, flow});
    points.push_back({cumulative[k], flow});
    step_start = cumulative[k];
  }
  return points;
}

std::vector<CurvePoint> drawn_step_line(const FlowDurationCurve& curve, int width_pixels) {
  const std::vector<double> cumulative = cumulative_percents(curve.classes);
  const std::vector<std::size_t> kept =
      thinned_classes(curve.classes, cumulative, curve.reference_flows, width_pixels);
  return step_points(curve.classes, cumulative, kept);
}

}  // namespace plot
