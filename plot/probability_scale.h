// The normal-probability axis of the percentage of time, without Qt: a
// percent p is placed at x = Φ⁻¹(p / 100), Φ the standard normal
// distribution, so that a log-normal series draws a straight line. 0 % and
// 100 % lie at infinity, so the axis shows 0.5 % to 99.5 % only and a line
// is cut at these ends; what lies beyond is not drawn.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "plot/step_line.h"

namespace cp::plot {

inline constexpr double probability_low_percent = 0.5;
inline constexpr double probability_high_percent = 99.5;
// The percents labelled on the axis.
inline constexpr std::array<double, 9> probability_ticks = {1, 5, 10, 20, 50, 80, 90, 95, 99};

// Φ⁻¹(percent / 100), by Boost.Math's normal quantile.
// Requires: 0 < percent < 100.
double probability_position(double percent);

// The part of the line through `points` with percents inside [low, high]:
// a segment crossing an end is cut there (its flow interpolated linearly in
// the percent), a segment wholly outside is left out. Empty when no part
// lies inside. Requires: percents non-decreasing along the line, low < high.
std::vector<CurvePoint> clipped_to_percents(std::span<const CurvePoint> points, double low, double high);

// The width to thin a step line for (see thinned_classes) so that on a
// probability axis `drawn_width` pixels wide no class left out moves the
// line by a pixel: near the axis's ends a pixel spans far fewer percents
// than on the linear axis. Requires: drawn_width > 0.
int probability_thinning_width(int drawn_width);

}  // namespace cp::plot
