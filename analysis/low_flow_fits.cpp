#include "analysis/low_flow_fits.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <numbers>
#include <numeric>

#include <boost/math/distributions/gamma.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <boost/math/tools/roots.hpp>

#include "analysis/l_moment_fits.h"
#include "analysis/maximum_likelihood_fits.h"
#include "common/number_text.h"
#include "platform/errors.h"

namespace cp::analysis::low_flows {

namespace {

constexpr double euler_gamma = 0.5772156649;

using common::number_text;

struct Moments {
  double mean;
  double deviation;  // with n - 1
};

Moments moments_of(std::span<const double> values) {
  const double n = static_cast<double>(values.size());
  const double mean = std::accumulate(values.begin(), values.end(), 0.0) / n;
  double squares = 0;
  for (const double value : values) squares += (value - mean) * (value - mean);
  // Needs two values or more, since n - 1 divides; the ten that low_flow() requires ensure it.
  return {mean, std::sqrt(squares / (n - 1))};
}

// g = n Σ(y - ȳ)³ / ((n - 1)(n - 2) s³).
double skew_of(std::span<const double> values, const Moments& moments) {
  const double n = static_cast<double>(values.size());
  double cubes = 0;
  for (const double value : values) cubes += std::pow(value - moments.mean, 3);
  // Needs at least three values and a deviation other than zero, as both n - 2 and s³ divide.
  return n * cubes / ((n - 1) * (n - 2) * std::pow(moments.deviation, 3));
}

LowFlow none(Method method, std::string reason) { return {method, std::nullopt, std::move(reason)}; }

LowFlow found(Method method, double flow, std::string parameters) {
  // An overflowing power or a NaN ends here as an answer with a reason, which keeps the promise
  // that a flow is never NaN.
  if (!std::isfinite(flow)) return none(method, "o ajuste não dá um valor finito");
  return {method, flow, std::move(parameters)};
}

// The flow of a fitted distribution, its parameters named as parameters_text.
LowFlow found(Method method, double flow, const distributions::Fitted& fitted) {
  LowFlow answer = found(method, flow, parameters_text(fitted));
  if (answer.flow) answer.fitted = fitted;
  return answer;
}

constexpr const char* equal_minima = "mínimas todas iguais: desvio padrão nulo";
constexpr const char* no_logarithm = "há mínima nula ou negativa: o logaritmo não se define";

double standard_normal_quantile(double probability) {
  return boost::math::quantile(boost::math::normal_distribution<double>(), probability);
}

// The Weibull shape k whose Γ(1 + 2/k) / Γ(1 + 1/k)² - 1 is `cv2`, solved in
// logarithms (no overflow for small k): the left side falls as k grows.
std::optional<double> weibull_shape(double cv2) {
  // Zero at the wanted k, positive below it and negative above. At k = 0.01 the plain form would
  // need Γ(201), beyond the range of a double.
  const auto excess = [cv2](double k) {
    return std::lgamma(1 + 2 / k) - 2 * std::lgamma(1 + 1 / k) - std::log1p(cv2);
  };
  double low = 0.01;
  double high = 1.0;
  // The root must lie above `low`; a cv2 too large for that, or NaN, has no bracket to search.
  if (!(excess(low) > 0)) return std::nullopt;
  // Doubles `high` until the sign changes, so that the solver gets a bracket. At k = 1 the ratio
  // of gammas is 2, so a cv2 of 1 or more stops at once, while 0.25 takes `high` to 4.
  while (excess(high) > 0) {
    high *= 2;
    if (high > 1e8) return std::nullopt;
  }
  // A variable because the solver takes the limit by reference and writes back the iterations it
  // used.
  std::uintmax_t iterations = 200;
  const auto [a, b] = boost::math::tools::toms748_solve(excess, low, high, boost::math::tools::eps_tolerance<double>(50),
                                                        iterations);
  return (a + b) / 2;
}

LowFlow weibull(std::span<const double> minima, double f) {
  const Moments m = moments_of(minima);
  if (!(m.mean > 0)) return none(Method::weibull, "média das mínimas não positiva");
  const std::optional<double> k = weibull_shape((m.deviation / m.mean) * (m.deviation / m.mean));
  if (!k) return none(Method::weibull, "a forma k não converge");
  const double lambda = m.mean / std::tgamma(1 + 1 / *k);
  return found(Method::weibull, lambda * std::pow(-std::log1p(-f), 1 / *k),
               distributions::Fitted{distributions::Distribution::weibull, {*k, lambda, 0}});
}

LowFlow gumbel(std::span<const double> minima, double f) {
  const Moments m = moments_of(minima);
  const double alpha = m.deviation * std::sqrt(6.0) / std::numbers::pi;
  const double u = m.mean + euler_gamma * alpha;
  return found(Method::gumbel, u + alpha * std::log(-std::log1p(-f)),
               distributions::Fitted{distributions::Distribution::gumbel, {u, alpha, 0}});
}

// The logarithms of the minima in `base`, or empty when one is not positive.
std::optional<std::vector<double>> logarithms(std::span<const double> minima, double (*log)(double)) {
  std::vector<double> logs;
  logs.reserve(minima.size());
  for (const double value : minima) {
    // One value that is zero, negative or NaN rules out the whole fit, rather than being left out
    // of the sample.
    if (!(value > 0)) return std::nullopt;
    logs.push_back(log(value));
  }
  return logs;
}

double natural_log(double x) { return std::log(x); }
double decimal_log(double x) { return std::log10(x); }

LowFlow lognormal(std::span<const double> minima, double f) {
  const auto logs = logarithms(minima, natural_log);
  if (!logs) return none(Method::lognormal, no_logarithm);
  const Moments m = moments_of(*logs);
  return found(Method::lognormal, std::exp(m.mean + m.deviation * standard_normal_quantile(f)),
               distributions::Fitted{distributions::Distribution::lognormal, {m.mean, m.deviation, 0}});
}

LowFlow log_pearson3(std::span<const double> minima, double f) {
  const auto logs = logarithms(minima, decimal_log);
  if (!logs) return none(Method::log_pearson3, no_logarithm);
  const Moments m = moments_of(*logs);
  const double g = skew_of(*logs, m);
  const distributions::Fitted fitted{distributions::Distribution::log_pearson3, {m.mean, m.deviation, g}};
  if (std::abs(g) < 1e-6)
    return found(Method::log_pearson3, std::pow(10.0, m.mean + m.deviation * standard_normal_quantile(f)), fitted);
  const double alpha = 4 / (g * g);
  const double beta = m.deviation * g / 2;
  const double xi = m.mean - alpha * beta;
  const boost::math::gamma_distribution<double> gamma(alpha, 1.0);
  const double log_flow = xi + beta * boost::math::quantile(gamma, g > 0 ? f : 1 - f);
  return found(Method::log_pearson3, std::pow(10.0, log_flow), fitted);
}

LowFlow empirical(std::span<const double> minima, double f, plotting_positions::Position rule) {
  std::vector<double> sorted(minima.begin(), minima.end());
  std::sort(sorted.begin(), sorted.end());
  const double first = plotting_positions::non_exceedance(rule, 1, sorted.size());
  const double last = plotting_positions::non_exceedance(rule, sorted.size(), sorted.size());
  if (f < first || f > last)
    return none(Method::empirical, "F=" + number_text(f) + " fora de [" + number_text(first) + ", " +
                                       number_text(last) + "]");
  // The neighbours of f are i = floor(rank) and i + 1 (for Weibull's
  // F_i = i / (n + 1), rank = f (n + 1)).
  const double position = plotting_positions::rank_of(rule, f, sorted.size());
  // At f = F_n the pair (n - 1, n) is taken, with a weight 1 on F_n; at f =
  // F_1 the product may round below 1 (1/49 · 49), so the pair (1, 2) is
  // kept and the weight held in [0, 1].
  const std::size_t i = std::clamp(static_cast<std::size_t>(position), std::size_t{1}, sorted.size() - 1);
  const double weight = std::clamp(position - static_cast<double>(i), 0.0, 1.0);
  const double lower = sorted[i - 1];
  const double flow = lower + weight * (sorted[i] - lower);
  return found(Method::empirical, flow,
               "n=" + std::to_string(sorted.size()) + " " + plotting_positions::formula_text(rule));
}

// The three-parameter fits below take the skew g of the minima themselves.
struct ThreeMoments {
  Moments moments;
  double skew;
  double smallest;
  double largest;
};

ThreeMoments three_moments_of(std::span<const double> minima) {
  const Moments m = moments_of(minima);
  const auto [smallest, largest] = std::minmax_element(minima.begin(), minima.end());
  return {m, skew_of(minima, m), *smallest, *largest};
}

// The skew of the Gumbel distribution for minima, −12√6 ζ(3)/π³.
constexpr double gumbel_skew = -1.1395470994046486;

std::string skew_text(double g) { return "a assimetria g=" + number_text(g); }

// The reason when a fitted lower bound lies above the smallest minimum, or
// an upper bound below the largest; none when every minimum is inside.
std::optional<std::string> outside_bounds(const ThreeMoments& t, std::optional<double> lower,
                                          std::optional<double> upper) {
  if (lower && *lower > t.smallest)
    return "o limite inferior (" + number_text(*lower) + ") fica acima da menor mínima (" + number_text(t.smallest) +
           ")";
  if (upper && *upper < t.largest)
    return "o limite superior (" + number_text(*upper) + ") fica abaixo da maior mínima (" + number_text(t.largest) +
           ")";
  return std::nullopt;
}

// The moments of W^c, W exponential of mean 1, are Γ(1 + r c); these are
// their variance and third central moment over Γ(1 + c)² and Γ(1 + c)³,
// from ln Γ(1 + r c) = log1p(Γ(1 + r c) − 1) with the difference taken by
// Boost.Math straight from r c and written with expm1, so that they keep
// their digits as c nears 0 (to about 1e-8 of the skew at |c| = 1e-4).
// Requires: c > −1/3, c != 0.
struct PowerMoments {
  double gamma1_less_1;  // Γ(1 + c) − 1
  double variance;       // Var(W^c) / Γ(1 + c)²
  double skew;           // the skew of W^c
};

// Boost.Math in double, without its default promotion to long double: Γ(1 + c) − 1
// five times faster, which the moments' GEV and three-parameter Weibull
// need a dozen times per fit (bench/bootstrap_bench.cpp).
using in_double = boost::math::policies::policy<boost::math::policies::promote_double<false>>;

double gamma_1p_less_1(double c) { return boost::math::tgamma1pm1(c, in_double()); }

double log_gamma_1p(double c) { return std::log1p(gamma_1p_less_1(c)); }

PowerMoments power_moments(double c) {
  const double gamma1_less_1 = gamma_1p_less_1(c);
  const double l1 = std::log1p(gamma1_less_1);
  const double variance = std::expm1(log_gamma_1p(2 * c) - 2 * l1);
  const double third = std::expm1(log_gamma_1p(3 * c) - 3 * l1) - 3 * variance;
  return {gamma1_less_1, variance, third / std::pow(variance, 1.5)};
}

// The skew of the GEV for minima of shape κ (quantile ξ + α((−ln(1 − F))^κ − 1)/κ):
// that of W^κ for κ > 0, its opposite for κ < 0; it rises with κ, from −∞
// near κ = −1/3 through gumbel_skew at κ = 0.
double gev_skew(double kappa) {
  const double skew = power_moments(kappa).skew;
  return kappa > 0 ? skew : -skew;
}

// Within ±nearest_shape of κ = 0, where the skew loses its digits, κ is
// read off the line between the skews at the two ends, and taken as 0
// within ±gumbel_shape; the widest κ fitted are −largest_negative_shape and
// largest_shape.
constexpr double nearest_shape = 1e-4;
constexpr double largest_negative_shape = 0.3333;
constexpr double largest_shape = 10;
constexpr double gumbel_shape = 1e-8;

// The κ in [low, high] whose gev_skew is g, or none when g is outside
// [gev_skew(low), gev_skew(high)].
std::optional<double> gev_shape_between(double g, double low, double high) {
  const auto excess = [g](double kappa) { return gev_skew(kappa) - g; };
  const double at_low = excess(low);
  const double at_high = excess(high);
  if (at_low == 0) return low;
  if (at_high == 0) return high;
  if (!(at_low < 0 && at_high > 0)) return std::nullopt;
  std::uintmax_t iterations = 200;
  const auto [a, b] = boost::math::tools::toms748_solve(excess, low, high, at_low, at_high,
                                                        boost::math::tools::eps_tolerance<double>(50), iterations);
  return (a + b) / 2;
}

// The GEV's κ whose skew is g, or none when g is beyond the widest κ.
std::optional<double> gev_shape(double g) {
  static const double near_low = gev_skew(-nearest_shape);
  static const double near_high = gev_skew(nearest_shape);
  if (g > near_high) return gev_shape_between(g, nearest_shape, largest_shape);
  if (g < near_low) return gev_shape_between(g, -largest_negative_shape, -nearest_shape);
  const double kappa = nearest_shape * (2 * (g - near_low) / (near_high - near_low) - 1);
  // Below 1e-8 the variance's formula has no digits left: the Gumbel itself,
  // within 1e-8 of the flow.
  return std::abs(kappa) < gumbel_shape ? 0.0 : kappa;
}

LowFlow gev(std::span<const double> minima, double f) {
  const ThreeMoments t = three_moments_of(minima);
  const double w = -std::log1p(-f);
  const std::optional<double> kappa = gev_shape(t.skew);
  if (!kappa) return none(Method::gev, skew_text(t.skew) + " fica fora do alcance do ajuste");
  const double k = *kappa;
  if (k == 0) {
    const double alpha = t.moments.deviation * std::sqrt(6.0) / std::numbers::pi;
    const double xi = t.moments.mean + euler_gamma * alpha;
    return found(Method::gev, xi + alpha * std::log(w),
                 distributions::Fitted{distributions::Distribution::gev, {xi, alpha, 0}});
  }
  const PowerMoments p = power_moments(k);
  const double alpha = t.moments.deviation * std::abs(k) / ((1 + p.gamma1_less_1) * std::sqrt(p.variance));
  const double xi = t.moments.mean - alpha * p.gamma1_less_1 / k;
  const double bound = xi - alpha / k;
  if (const auto reason = outside_bounds(t, k > 0 ? std::optional(bound) : std::nullopt,
                                         k < 0 ? std::optional(bound) : std::nullopt))
    return none(Method::gev, *reason);
  return found(Method::gev, xi + alpha * std::expm1(k * std::log(w)) / k,
               distributions::Fitted{distributions::Distribution::gev, {xi, alpha, k}});
}

LowFlow weibull3(std::span<const double> minima, double f) {
  const ThreeMoments t = three_moments_of(minima);
  // X = ε + λ W^(1/k), whose skew is that of W^(1/k): the GEV's for κ = 1/k.
  const std::optional<double> kappa = t.skew > gumbel_skew ? gev_shape(t.skew) : std::nullopt;
  if (!(t.skew > gumbel_skew) || (kappa && !(*kappa > 0)))
    return none(Method::weibull3, skew_text(t.skew) + " não passa da de Gumbel para mínimos (" +
                                      number_text(gumbel_skew) + "): não há limite inferior");
  if (!kappa) return none(Method::weibull3, skew_text(t.skew) + " fica fora do alcance do ajuste");
  const PowerMoments p = power_moments(*kappa);
  const double gamma1 = 1 + p.gamma1_less_1;
  const double lambda = t.moments.deviation / (gamma1 * std::sqrt(p.variance));
  const double epsilon = t.moments.mean - lambda * gamma1;
  if (const auto reason = outside_bounds(t, epsilon, std::nullopt)) return none(Method::weibull3, *reason);
  // ε + λ w^κ as m + λ (w^κ − Γ(1 + κ)): near κ = 0, ε and λ grow apart
  // from the flow, and their difference would lose its digits.
  const double w = -std::log1p(-f);
  return found(Method::weibull3, t.moments.mean + lambda * (std::expm1(*kappa * std::log(w)) - p.gamma1_less_1),
               distributions::Fitted{distributions::Distribution::weibull3, {epsilon, 1 / *kappa, lambda}});
}

LowFlow pearson3(std::span<const double> minima, double f) {
  const ThreeMoments t = three_moments_of(minima);
  const Moments& m = t.moments;
  const double g = t.skew;
  const distributions::Fitted fitted{distributions::Distribution::pearson3, {m.mean, m.deviation, g}};
  if (std::abs(g) < 1e-6) return found(Method::pearson3, m.mean + m.deviation * standard_normal_quantile(f), fitted);
  const double alpha = 4 / (g * g);
  const double beta = m.deviation * g / 2;
  const double xi = m.mean - alpha * beta;
  if (const auto reason = outside_bounds(t, g > 0 ? std::optional(xi) : std::nullopt,
                                         g < 0 ? std::optional(xi) : std::nullopt))
    return none(Method::pearson3, *reason);
  const boost::math::gamma_distribution<double> gamma(alpha, 1.0);
  return found(Method::pearson3, xi + beta * boost::math::quantile(gamma, g > 0 ? f : 1 - f), fitted);
}

LowFlow lognormal3(std::span<const double> minima, double f) {
  const ThreeMoments t = three_moments_of(minima);
  const Moments& m = t.moments;
  if (!(t.skew > 0))
    return none(Method::lognormal3, skew_text(t.skew) + " não é positiva: a lognormal de 3 parâmetros pede g > 0");
  // z = √(exp(σ²) − 1) solves z³ + 3z = g: z = 2 sinh(asinh(g/2)/3).
  const double z = 2 * std::sinh(std::asinh(t.skew / 2) / 3);
  const double sigma = std::sqrt(std::log1p(z * z));
  const double tau = m.mean - m.deviation / z;
  const double mu = std::log(m.deviation / z) - sigma * sigma / 2;
  if (const auto reason = outside_bounds(t, tau, std::nullopt)) return none(Method::lognormal3, *reason);
  // τ + exp(μ + σ z_F) as m + (s/z) expm1(σ z_F − σ²/2): for a small g, τ
  // lies far below the flow.
  return found(Method::lognormal3,
               m.mean + m.deviation / z * std::expm1(sigma * standard_normal_quantile(f) - sigma * sigma / 2),
               distributions::Fitted{distributions::Distribution::lognormal3, {tau, mu, sigma}});
}

// Raises the error of a return period that is not above 1 (NaN included).
void check_return_period(double return_period) {
  if (!(return_period > 1))
    throw platform::Error("O período de retorno deve ser maior que 1 ano (T=" + number_text(return_period) + ")");
}

}  // namespace

const char* method_name(Method method) {
  switch (method) {
    case Method::weibull: return "weibull";
    case Method::gumbel: return "gumbel";
    case Method::lognormal: return "lognormal";
    case Method::log_pearson3: return "log-pearson3";
    case Method::empirical: return "empirica";
    case Method::gev: return "gev";
    case Method::weibull3: return "weibull3";
    case Method::pearson3: return "pearson3";
    case Method::lognormal3: return "lognormal3";
  }
  return "";
}

namespace {

// Q(D,T) at the probability f by `method`, every minimum taken as it is.
// The flow of `method`'s distribution fitted by L-moments.
LowFlow by_l_moments(std::span<const double> minima, double f, Method method) {
  const l_moments::Fit fit = l_moments::fit(*distribution_of(method), minima);
  if (!fit.fitted) return none(method, fit.reason);
  return found(method, distributions::quantile(*fit.fitted, f), *fit.fitted);
}

LowFlow by_moments(std::span<const double> minima, double f, Method method, plotting_positions::Position position) {
  switch (method) {
    case Method::weibull: return weibull(minima, f);
    case Method::gumbel: return gumbel(minima, f);
    case Method::lognormal: return lognormal(minima, f);
    case Method::log_pearson3: return log_pearson3(minima, f);
    case Method::empirical: return empirical(minima, f, position);
    case Method::gev: return gev(minima, f);
    case Method::weibull3: return weibull3(minima, f);
    case Method::pearson3: return pearson3(minima, f);
    case Method::lognormal3: return lognormal3(minima, f);
  }
  return none(method, "método desconhecido");
}

// The flow of `method`'s distribution fitted by maximum likelihood.
LowFlow by_maximum_likelihood(std::span<const double> minima, double f, Method method) {
  const LowFlow moments = by_moments(minima, f, method, plotting_positions::Position::weibull);
  std::optional<distributions::Fitted> start = moments.fitted;
  if (!start) start = l_moments::fit(*distribution_of(method), minima).fitted;
  if (!start) return none(method, moments.parameters);
  const maximum_likelihood::Fit fit = maximum_likelihood::fit(minima, *start);
  if (!fit.fitted) return none(method, fit.reason);
  return found(method, distributions::quantile(*fit.fitted, f), *fit.fitted);
}

LowFlow fitted_flow(std::span<const double> minima, double f, Method method, const LowFlowSettings& settings) {
  // Equal minima have s = 0 exactly; their logarithms may not, by rounding.
  const bool equal = std::adjacent_find(minima.begin(), minima.end(), std::not_equal_to<>()) == minima.end();
  if (equal && method != Method::empirical) return none(method, equal_minima);
  try {
    if (method != Method::empirical && settings.fit == FitMethod::l_moments) return by_l_moments(minima, f, method);
    if (method != Method::empirical && settings.fit == FitMethod::maximum_likelihood)
      return by_maximum_likelihood(minima, f, method);
    return by_moments(minima, f, method, settings.position);
  } catch (const std::exception&) {  // Boost.Math's evaluation and domain errors
    return none(method, "o ajuste não converge");
  }
}

// The mixed distribution's flow when `zeros` of the minima are zero: the
// positive ones fitted, their flow at the conditional probability.
LowFlow mixed_flow(std::span<const double> minima, std::size_t zeros, double f, Method method,
                   const LowFlowSettings& settings) {
  std::vector<double> positive;
  positive.reserve(minima.size() - zeros);
  std::copy_if(minima.begin(), minima.end(), std::back_inserter(positive), [](double x) { return x != 0; });
  if (positive.size() < fewest_years)
    return none(method, std::to_string(zeros) + " mínimas nulas: restam " + std::to_string(positive.size()) +
                            " positivas, e o ajuste pede pelo menos " + std::to_string(fewest_years));
  const double p0 = static_cast<double>(zeros) / static_cast<double>(minima.size());
  // At or below p0 the flow is 0 whatever the fit; the fit is still made at
  // the median, for its parameters.
  const double conditional = f > p0 ? (f - p0) / (1 - p0) : 0.5;
  LowFlow answer = fitted_flow(positive, conditional, method, settings);
  if (!answer.flow) return answer;
  answer.zero_share = p0;
  answer.parameters = "p0=" + number_text(p0) + " " + answer.parameters;
  if (!(f > p0)) answer.flow = 0;
  return answer;
}

}  // namespace

std::string parameters_text(const distributions::Fitted& fitted) {
  const std::span<const char* const> names = distributions::parameter_names(fitted.distribution);
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += ' ';
    text += names[i];
    text += '=';
    text += number_text(fitted.parameters[i]);
  }
  return text;
}

std::optional<distributions::Distribution> distribution_of(Method method) {
  using distributions::Distribution;
  switch (method) {
    case Method::weibull: return Distribution::weibull;
    case Method::gumbel: return Distribution::gumbel;
    case Method::lognormal: return Distribution::lognormal;
    case Method::log_pearson3: return Distribution::log_pearson3;
    case Method::empirical: return std::nullopt;
    case Method::gev: return Distribution::gev;
    case Method::weibull3: return Distribution::weibull3;
    case Method::pearson3: return Distribution::pearson3;
    case Method::lognormal3: return Distribution::lognormal3;
  }
  return std::nullopt;
}

const char* fit_method_name(FitMethod fit) {
  switch (fit) {
    case FitMethod::moments: return "momentos";
    case FitMethod::l_moments: return "lmomentos";
    case FitMethod::maximum_likelihood: return "mv";
  }
  return "";
}

std::optional<FitMethod> fit_method_named(std::string_view name) {
  for (const FitMethod fit : fit_methods)
    if (name == fit_method_name(fit)) return fit;
  return std::nullopt;
}

LowFlow low_flow(std::span<const double> minima, double return_period, Method method,
                 const LowFlowSettings& settings) {
  check_return_period(return_period);
  const double f = 1 / return_period;
  if (method != Method::empirical) {
    const auto zeros = static_cast<std::size_t>(std::count(minima.begin(), minima.end(), 0.0));
    if (zeros > 0) return mixed_flow(minima, zeros, f, method, settings);
  }
  return fitted_flow(minima, f, method, settings);
}

std::vector<LowFlow> low_flows(std::span<const double> minima, int duration, double return_period,
                               const LowFlowSettings& settings) {
  check_return_period(return_period);
  if (minima.size() < fewest_years)
    throw platform::Error("São necessários pelo menos 10 anos com mínimas para Q" + std::to_string(duration) + "," +
                          number_text(return_period) + " (há " + std::to_string(minima.size()) + ")");
  std::vector<LowFlow> answers;
  for (const Method method : methods) answers.push_back(low_flow(minima, return_period, method, settings));
  return answers;
}

}  // namespace cp::analysis::low_flows
