// The distributions fitted to annual minima, each by its parameters in the
// order and sense the outputs name them ("k=2.1 lambda=13.4"): the
// non-exceedance probability, the quantile and the log-density, whatever
// method fitted them. Written up in docs/low_flows.md.
#pragma once

#include <array>
#include <cstddef>
#include <span>

namespace cp::analysis::distributions {

// Every one is a distribution of minima:
//  weibull      {k, lambda}                   F(x) = 1 − exp(−(x/λ)^k), x > 0
//  gumbel       {u, alfa}                     F(x) = 1 − exp(−exp((x − u)/α))
//  lognormal    {media_ln, desvio_ln}         ln X normal
//  log_pearson3 {media_log10, desvio_log10, g}  log10 X Pearson type III
//  gev          {xi, alfa, kappa}             x(F) = ξ + α((−ln(1 − F))^κ − 1)/κ;
//               κ = 0 is the Gumbel; κ > 0 has the lower bound ξ − α/κ, κ < 0 the upper one
//  weibull3     {epsilon, k, lambda}          F(x) = 1 − exp(−((x − ε)/λ)^k), x > ε
//  pearson3     {media, desvio, g}            of that mean, deviation and skew: a gamma
//               for g > 0 (lower bound), the normal for g = 0, the mirrored gamma for g < 0
//  lognormal3   {tau, media_ln, desvio_ln}    ln(X − τ) normal
enum class Distribution { weibull, gumbel, lognormal, log_pearson3, gev, weibull3, pearson3, lognormal3 };

inline constexpr std::array<Distribution, 8> all = {
    Distribution::weibull, Distribution::gumbel,   Distribution::lognormal, Distribution::log_pearson3,
    Distribution::gev,     Distribution::weibull3, Distribution::pearson3,  Distribution::lognormal3};

// A distribution and its parameters in the order above; the unused
// trailing ones are 0.
struct Fitted {
  Distribution distribution;
  std::array<double, 3> parameters;
};

// Two or three.
std::size_t parameter_count(Distribution distribution);

// The parameters' names above ("k", "lambda"), parameter_count of them.
std::span<const char* const> parameter_names(Distribution distribution);

// "weibull", "gumbel", "lognormal", "log-pearson3", "gev", "weibull3",
// "pearson3", "lognormal3".
const char* distribution_name(Distribution distribution);

// Whether the parameters make a distribution: every scale and deviation
// positive and finite, every parameter finite, the Weibull shapes positive.
bool admissible(const Fitted& fitted);

// Each of these requires admissible(fitted).
// The probability of a minimum at most x: 0 below the support, 1 above.
double cdf(const Fitted& fitted, double x);

// The x whose cdf is `probability`; requires 0 < probability < 1.
double quantile(const Fitted& fitted, double probability);

// The logarithm of the density at x; −∞ outside the support.
double log_density(const Fitted& fitted, double x);

// log_density of one fit at many x: the terms that depend only on the
// parameters (ln Γ(α), the logarithms of the scales) taken once, each value
// the same as log_density's to the bit. Requires admissible(fitted).
class LogDensity {
 public:
  explicit LogDensity(const Fitted& fitted);
  double operator()(double x) const;

 private:
  double weibull(double epsilon, double k, double lambda, double x) const;
  double lognormal(double tau, double mu, double sigma, double x) const;
  double pearson3(double mean, double deviation, double skew, double x) const;
  double gev(double xi, double alpha, double kappa, double x) const;

  Fitted fitted_;
  std::array<double, 4> constants_ = {};
};

}  // namespace cp::analysis::distributions
