/*
 * Scores how closely a cdf and its quantile follow a sample, and orders several such scores from
 * best to worst. fit_statistics sorts one copy of the sample and hands it to the three statistics,
 * which pair values with ranks and so rely on ascending order. The PPCC comes first, as an
 * undefined one ends the work before the cdf is called. ranking needs only the finished
 * statistics.
 */
#include "analysis/fit_tests.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace cp::analysis::fit_tests {

namespace {

// 2⁻⁵³: 1 − 2⁻⁵³ is the largest double below 1.
constexpr double cdf_floor = std::numeric_limits<double>::epsilon() / 2;

double held_cdf(const Cdf& cdf, double x) { return std::clamp(cdf(x), cdf_floor, 1 - cdf_floor); }

}  // namespace

std::vector<double> filliben_medians(std::size_t n) {
  if (n == 1) return {0.5};
  const double count = static_cast<double>(n);
  std::vector<double> medians(n);
  const double last = std::pow(0.5, 1 / count);
  medians.front() = 1 - last;
  medians.back() = last;
  // Here i is the rank from 1, and the medians mirror each other about 0.5: for n = 4 they are
  // about 0.159, 0.385, 0.615 and 0.841.
  for (std::size_t i = 2; i < n; ++i) medians[i - 1] = (static_cast<double>(i) - 0.3175) / (count + 0.365);
  return medians;
}

double kolmogorov_smirnov(std::span<const double> sorted, const Cdf& cdf) {
  const double n = static_cast<double>(sorted.size());
  double d = 0;
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    const double f = cdf(sorted[i]);
    // The step function jumps from i/n to (i + 1)/n at this value, so the gap is measured on both
    // sides of the jump.
    d = std::max({d, static_cast<double>(i + 1) / n - f, f - static_cast<double>(i) / n});
  }
  return d;
}

double anderson_darling(std::span<const double> sorted, const Cdf& cdf) {
  const std::size_t n = sorted.size();
  std::vector<double> f(n);
  std::transform(sorted.begin(), sorted.end(), f.begin(), [&cdf](double x) { return held_cdf(cdf, x); });
  double sum = 0;
  // With i from 0, the weight 2i + 1 is the formula's 2i − 1, and f[n − 1 − i] is the value of
  // mirrored rank. log1p keeps the digits of a small F that 1 − F would round away.
  for (std::size_t i = 0; i < n; ++i)
    sum += static_cast<double>(2 * i + 1) * (std::log(f[i]) + std::log1p(-f[n - 1 - i]));
  const double count = static_cast<double>(n);
  return -count - sum / count;
}

std::optional<double> ppcc(std::span<const double> sorted, const Quantile& quantile) {
  const std::size_t n = sorted.size();
  if (n < 2) return std::nullopt;
  std::vector<double> q = filliben_medians(n);
  for (double& value : q) {
    value = quantile(value);
    if (!std::isfinite(value)) return std::nullopt;
  }
  const double count = static_cast<double>(n);
  const double mean_x = std::accumulate(sorted.begin(), sorted.end(), 0.0) / count;
  const double mean_q = std::accumulate(q.begin(), q.end(), 0.0) / count;
  double xx = 0;
  double qq = 0;
  double xq = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double dx = sorted[i] - mean_x;
    const double dq = q[i] - mean_q;
    xx += dx * dx;
    qq += dq * dq;
    xq += dx * dq;
  }
  // Negated so that a NaN sum is refused as well as a zero one.
  if (!(xx > 0 && qq > 0)) return std::nullopt;
  // Rounding can carry the ratio just past 1 in magnitude.
  return std::clamp(xq / std::sqrt(xx * qq), -1.0, 1.0);
}

std::optional<FitStatistics> fit_statistics(std::span<const double> sample, const Cdf& cdf, const Quantile& quantile) {
  std::vector<double> sorted(sample.begin(), sample.end());
  std::sort(sorted.begin(), sorted.end());
  const std::optional<double> r = ppcc(sorted, quantile);
  if (!r) return std::nullopt;
  const FitStatistics statistics{kolmogorov_smirnov(sorted, cdf), anderson_darling(sorted, cdf), *r};
  if (!std::isfinite(statistics.kolmogorov_smirnov) || !std::isfinite(statistics.anderson_darling))
    return std::nullopt;
  return statistics;
}

std::optional<FitStatistics> fit_statistics(std::span<const double> sample, const distributions::Fitted& fitted) {
  return fit_statistics(
      sample, [&fitted](double x) { return distributions::cdf(fitted, x); },
      [&fitted](double f) { return distributions::quantile(fitted, f); });
}

std::vector<std::size_t> ranking(std::span<const std::optional<FitStatistics>> statistics) {
  std::vector<std::size_t> left;
  for (std::size_t i = 0; i < statistics.size(); ++i)
    if (statistics[i]) left.push_back(i);
  std::vector<std::size_t> order;
  while (!left.empty()) {
    // The tie is measured from the largest PPCC left, anew each round. A pairwise tolerance in a
    // sort would not be transitive: with gaps of 0.6e-10, the first ties with the second and the
    // second with the third, but not the first with the third.
    double largest = -std::numeric_limits<double>::infinity();
    for (const std::size_t i : left) largest = std::max(largest, statistics[i]->ppcc);
    // `left` is ascending, so the first of equal A² is the smaller index.
    auto best = left.end();
    for (auto it = left.begin(); it != left.end(); ++it)
      if (statistics[*it]->ppcc >= largest - ppcc_tie &&
          (best == left.end() || statistics[*it]->anderson_darling < statistics[*best]->anderson_darling))
        best = it;
    order.push_back(*best);
    // Erasing keeps `left` ascending, which the index tie-break needs.
    left.erase(best);
  }
  return order;
}

}  // namespace cp::analysis::fit_tests
