// The parametric bootstrap of a fitted quantile Q(F): samples as long as the
// annual minima drawn from the fitted distribution by inversion, each refitted,
// and the percentile interval of the refitted Q(F). The uniforms are the same
// on every platform and compiler for one seed (`Uniforms`), so an interval
// differs between them only by their libraries' log, exp and gamma functions;
// the method is written up in docs/low_flows.md.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "analysis/distributions.h"

namespace cp::analysis::bootstrap {

// Uniform numbers in (0, 1) from std::mt19937_64, whose outputs the C++
// standard fixes for a seed: u = k / 2⁵³ for the top 53 bits k of the next
// output, an output with k = 0 passed over. Every u is exact, so one seed
// gives the same u everywhere (std::uniform_real_distribution's algorithm is
// left to each library).
class Uniforms {
 public:
  explicit Uniforms(std::uint64_t seed) : engine_(seed) {}
  double next();

 private:
  std::mt19937_64 engine_;
};

inline constexpr std::uint64_t default_seed = 20260101;

struct Options {
  double confidence = 0.90;  // the interval's level, in (0, 1)
  std::size_t resamples = 1000;
  std::uint64_t seed = default_seed;
};

struct Bounds {
  double lower;
  double upper;
};

// The lower or upper bound of `bounds`, or none without bounds.
inline std::optional<double> lower_of(const std::optional<Bounds>& bounds) {
  return bounds ? std::optional(bounds->lower) : std::nullopt;
}
inline std::optional<double> upper_of(const std::optional<Bounds>& bounds) {
  return bounds ? std::optional(bounds->upper) : std::nullopt;
}

struct Interval {
  std::optional<Bounds> bounds;  // none when more than half the resamples failed
  std::size_t resamples;         // drawn
  std::size_t failed;            // those whose refit gave no Q(F), left out
  std::string reason;            // why there are no bounds; empty with them
};

// A refit: Q(F) refitted to `sample` at `probability` F, or none when the
// fit fails. It may reorder the sample's values (to sort them); the span
// lives only for the call.
using Refit = std::function<std::optional<double>(std::span<double> sample, double probability)>;

// The interval of Q(`probability`) at `options.confidence`: `options.resamples`
// samples of `count` values x = quantile(u), u from Uniforms(options.seed),
// each refitted; a refit that gives none or a value not finite counts as
// failed and is left out. The bounds are the empirical quantiles at
// (1 − c)/2 and (1 + c)/2 of the m refitted values sorted, by the linear rule
// (R's type 7, numpy's default): h = (m − 1) p, x_⌊h⌋ + (h − ⌊h⌋)(x_⌊h⌋+1 − x_⌊h⌋).
// More than half failed: no bounds, and the reason "<failed> de <resamples>
// reamostras não se ajustaram (mais da metade)". One buffer of `count` values
// serves every resample. Requires: count >= 1, resamples >= 1, confidence in
// (0, 1), probability in (0, 1); `quantile` takes (0, 1).
Interval interval(std::size_t count, const std::function<double(double)>& quantile, const Refit& refit,
                  double probability, const Options& options = {});

// A refit at several probabilities: the flows at each of `probabilities`
// written into `flows`, or false when `sample` cannot be fitted.
using RefitAt = std::function<bool(std::span<double> sample, std::span<const double> probabilities,
                                   std::span<double> flows)>;

// The intervals at each of `probabilities`, as interval() gives one, from
// the same resamples: a resample counts as failed when `refit` gives false
// or a flow that is not finite. `bounds` holds one Bounds per probability,
// or none with the reason when more than half failed.
struct Intervals {
  std::vector<Bounds> bounds;
  std::size_t resamples;
  std::size_t failed;
  std::string reason;
};
Intervals intervals(std::size_t count, const std::function<double(double)>& quantile, const RefitAt& refit,
                    std::span<const double> probabilities, const Options& options = {});

// A refit of a distribution: the one fitted to `sample`, or none when the fit
// fails; as Refit, it may reorder the values.
using FittedRefit = std::function<std::optional<distributions::Fitted>(std::span<double> sample)>;

// interval() above with the values drawn by the TabulatedQuantile of
// `fitted` (tabulated_quantile.h) and each resample's Q(F) the
// distributions::quantile of its refit, a refit that is not
// distributions::admissible counting as failed. Requires: admissible(fitted),
// and interval()'s requirements.
Interval interval(std::size_t count, const distributions::Fitted& fitted, const FittedRefit& refit,
                  double probability, const Options& options = {});

// The empirical quantile at p of ascending `sorted` by the linear rule above.
// Requires: sorted not empty, p in [0, 1].
double linear_quantile(std::span<const double> sorted, double p);

}  // namespace cp::analysis::bootstrap
