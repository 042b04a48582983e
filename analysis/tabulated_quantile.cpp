/*
 * Samples the quantile and its slope at evenly spaced probabilities once, then answers calls by
 * interpolating between neighbouring samples. An empty table is the sign that the exact quantile
 * must be used throughout.
 */
#include "analysis/tabulated_quantile.h"

#include <algorithm>
#include <cmath>

namespace cp::analysis::bootstrap {

namespace {

// (1 - 0.04) / 4096 = 0.000234375.
constexpr double step = (1 - 2 * TabulatedQuantile::first_tabulated) / TabulatedQuantile::intervals;

}  // namespace

TabulatedQuantile::TabulatedQuantile(const distributions::Fitted& fitted) : fitted_(fitted) {
  const distributions::LogDensity log_density(fitted);
  values_.resize(intervals + 1);
  slopes_.resize(intervals + 1);
  for (std::size_t i = 0; i <= intervals; ++i) {
    const double x = distributions::quantile(fitted, first_tabulated + static_cast<double>(i) * step);
    // The factor step turns the slope per unit of F into the slope per interval, which the
    // interpolation in t needs.
    const double slope = std::exp(-log_density(x)) * step;
    if (!std::isfinite(x) || !std::isfinite(slope)) {
      values_.clear();
      slopes_.clear();
      return;
    }
    values_[i] = x;
    slopes_[i] = slope;
  }
}

double TabulatedQuantile::operator()(double probability) const {
  if (values_.empty() || probability < first_tabulated || probability > 1 - first_tabulated)
    return distributions::quantile(fitted_, probability);
  const double position = (probability - first_tabulated) / step;
  // At F = 0.98 the position is about 4096; the limit gives i = 4095 and t = 1, so that i + 1
  // stays inside the table.
  const std::size_t i = std::min(static_cast<std::size_t>(position), intervals - 1);
  const double t = position - static_cast<double>(i);
  const double t2 = t * t;
  const double t3 = t2 * t;
  return (2 * t3 - 3 * t2 + 1) * values_[i] + (t3 - 2 * t2 + t) * slopes_[i] + (3 * t2 - 2 * t3) * values_[i + 1] +
         (t3 - t2) * slopes_[i + 1];
}

}  // namespace cp::analysis::bootstrap
