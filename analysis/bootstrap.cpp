#include "analysis/bootstrap.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/tabulated_quantile.h"

namespace cp::analysis::bootstrap {

double Uniforms::next() {
  constexpr double step = 0x1p-53;
  for (;;) {
    const std::uint64_t k = engine_() >> 11;
    if (k != 0) return static_cast<double>(k) * step;
  }
}

double linear_quantile(std::span<const double> sorted, double p) {
  const double h = static_cast<double>(sorted.size() - 1) * p;
  const std::size_t below = std::min(static_cast<std::size_t>(h), sorted.size() - 1);
  if (below + 1 == sorted.size()) return sorted[below];
  return sorted[below] + (h - static_cast<double>(below)) * (sorted[below + 1] - sorted[below]);
}

Interval interval(std::size_t count, const std::function<double(double)>& quantile, const Refit& refit,
                  double probability, const Options& options) {
  Uniforms uniforms(options.seed);
  std::vector<double> sample(count);
  std::vector<double> refitted;
  refitted.reserve(options.resamples);
  for (std::size_t r = 0; r < options.resamples; ++r) {
    for (double& value : sample) value = quantile(uniforms.next());
    const std::optional<double> q = refit(sample, probability);
    if (q && std::isfinite(*q)) refitted.push_back(*q);
  }
  const std::size_t failed = options.resamples - refitted.size();
  if (2 * failed > options.resamples)
    return {std::nullopt, options.resamples, failed,
            std::to_string(failed) + " de " + std::to_string(options.resamples) +
                " reamostras não se ajustaram (mais da metade)"};
  std::sort(refitted.begin(), refitted.end());
  return {Bounds{linear_quantile(refitted, (1 - options.confidence) / 2),
                 linear_quantile(refitted, (1 + options.confidence) / 2)},
          options.resamples, failed, {}};
}

Interval interval(std::size_t count, const distributions::Fitted& fitted, const FittedRefit& refit,
                  double probability, const Options& options) {
  const TabulatedQuantile quantile(fitted);
  return interval(
      count, [&quantile](double u) { return quantile(u); },
      [&refit](std::span<double> sample, double f) -> std::optional<double> {
        const std::optional<distributions::Fitted> refitted = refit(sample);
        if (!refitted || !distributions::admissible(*refitted)) return std::nullopt;
        return distributions::quantile(*refitted, f);
      },
      probability, options);
}

}  // namespace cp::analysis::bootstrap
