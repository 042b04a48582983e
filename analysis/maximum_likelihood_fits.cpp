#include "analysis/maximum_likelihood_fits.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <limits>
#include <numeric>
#include <vector>

#include <boost/math/tools/roots.hpp>

#include "analysis/nelder_mead.h"
#include "common/number_text.h"

namespace cp::analysis::maximum_likelihood {

namespace {

using common::number_text;
using distributions::Distribution;
using distributions::Fitted;

constexpr double infinity = std::numeric_limits<double>::infinity();

Fit refused(std::string reason) { return {std::nullopt, std::move(reason)}; }

constexpr const char* equal_minima = "mínimas todas iguais: desvio padrão nulo";
constexpr const char* no_logarithm = "há mínima nula ou negativa: o logaritmo não se define";
const std::string not_converging = "o ajuste por máxima verossimilhança não converge";

// −Σ ln f(x), +∞ when the parameters are not admissible or a value lies
// outside the support. Summed with Neumaier's compensation: the simplex
// stops where the sum's rounding hides the likelihood's changes, and that
// rounding is then the terms' own alone.
double negative_log_likelihood(const Fitted& fitted, std::span<const double> values) {
  if (!distributions::admissible(fitted)) return infinity;
  const distributions::LogDensity log_density(fitted);
  double sum = 0;
  double compensation = 0;
  for (const double x : values) {
    const double term = log_density(x);
    if (term == -infinity) return infinity;
    const double next = sum + term;
    compensation += std::abs(sum) >= std::abs(term) ? (sum - next) + term : (term - next) + sum;
    sum = next;
  }
  return -(sum + compensation);
}

// The fit, when it is admissible and every minimum has a finite density.
Fit checked(const Fitted& fitted, std::span<const double> values) {
  if (!std::isfinite(negative_log_likelihood(fitted, values))) return refused("o ajuste não dá um valor finito");
  return {fitted, {}};
}

double mean_of(std::span<const double> values) {
  return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

// The root of a rising `equation` bracketed outwards from `guess` > 0 by
// Boost.Math (factors of 2, then TOMS 748), or none.
std::optional<double> rising_root(const std::function<double(double)>& equation, double guess) {
  std::uintmax_t iterations = 200;
  try {
    const auto [a, b] = boost::math::tools::bracket_and_solve_root(
        equation, guess, 2.0, true, boost::math::tools::eps_tolerance<double>(52), iterations);
    if (iterations >= 200) return std::nullopt;
    return a + (b - a) / 2;
  } catch (const std::exception&) {  // no sign change within the range of a double
    return std::nullopt;
  }
}

std::optional<std::vector<double>> natural_logs(std::span<const double> values) {
  std::vector<double> logs;
  for (const double x : values) {
    if (!(x > 0)) return std::nullopt;
    logs.push_back(std::log(x));
  }
  return logs;
}

Fit lognormal(std::span<const double> minima) {
  const auto logs = natural_logs(minima);
  if (!logs) return refused(no_logarithm);
  const double mu = mean_of(*logs);
  double squares = 0;
  for (const double y : *logs) squares += (y - mu) * (y - mu);
  return checked({Distribution::lognormal, {mu, std::sqrt(squares / static_cast<double>(logs->size())), 0}}, minima);
}

// The shape k solves Σ x^k ln x / Σ x^k − 1/k − mean(ln x) = 0, which rises
// with k from −∞ to ln(max) − mean(ln x) > 0; then λ = (mean x^k)^(1/k).
// Both in x / max, so that x^k neither overflows nor underflows.
Fit weibull(std::span<const double> minima, double guess) {
  const auto logs = natural_logs(minima);
  if (!logs) return refused(no_logarithm);
  const double log_largest = *std::max_element(logs->begin(), logs->end());
  std::vector<double> scaled;  // ln(x / max)
  for (const double y : *logs) scaled.push_back(y - log_largest);
  const double mean_scaled = mean_of(scaled);
  const auto weights_sum = [&](double k, double& weighted) {
    double sum = 0;
    weighted = 0;
    for (const double z : scaled) {
      const double w = std::exp(k * z);
      sum += w;
      weighted += w * z;
    }
    return sum;
  };
  const auto equation = [&](double k) {
    double weighted = 0;
    const double sum = weights_sum(k, weighted);
    return weighted / sum - 1 / k - mean_scaled;
  };
  const std::optional<double> k = rising_root(equation, guess > 0 ? guess : 1.0);
  if (!k) return refused(not_converging + ": a forma k não se acha");
  double weighted = 0;
  const double sum = weights_sum(*k, weighted);
  const double lambda = std::exp(log_largest + std::log(sum / static_cast<double>(scaled.size())) / *k);
  return checked({Distribution::weibull, {*k, lambda, 0}}, minima);
}

// For F(x) = 1 − exp(−exp((x − u)/α)) the likelihood equations give
// u = α ln(mean e^(x/α)) and α + mean(x) − Σ x e^(x/α) / Σ e^(x/α) = 0,
// which rises with α from mean(x) − max < 0; both in x − max.
Fit gumbel(std::span<const double> minima, double guess) {
  const double largest = *std::max_element(minima.begin(), minima.end());
  std::vector<double> shifted;  // x − max
  for (const double x : minima) shifted.push_back(x - largest);
  const double mean_shifted = mean_of(shifted);
  const auto weights_sum = [&](double alpha, double& weighted) {
    double sum = 0;
    weighted = 0;
    for (const double d : shifted) {
      const double w = std::exp(d / alpha);
      sum += w;
      weighted += w * d;
    }
    return sum;
  };
  const auto equation = [&](double alpha) {
    double weighted = 0;
    const double sum = weights_sum(alpha, weighted);
    return alpha + mean_shifted - weighted / sum;
  };
  const std::optional<double> alpha = rising_root(equation, guess > 0 ? guess : -mean_shifted);
  if (!alpha) return refused(not_converging + ": a escala alfa não se acha");
  double weighted = 0;
  const double sum = weights_sum(*alpha, weighted);
  const double u = largest + *alpha * std::log(sum / static_cast<double>(shifted.size()));
  return checked({Distribution::gumbel, {u, *alpha, 0}}, minima);
}

// The simplex's coordinates of a distribution, each of about unit scale,
// and the parameters they stand for.
struct Coordinates {
  std::function<Fitted(std::span<const double>)> parameters;
  nelder_mead::Point start;
};

// A lower bound below the smallest minimum as min − e^t: t of the start's
// bound, or of a tenth of the range when the start's bound is not below.
double bound_coordinate(double bound, double smallest, double largest) {
  return std::log(bound < smallest ? smallest - bound : (largest - smallest) / 10);
}

Coordinates coordinates(const Fitted& start, double smallest, double largest) {
  // Plain copies, not a structured binding: clang before 16 cannot capture one.
  const double a = start.parameters[0];
  const double b = start.parameters[1];
  const double c = start.parameters[2];
  const Distribution d = start.distribution;
  switch (d) {
    case Distribution::weibull3:  // {ε, k, λ}: (ln(min − ε), ln k, ln λ)
    case Distribution::lognormal3: {  // {τ, μ, σ}: (ln(min − τ), μ, ln σ)
      const bool weibull = d == Distribution::weibull3;
      return {[=](std::span<const double> t) {
                return Fitted{d, {smallest - std::exp(t[0]), weibull ? std::exp(t[1]) : t[1], std::exp(t[2])}};
              },
              {bound_coordinate(a, smallest, largest), weibull ? std::log(b) : b, std::log(c)}};
    }
    default:  // the GEV {ξ, α, κ} and Pearson III {m, s, g}: ((ξ − ξ0)/α0, ln α, κ)
      return {[=](std::span<const double> t) { return Fitted{d, {a + b * t[0], std::exp(t[1]), t[2]}}; },
              {0, std::log(b), c}};
  }
}

// The reason a search's end is no maximum: a shape whose density is
// infinite at the bound, for which the likelihood grows without end as the
// bound nears a minimum, or the log-normal's bound at the smallest minimum;
// none for another end.
std::optional<std::string> without_maximum(const Fitted& fitted, double smallest, double largest) {
  const auto [a, b, c] = fitted.parameters;
  const auto reason = [](const char* name, double value, const char* range) {
    return "a verossimilhança não tem máximo: com " + std::string(name) + "=" + number_text(value) + " (" + range +
           ") a densidade é infinita no limite da distribuição, que se aproxima de uma mínima";
  };
  switch (fitted.distribution) {
    case Distribution::weibull3:
      if (b < 1) return reason("k", b, "menor que 1");
      break;
    case Distribution::gev:
      if (c > 1) return reason("kappa", c, "maior que 1");
      break;
    case Distribution::pearson3:
    case Distribution::log_pearson3:
      if (std::abs(c) > 2) return reason("g", c, "|g| maior que 2");
      break;
    case Distribution::lognormal3:
      // Its likelihood grows without end as τ nears the smallest minimum.
      if (smallest - a <= 1e-9 * (largest - smallest))
        return "a verossimilhança não tem máximo: o limite inferior tau se aproxima da menor mínima (" +
               number_text(smallest) + ")";
      break;
    default: break;
  }
  return std::nullopt;
}

// The three-parameter fits and the Pearson III of the logarithms: the
// simplex from the start, restarted from where it stops (a simplex may
// collapse before the minimum) until a restart moves it by less than
// restart_distance in every coordinate; below that it only wanders within
// the rounding of the likelihood.
constexpr double restart_distance = 1e-6;

Fit by_simplex(std::span<const double> values, Fitted start) {
  const auto [smallest, largest] = std::minmax_element(values.begin(), values.end());
  const bool signed_shape = start.distribution == Distribution::gev || start.distribution == Distribution::pearson3;
  // The GEV and Pearson III, whose bound lies below or above by the
  // shape's sign: a start that leaves a value outside the support starts
  // from the Gumbel or the normal of its location and scale.
  if (signed_shape && !std::isfinite(negative_log_likelihood(start, values))) start.parameters[2] = 0;
  const Coordinates coords = coordinates(start, *smallest, *largest);
  const nelder_mead::Objective objective = [&](std::span<const double> t) {
    return negative_log_likelihood(coords.parameters(t), values);
  };
  const std::array<double, 3> steps = {0.1, 0.1, 0.1};
  nelder_mead::Point point = coords.start;
  nelder_mead::Result result;
  int iterations = 0;
  for (;;) {
    const nelder_mead::Options options{
        .point_tolerance = 1e-10, .value_tolerance = 1e-11, .most_iterations = most_iterations - iterations};
    result = nelder_mead::minimise(objective, point, steps, options);
    iterations += result.iterations;
    bool moved = false;
    for (std::size_t j = 0; j < 3; ++j) moved = moved || std::abs(result.point[j] - point[j]) > restart_distance;
    point = result.point;
    if (result.outcome != nelder_mead::Outcome::converged || !moved) break;
  }
  const Fitted fitted = coords.parameters(result.point);
  if (result.outcome != nelder_mead::Outcome::not_finite) {
    if (const auto reason = without_maximum(fitted, *smallest, *largest)) return refused(*reason);
  }
  switch (result.outcome) {
    case nelder_mead::Outcome::converged: return checked(fitted, values);
    case nelder_mead::Outcome::iterations:
      return refused(not_converging + " em " + std::to_string(most_iterations) + " iterações");
    case nelder_mead::Outcome::flat: return refused(not_converging + ": a verossimilhança fica constante");
    case nelder_mead::Outcome::not_finite:
      return refused(not_converging + ": o ponto de partida deixa mínimas fora da distribuição");
    case nelder_mead::Outcome::unbounded:
      return refused("a verossimilhança não tem máximo: a densidade é infinita em uma mínima");
  }
  return refused(not_converging);
}

// Log-Pearson III: the Pearson III of log10 x. The Jacobian Π 1/(x ln 10)
// does not depend on the parameters, so the logarithms' likelihood has the
// same maximum.
Fit log_pearson3(std::span<const double> minima, const Fitted& start) {
  std::vector<double> logs;
  for (const double x : minima) {
    if (!(x > 0)) return refused(no_logarithm);
    logs.push_back(std::log10(x));
  }
  Fit fit = by_simplex(logs, {Distribution::pearson3, start.parameters});
  if (!fit.fitted) return fit;
  return checked({Distribution::log_pearson3, fit.fitted->parameters}, minima);
}

}  // namespace

Fit fit(std::span<const double> minima, const Fitted& start) {
  if (std::adjacent_find(minima.begin(), minima.end(), std::not_equal_to<>()) == minima.end())
    return refused(equal_minima);
  switch (start.distribution) {
    case Distribution::weibull: return weibull(minima, start.parameters[0]);
    case Distribution::gumbel: return gumbel(minima, start.parameters[1]);
    case Distribution::lognormal: return lognormal(minima);
    case Distribution::log_pearson3: return log_pearson3(minima, start);
    case Distribution::gev:
    case Distribution::weibull3:
    case Distribution::pearson3:
    case Distribution::lognormal3: return by_simplex(minima, start);
  }
  return refused(not_converging);
}

}  // namespace cp::analysis::maximum_likelihood
