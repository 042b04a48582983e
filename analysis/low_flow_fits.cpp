#include "analysis/low_flow_fits.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <numeric>

#include <boost/math/distributions/gamma.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/tools/roots.hpp>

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
  return {mean, std::sqrt(squares / (n - 1))};
}

// g = n Σ(y - ȳ)³ / ((n - 1)(n - 2) s³).
double skew_of(std::span<const double> values, const Moments& moments) {
  const double n = static_cast<double>(values.size());
  double cubes = 0;
  for (const double value : values) cubes += std::pow(value - moments.mean, 3);
  return n * cubes / ((n - 1) * (n - 2) * std::pow(moments.deviation, 3));
}

LowFlow none(Method method, std::string reason) { return {method, std::nullopt, std::move(reason)}; }

LowFlow found(Method method, double flow, std::string parameters) {
  if (!std::isfinite(flow)) return none(method, "o ajuste não dá um valor finito");
  return {method, flow, std::move(parameters)};
}

constexpr const char* equal_minima = "mínimas todas iguais: desvio padrão nulo";
constexpr const char* no_logarithm = "há mínima nula ou negativa: o logaritmo não se define";

double standard_normal_quantile(double probability) {
  return boost::math::quantile(boost::math::normal_distribution<double>(), probability);
}

// The Weibull shape k whose Γ(1 + 2/k) / Γ(1 + 1/k)² - 1 is `cv2`, solved in
// logarithms (no overflow for small k): the left side falls as k grows.
std::optional<double> weibull_shape(double cv2) {
  const auto excess = [cv2](double k) {
    return std::lgamma(1 + 2 / k) - 2 * std::lgamma(1 + 1 / k) - std::log1p(cv2);
  };
  double low = 0.01;
  double high = 1.0;
  if (!(excess(low) > 0)) return std::nullopt;
  while (excess(high) > 0) {
    high *= 2;
    if (high > 1e8) return std::nullopt;
  }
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
               "k=" + number_text(*k) + " lambda=" + number_text(lambda));
}

LowFlow gumbel(std::span<const double> minima, double f) {
  const Moments m = moments_of(minima);
  const double alpha = m.deviation * std::sqrt(6.0) / std::numbers::pi;
  const double u = m.mean + euler_gamma * alpha;
  return found(Method::gumbel, u + alpha * std::log(-std::log1p(-f)),
               "u=" + number_text(u) + " alfa=" + number_text(alpha));
}

// The logarithms of the minima in `base`, or empty when one is not positive.
std::optional<std::vector<double>> logarithms(std::span<const double> minima, double (*log)(double)) {
  std::vector<double> logs;
  logs.reserve(minima.size());
  for (const double value : minima) {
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
               "media_ln=" + number_text(m.mean) + " desvio_ln=" + number_text(m.deviation));
}

LowFlow log_pearson3(std::span<const double> minima, double f) {
  const auto logs = logarithms(minima, decimal_log);
  if (!logs) return none(Method::log_pearson3, no_logarithm);
  const Moments m = moments_of(*logs);
  const double g = skew_of(*logs, m);
  const std::string moments_text =
      "media_log10=" + number_text(m.mean) + " desvio_log10=" + number_text(m.deviation) + " g=" + number_text(g);
  if (std::abs(g) < 1e-6)
    return found(Method::log_pearson3, std::pow(10.0, m.mean + m.deviation * standard_normal_quantile(f)),
                 moments_text);
  const double alpha = 4 / (g * g);
  const double beta = m.deviation * g / 2;
  const double xi = m.mean - alpha * beta;
  const boost::math::gamma_distribution<double> gamma(alpha, 1.0);
  const double log_flow = xi + beta * boost::math::quantile(gamma, g > 0 ? f : 1 - f);
  return found(Method::log_pearson3, std::pow(10.0, log_flow), moments_text);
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
  }
  return "";
}

LowFlow low_flow(std::span<const double> minima, double return_period, Method method,
                 plotting_positions::Position position) {
  check_return_period(return_period);
  const double f = 1 / return_period;
  // Equal minima have s = 0 exactly; their logarithms may not, by rounding.
  const bool equal = std::adjacent_find(minima.begin(), minima.end(), std::not_equal_to<>()) == minima.end();
  if (equal && method != Method::empirical) return none(method, equal_minima);
  try {
    switch (method) {
      case Method::weibull: return weibull(minima, f);
      case Method::gumbel: return gumbel(minima, f);
      case Method::lognormal: return lognormal(minima, f);
      case Method::log_pearson3: return log_pearson3(minima, f);
      case Method::empirical: return empirical(minima, f, position);
    }
  } catch (const std::exception&) {  // Boost.Math's evaluation and domain errors
    return none(method, "o ajuste não converge");
  }
  return none(method, "método desconhecido");
}

std::vector<LowFlow> low_flows(std::span<const double> minima, int duration, double return_period,
                               plotting_positions::Position position) {
  check_return_period(return_period);
  if (minima.size() < fewest_years)
    throw platform::Error("São necessários pelo menos 10 anos com mínimas para Q" + std::to_string(duration) + "," +
                          number_text(return_period) + " (há " + std::to_string(minima.size()) + ")");
  std::vector<LowFlow> answers;
  for (const Method method : methods) answers.push_back(low_flow(minima, return_period, method, position));
  return answers;
}

}  // namespace cp::analysis::low_flows
