/*
 * Evaluates the cumulative probability, quantile and log density of a fitted distribution, given
 * as a tag and three parameters whose meaning depends on the tag. The public functions switch on
 * the tag and hand the parameters to shared Weibull, log-normal, Pearson III and GEV forms; the
 * two-parameter laws are those forms with a bound or shape of zero, and the log-Pearson III is the
 * Pearson III of log10 x. Each cdf and quantile form are inverses, so they must change together.
 * None of them checks the parameters: admissible() is the separate test for that.
 */
#include "analysis/distributions.h"

#include <cmath>
#include <limits>
#include <numbers>

#include <boost/math/distributions/normal.hpp>
#include <boost/math/special_functions/gamma.hpp>

namespace cp::analysis::distributions {

namespace {

// The log of a zero density, returned for a value outside the distribution's support.
constexpr double minus_infinity = -std::numeric_limits<double>::infinity();

// Boost.Math in double throughout, without its default promotion to long
// double: within a few ulps of it, and the gamma quantile 6.7 times faster
// (0.55 µs against 3.7 µs at shape 29), which the bootstrap's 100 000 draws
// of a Pearson III need (bench/bootstrap_bench.cpp).
using in_double = boost::math::policies::policy<boost::math::policies::promote_double<false>>;

// Below this |g| the Pearson III is taken as the normal, whose digits its
// gamma of shape 4/g² would lose.
constexpr double normal_skew = 1e-6;

// erfc keeps the digits of the lower tail: at z = −10 it gives about 7.6e-24, where 1 + erf would
// round to 0.
double normal_cdf(double z) { return 0.5 * std::erfc(-z / std::numbers::sqrt2); }

// `probability` must lie strictly between 0 and 1; at either end the quantile is infinite and
// Boost reports an overflow.
double normal_quantile(double probability) {
  return boost::math::quantile(boost::math::normal_distribution<double, in_double>(), probability);
}

// Of the standard normal: callers subtract the log of the deviation themselves.
double normal_log_density(double z) { return -0.5 * z * z - 0.5 * std::log(2 * std::numbers::pi); }

// The Weibull of minima with lower bound `epsilon`, shape k and scale λ.
double weibull_cdf(double epsilon, double k, double lambda, double x) {
  const double y = (x - epsilon) / lambda;
  // expm1 keeps a tiny probability that 1 − exp would round to 0, as for y^k = 1e-20. At or below
  // the bound the probability is 0.
  return y > 0 ? -std::expm1(-std::pow(y, k)) : 0.0;
}

double weibull_quantile(double epsilon, double k, double lambda, double probability) {
  // Solves 1 − exp(−y^k) = p for y. With ε = 0, k = 2, λ = 10 and p = 0.1: −ln 0.9 = 0.10536, its
  // root 0.3246, so x = 3.246.
  return epsilon + lambda * std::pow(-std::log1p(-probability), 1 / k);
}

// The log-normal of minima above `tau`, ln(X − τ) normal of mean μ and
// deviation σ.
double lognormal_cdf(double tau, double mu, double sigma, double x) {
  return x > tau ? normal_cdf((std::log(x - tau) - mu) / sigma) : 0.0;
}

double lognormal_quantile(double tau, double mu, double sigma, double probability) {
  return tau + std::exp(mu + sigma * normal_quantile(probability));
}

// Pearson type III of mean m, deviation s and skew g: ξ + β G with G a
// gamma of shape α = 4/g² and scale 1, β = s g / 2, ξ = m − α β.
struct Gamma {
  double alpha;
  // Takes the sign of the skew, which makes `xi` a lower bound for a positive skew and an upper
  // one for a negative skew.
  double beta;
  double xi;
};

// Mean 10, deviation 2 and skew 1 give α = 4, β = 1, ξ = 6; skew −1 gives α = 4, β = −1, ξ = 14. A
// skew of 0 would divide by zero, so callers take the normal branch first.
Gamma gamma_of(double mean, double deviation, double skew) {
  const double alpha = 4 / (skew * skew);
  const double beta = deviation * skew / 2;
  return {alpha, beta, mean - alpha * beta};
}

double pearson3_cdf(double mean, double deviation, double skew, double x) {
  if (std::abs(skew) < normal_skew) return normal_cdf((x - mean) / deviation);
  const Gamma g = gamma_of(mean, deviation, skew);
  const double t = (x - g.xi) / g.beta;
  // x is at or past the bound: nothing lies below a lower bound, everything below an upper one.
  if (!(t > 0)) return skew > 0 ? 0.0 : 1.0;
  // With β negative x falls as G rises, so P(X ≤ x) is the upper tail of G. For mean 10, deviation
  // 2, skew −1 and x = 10: t = (10 − 14)/−1 = 4 and gamma_q(4, 4) = 0.433.
  return skew > 0 ? boost::math::gamma_p(g.alpha, t, in_double()) : boost::math::gamma_q(g.alpha, t, in_double());
}

double pearson3_quantile(double mean, double deviation, double skew, double probability) {
  if (std::abs(skew) < normal_skew) return mean + deviation * normal_quantile(probability);
  const Gamma g = gamma_of(mean, deviation, skew);
  // The same swap of tails as in pearson3_cdf(), so that the two stay inverses for a negative
  // skew.
  const double t = skew > 0 ? boost::math::gamma_p_inv(g.alpha, probability, in_double())
                            : boost::math::gamma_q_inv(g.alpha, probability, in_double());
  return g.xi + g.beta * t;
}

// The GEV of minima: w = −ln(1 − F) = (1 + κ y)^(1/κ), y = (x − ξ)/α, or
// e^y for κ = 0; outside 1 + κ y > 0 the cdf is 0 below a lower bound
// (κ > 0) and 1 above an upper one (κ < 0).
double gev_cdf(double xi, double alpha, double kappa, double x) {
  const double y = (x - xi) / alpha;
  if (kappa == 0) return -std::expm1(-std::exp(y));
  const double s = kappa * y;
  if (!(s > -1)) return kappa > 0 ? 0.0 : 1.0;
  // log1p(κy)/κ tends smoothly to y as κ nears 0, so only an exact zero needs the branch above.
  return -std::expm1(-std::exp(std::log1p(s) / kappa));
}

double gev_quantile(double xi, double alpha, double kappa, double probability) {
  const double w = -std::log1p(-probability);
  if (kappa == 0) return xi + alpha * std::log(w);
  // At p = 1 − 1/e, w is 1 and its log 0, so the quantile is ξ whatever κ is; expm1 keeps the
  // digits for a small κ.
  return xi + alpha * std::expm1(kappa * std::log(w)) / kappa;
}

constexpr double ln10 = std::numbers::ln10;

}  // namespace

std::size_t parameter_count(Distribution distribution) {
  switch (distribution) {
    case Distribution::weibull:
    case Distribution::gumbel:
    case Distribution::lognormal: return 2;
    default: return 3;
  }
}

// The names follow the order of the slots in `parameters`, which the other switches read as a, b,
// c. The arrays are static, so the span returned stays valid after the call.
std::span<const char* const> parameter_names(Distribution distribution) {
  static constexpr const char* weibull[] = {"k", "lambda"};
  static constexpr const char* gumbel[] = {"u", "alfa"};
  static constexpr const char* lognormal[] = {"media_ln", "desvio_ln"};
  static constexpr const char* log_pearson3[] = {"media_log10", "desvio_log10", "g"};
  static constexpr const char* gev[] = {"xi", "alfa", "kappa"};
  static constexpr const char* weibull3[] = {"epsilon", "k", "lambda"};
  static constexpr const char* pearson3[] = {"media", "desvio", "g"};
  static constexpr const char* lognormal3[] = {"tau", "media_ln", "desvio_ln"};
  switch (distribution) {
    case Distribution::weibull: return weibull;
    case Distribution::gumbel: return gumbel;
    case Distribution::lognormal: return lognormal;
    case Distribution::log_pearson3: return log_pearson3;
    case Distribution::gev: return gev;
    case Distribution::weibull3: return weibull3;
    case Distribution::pearson3: return pearson3;
    case Distribution::lognormal3: return lognormal3;
  }
  return {};
}

const char* distribution_name(Distribution distribution) {
  switch (distribution) {
    case Distribution::weibull: return "weibull";
    case Distribution::gumbel: return "gumbel";
    case Distribution::lognormal: return "lognormal";
    case Distribution::log_pearson3: return "log-pearson3";
    case Distribution::gev: return "gev";
    case Distribution::weibull3: return "weibull3";
    case Distribution::pearson3: return "pearson3";
    case Distribution::lognormal3: return "lognormal3";
  }
  return "";
}

// The scale or deviation, and a Weibull's shape, must be positive; locations, log means, skews and
// κ may take either sign. Which slot is tested follows parameter_names().
bool admissible(const Fitted& fitted) {
  const auto& [a, b, c] = fitted.parameters;
  // Covers all three slots, so a two-parameter distribution needs a finite value in its third slot
  // too.
  if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c)) return false;
  switch (fitted.distribution) {
    case Distribution::weibull: return a > 0 && b > 0;
    case Distribution::gumbel:
    case Distribution::lognormal:
    case Distribution::log_pearson3:
    case Distribution::gev:
    case Distribution::pearson3: return b > 0;
    case Distribution::weibull3: return b > 0 && c > 0;
    case Distribution::lognormal3: return c > 0;
  }
  return false;
}

double cdf(const Fitted& fitted, double x) {
  const auto& [a, b, c] = fitted.parameters;
  switch (fitted.distribution) {
    case Distribution::weibull: return weibull_cdf(0, a, b, x);
    case Distribution::gumbel: return gev_cdf(a, b, 0, x);
    case Distribution::lognormal: return lognormal_cdf(0, a, b, x);
    // The parameters are those of log10 x, so a value of 0 or less is answered before the
    // logarithm is taken.
    case Distribution::log_pearson3: return x > 0 ? pearson3_cdf(a, b, c, std::log10(x)) : 0.0;
    case Distribution::gev: return gev_cdf(a, b, c, x);
    case Distribution::weibull3: return weibull_cdf(a, b, c, x);
    case Distribution::pearson3: return pearson3_cdf(a, b, c, x);
    case Distribution::lognormal3: return lognormal_cdf(a, b, c, x);
  }
  return 0;
}

double quantile(const Fitted& fitted, double probability) {
  const auto& [a, b, c] = fitted.parameters;
  switch (fitted.distribution) {
    case Distribution::weibull: return weibull_quantile(0, a, b, probability);
    case Distribution::gumbel: return gev_quantile(a, b, 0, probability);
    case Distribution::lognormal: return lognormal_quantile(0, a, b, probability);
    case Distribution::log_pearson3: return std::pow(10.0, pearson3_quantile(a, b, c, probability));
    case Distribution::gev: return gev_quantile(a, b, c, probability);
    case Distribution::weibull3: return weibull_quantile(a, b, c, probability);
    case Distribution::pearson3: return pearson3_quantile(a, b, c, probability);
    case Distribution::lognormal3: return lognormal_quantile(a, b, c, probability);
  }
  return 0;
}

// Works out once the terms that do not depend on x, so repeated calls for one fit pay only for the
// rest. What a slot of constants_ holds differs by distribution, and the helper that reads it must
// agree. The logarithms are finite only for the positive scales that admissible() demands.
LogDensity::LogDensity(const Fitted& fitted) : fitted_(fitted) {
  const auto& [a, b, c] = fitted.parameters;
  switch (fitted.distribution) {
    case Distribution::weibull: constants_[0] = std::log(a / b); break;
    case Distribution::weibull3: constants_[0] = std::log(b / c); break;
    case Distribution::gumbel: constants_[0] = std::log(b); break;
    case Distribution::gev:
      constants_[0] = std::log(b);
      // Infinite for κ = 0, but gev() then returns from its own branch without reading it.
      constants_[1] = 1 / c - 1;
      break;
    case Distribution::lognormal: constants_[0] = std::log(b); break;
    case Distribution::lognormal3: constants_[0] = std::log(c); break;
    case Distribution::pearson3:
    case Distribution::log_pearson3:
      // Must be the same test as in LogDensity::pearson3(): slot 0 holds ln of the deviation on
      // one side of it and ξ on the other.
      if (std::abs(c) < normal_skew) {
        constants_[0] = std::log(b);
      } else {
        const Gamma g = gamma_of(a, b, c);
        // β is negative for a negative skew; the density is divided by its magnitude, hence the
        // absolute value.
        constants_ = {g.xi, g.beta, std::lgamma(g.alpha), std::log(std::abs(g.beta))};
      }
      break;
  }
}

double LogDensity::weibull(double epsilon, double k, double lambda, double x) const {
  const double y = (x - epsilon) / lambda;
  if (!(y > 0)) return minus_infinity;
  // The log of (k/λ) y^(k−1) exp(−y^k), with ln(k/λ) from the constructor.
  return constants_[0] + (k - 1) * std::log(y) - std::pow(y, k);
}

double LogDensity::lognormal(double tau, double mu, double sigma, double x) const {
  if (!(x > tau)) return minus_infinity;
  const double log_y = std::log(x - tau);
  // The − log_y term is the log of the derivative of ln(x − τ), which turns the density of the
  // logarithm into that of x.
  return normal_log_density((log_y - mu) / sigma) - log_y - constants_[0];
}

double LogDensity::pearson3(double mean, double deviation, double skew, double x) const {
  if (std::abs(skew) < normal_skew) return normal_log_density((x - mean) / deviation) - constants_[0];
  const double alpha = 4 / (skew * skew);
  const double t = (x - constants_[0]) / constants_[1];
  if (!(t > 0)) return minus_infinity;
  // The gamma log density at t less ln|β|. For mean 10, deviation 2, skew 1 and x = 10: α = 4, t =
  // 4, so 3 ln 4 − 4 − ln 6 − 0 = −1.633.
  return (alpha - 1) * std::log(t) - t - constants_[2] - constants_[3];
}

double LogDensity::gev(double xi, double alpha, double kappa, double x) const {
  const double y = (x - xi) / alpha;
  // The Gumbel case: w = e^y, and the density w e^(−w)/α has this logarithm.
  if (kappa == 0) return y - std::exp(y) - constants_[0];
  const double s = kappa * y;
  if (!(s > -1)) return minus_infinity;
  const double log_s = std::log1p(s);
  // The log of exp(−w) (1 + κy)^(1/κ − 1)/α, where w = (1 + κy)^(1/κ) is the w of gev_cdf().
  return -std::exp(log_s / kappa) + constants_[1] * log_s - constants_[0];
}

double LogDensity::operator()(double x) const {
  const auto& [a, b, c] = fitted_.parameters;
  switch (fitted_.distribution) {
    case Distribution::weibull: return weibull(0, a, b, x);
    case Distribution::gumbel: return gev(a, b, 0, x);
    case Distribution::lognormal: return lognormal(0, a, b, x);
    case Distribution::log_pearson3:
      // ln(x ln 10) carries the density of log10 x over to x, whose derivative is 1/(x ln 10).
      return x > 0 ? pearson3(a, b, c, std::log10(x)) - std::log(x * ln10) : minus_infinity;
    case Distribution::gev: return gev(a, b, c, x);
    case Distribution::weibull3: return weibull(a, b, c, x);
    case Distribution::pearson3: return pearson3(a, b, c, x);
    case Distribution::lognormal3: return lognormal(a, b, c, x);
  }
  return minus_infinity;
}

// Rebuilds the constants on each call; to evaluate many values under one fit, keep a LogDensity
// instead.
double log_density(const Fitted& fitted, double x) { return LogDensity(fitted)(x); }

}  // namespace cp::analysis::distributions
