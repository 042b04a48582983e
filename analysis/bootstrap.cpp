/*
 * Estimates how uncertain a fitted quantile is by drawing synthetic samples, refitting each and
 * taking percentiles of the results. intervals() does the work for several probabilities at once;
 * the interval() taking a generic refit calls it with a single probability, and the one taking a
 * fitted distribution adapts that distribution to the generic form. One Uniforms generator, seeded
 * once per call, supplies every draw, so the order of the draws determines the result.
 */
#include "analysis/bootstrap.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/tabulated_quantile.h"

namespace cp::analysis::bootstrap {

double Uniforms::next() {
  constexpr double step = 0x1p-53;
  for (;;) {
    // The largest k, 2⁵³ - 1, gives 1 - 2⁻⁵³, so u reaches neither 0 nor 1, where a quantile may
    // be infinite.
    const std::uint64_t k = engine_() >> 11;
    if (k != 0) return static_cast<double>(k) * step;
  }
}

double linear_quantile(std::span<const double> sorted, double p) {
  // For 1000 values and p = 0.05, h = 49.95, so the result lies 95 % of the way from sorted[49] to
  // sorted[50].
  const double h = static_cast<double>(sorted.size() - 1) * p;
  const std::size_t below = std::min(static_cast<std::size_t>(h), sorted.size() - 1);
  if (below + 1 == sorted.size()) return sorted[below];
  return sorted[below] + (h - static_cast<double>(below)) * (sorted[below + 1] - sorted[below]);
}

Intervals intervals(std::size_t count, const std::function<double(double)>& quantile, const RefitAt& refit,
                    std::span<const double> probabilities, const Options& options) {
  Uniforms uniforms(options.seed);
  std::vector<double> sample(count);
  // Shared by all resamples: a refit that returns true must have set every entry, or a flow left
  // by an earlier resample would be counted again.
  std::vector<double> flows(probabilities.size());
  // refitted[i]: the resamples' flows at probabilities[i].
  std::vector<std::vector<double>> refitted(probabilities.size());
  for (std::vector<double>& at : refitted) at.reserve(options.resamples);
  std::size_t failed = 0;
  for (std::size_t r = 0; r < options.resamples; ++r) {
    // The whole sample is drawn before the refit, so a failed fit does not shift the numbers later
    // resamples receive.
    for (double& value : sample) value = quantile(uniforms.next());
    // One flow that is not finite discards the resample at every probability, which keeps all the
    // lists in `refitted` the same length.
    if (!refit(sample, probabilities, flows) ||
        !std::all_of(flows.begin(), flows.end(), [](double flow) { return std::isfinite(flow); })) {
      ++failed;
      continue;
    }
    for (std::size_t i = 0; i < flows.size(); ++i) refitted[i].push_back(flows[i]);
  }
  // Doubling avoids halving an odd count: of 1000 resamples, 500 failures still give bounds and
  // 501 do not. Passing this test also leaves at least one value for linear_quantile().
  if (2 * failed > options.resamples)
    return {{}, options.resamples, failed,
            std::to_string(failed) + " de " + std::to_string(options.resamples) +
                " reamostras não se ajustaram (mais da metade)"};
  Intervals answer{{}, options.resamples, failed, {}};
  for (std::vector<double>& at : refitted) {
    std::sort(at.begin(), at.end());
    // A confidence of 0.90 takes the quantiles at 0.05 and 0.95.
    answer.bounds.push_back(
        {linear_quantile(at, (1 - options.confidence) / 2), linear_quantile(at, (1 + options.confidence) / 2)});
  }
  return answer;
}

Interval interval(std::size_t count, const std::function<double(double)>& quantile, const Refit& refit,
                  double probability, const Options& options) {
  const Intervals answer = intervals(
      count, quantile,
      [&refit](std::span<double> sample, std::span<const double> probabilities, std::span<double> flows) {
        const std::optional<double> flow = refit(sample, probabilities[0]);
        if (flow) flows[0] = *flow;
        return flow.has_value();
      },
      std::span(&probability, 1), options);
  if (answer.bounds.empty()) return {std::nullopt, answer.resamples, answer.failed, answer.reason};
  return {answer.bounds.front(), answer.resamples, answer.failed, {}};
}

Interval interval(std::size_t count, const distributions::Fitted& fitted, const FittedRefit& refit,
                  double probability, const Options& options) {
  // Built once and used for every draw; the lambda holds it by reference, which is valid because
  // interval() finishes before it goes out of scope.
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
