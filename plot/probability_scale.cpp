/*
 * Places percents at normal quantiles, cuts lines to a percent range and widens the thinning width
 * to match the scale's stretched ends. Clipping walks the segments in order and relies on
 * non-decreasing percents.
 */
#include "plot/probability_scale.h"

#include <boost/math/distributions/normal.hpp>
#include <cmath>

namespace cp::plot {

double probability_position(double percent) {
  return boost::math::quantile(boost::math::normal_distribution<double>(), percent / 100.0);
}

std::vector<CurvePoint> clipped_to_percents(std::span<const CurvePoint> points, double low, double high) {
  std::vector<CurvePoint> kept;
  const auto keep = [&](const CurvePoint& point) {
    // Neighbouring segments share a point, which is stored once.
    if (kept.empty() || kept.back() != point) kept.push_back(point);
  };
  const auto inside = [&](const CurvePoint& point) { return point.percent >= low && point.percent <= high; };
  // A lone point forms no segment, so the loop would miss it.
  if (points.size() == 1 && inside(points[0])) keep(points[0]);
  for (std::size_t i = 1; i < points.size(); ++i) {
    const CurvePoint& a = points[i - 1];
    const CurvePoint& b = points[i];
    // A vertical step is kept whole or dropped; interpolating it would divide by zero.
    if (a.percent == b.percent) {
      if (inside(a)) {
        keep(a);
        keep(b);
      }
      continue;
    }
    const auto at = [&](double percent) {
      const double t = (percent - a.percent) / (b.percent - a.percent);
      return CurvePoint{percent, a.flow + t * (b.flow - a.flow)};
    };
    const double from = std::max(a.percent, low);
    const double to = std::min(b.percent, high);
    // A segment that only touches an end has from == to and still leaves its point there.
    if (from > to) continue;
    keep(from == a.percent ? a : at(from));
    keep(to == b.percent ? b : at(to));
  }
  return kept;
}

int probability_thinning_width(int drawn_width) {
  const boost::math::normal_distribution<double> normal;
  const double end = probability_position(probability_high_percent);
  // Percents per pixel at the axis's ends, where they are fewest, against
  // the 100 / drawn_width of the linear axis.
  const double ratio = boost::math::pdf(normal, end) * 2 * end;
  // The ratio is about 0.0745, so 1000 drawn pixels are thinned as for roughly 13,400; rounding up
  // errs towards keeping more classes.
  return static_cast<int>(std::ceil(drawn_width / ratio));
}

}  // namespace cp::plot
