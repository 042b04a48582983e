#include "analysis/l_moment_fits.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>
#include <vector>

#include <boost/math/special_functions/erf.hpp>
#include <boost/math/special_functions/gamma.hpp>

#include "analysis/l_moment_ratios.h"
#include "common/number_text.h"

namespace cp::analysis::l_moments {

namespace {

using common::number_text;
using distributions::Distribution;
using distributions::Fitted;

constexpr const char* equal_minima = "mínimas todas iguais: desvio padrão nulo";
constexpr const char* no_logarithm = "há mínima nula ou negativa: o logaritmo não se define";

Fit none(std::string reason) { return {std::nullopt, std::move(reason)}; }

Fit fitted(Distribution distribution, std::array<double, 3> parameters) {
  const Fitted answer{distribution, parameters};
  if (!distributions::admissible(answer)) return none("o ajuste não converge");
  return {answer, ""};
}

std::string out_of_reach(double t3) { return "t3=" + number_text(t3) + " fora do alcance do ajuste"; }

// The smallest and largest minima, which a bounded fit must hold.
struct Range {
  double smallest;
  double largest;
};

// The reason when a fitted lower bound lies above the smallest minimum, or
// an upper bound below the largest; none when every minimum is inside.
std::optional<std::string> outside_bounds(const Range& range, std::optional<double> lower,
                                          std::optional<double> upper) {
  if (lower && *lower > range.smallest)
    return "o limite inferior (" + number_text(*lower) + ") fica acima da menor mínima (" +
           number_text(range.smallest) + ")";
  if (upper && *upper < range.largest)
    return "o limite superior (" + number_text(*upper) + ") fica abaixo da maior mínima (" +
           number_text(range.largest) + ")";
  return std::nullopt;
}

// α = l2/ln 2, u = l1 + γ α: the Gumbel for minima of those L-moments.
std::array<double, 2> gumbel_minima(const Sample& s) {
  const double alpha = s.l2 / std::numbers::ln2;
  return {s.l1 + std::numbers::egamma * alpha, alpha};
}

// The GEV for minima {ξ, α, κ}: Hosking's GEV for maxima fitted to −X, whose
// L-moments are −l1, l2, −t3, with ξ of X the opposite of −X's and α, κ the
// same.
std::optional<std::array<double, 3>> gev_minima(const Sample& s) {
  const std::optional<double> k = gev_shape(-s.t3);
  if (!k) return std::nullopt;
  if (*k == 0) {
    const auto [u, alpha] = gumbel_minima(s);
    return std::array{u, alpha, 0.0};
  }
  // α = l2 k / ((1 − 2^−k) Γ(1 + k)), ξ = l1 − α (Γ(1 + k) − 1)/k, with
  // 1 − 2^−k and Γ(1 + k) − 1 taken with their digits near k = 0.
  const double gamma_less_1 = boost::math::tgamma1pm1(*k);
  const double alpha = s.l2 * *k / (-std::expm1(-*k * std::numbers::ln2) * (1 + gamma_less_1));
  return std::array{s.l1 - alpha * gamma_less_1 / *k, alpha, *k};
}

Fit gev(const Sample& s, const Range& range) {
  const auto p = gev_minima(s);
  if (!p) return none(out_of_reach(s.t3));
  const auto [xi, alpha, kappa] = *p;
  if (kappa != 0) {
    const double bound = xi - alpha / kappa;
    if (const auto reason = outside_bounds(range, kappa > 0 ? std::optional(bound) : std::nullopt,
                                           kappa < 0 ? std::optional(bound) : std::nullopt))
      return none(*reason);
  }
  return fitted(Distribution::gev, *p);
}

// X = ε + λ W^(1/k), W exponential: the GEV for minima with κ = 1/k, α = λ/k
// and ξ = ε + λ.
Fit weibull3(const Sample& s, const Range& range) {
  if (!(s.t3 > gumbel_minima_tau3))
    return none("t3=" + number_text(s.t3) + " não passa do de Gumbel para mínimos (" +
                number_text(gumbel_minima_tau3) + "): não há limite inferior");
  const auto p = gev_minima(s);
  if (!p) return none(out_of_reach(s.t3));
  const auto [xi, alpha, kappa] = *p;
  if (!(kappa > 0)) return none(out_of_reach(s.t3));
  const double lambda = alpha / kappa;
  const double epsilon = xi - lambda;
  if (const auto reason = outside_bounds(range, epsilon, std::nullopt)) return none(*reason);
  return fitted(Distribution::weibull3, {epsilon, 1 / kappa, lambda});
}

// The Pearson III {mean, deviation, g} of those L-moments: g from t3, and
// l2 = σ Γ(α + ½)/(√(πα) Γ(α)) with α = 4/g²; the bound is ξ = m − 2σ/g.
struct Pearson3 {
  std::array<double, 3> parameters;
  std::optional<double> lower;
  std::optional<double> upper;
};

std::optional<Pearson3> pearson3_of(const Sample& s) {
  const std::optional<double> g = pearson3_skew(s.t3);
  if (!g) return std::nullopt;
  if (*g == 0) return Pearson3{{s.l1, s.l2 * std::sqrt(std::numbers::pi), 0}, std::nullopt, std::nullopt};
  const double alpha = 4 / (*g * *g);
  const double sigma =
      s.l2 * std::sqrt(std::numbers::pi * alpha) * boost::math::tgamma_delta_ratio(alpha, 0.5);
  const double bound = s.l1 - 2 * sigma / *g;
  return Pearson3{{s.l1, sigma, *g}, *g > 0 ? std::optional(bound) : std::nullopt,
                  *g < 0 ? std::optional(bound) : std::nullopt};
}

Fit pearson3(const Sample& s, const Range& range) {
  const auto p = pearson3_of(s);
  if (!p) return none(out_of_reach(s.t3));
  if (const auto reason = outside_bounds(range, p->lower, p->upper)) return none(*reason);
  return fitted(Distribution::pearson3, p->parameters);
}

// The Pearson III of the decimal logarithms; its bounds are compared as
// flows, 10^ξ with the minima.
Fit log_pearson3(const Sample& logs, const Range& range) {
  const auto p = pearson3_of(logs);
  if (!p) return none(out_of_reach(logs.t3));
  const auto flow = [](std::optional<double> log_bound) {
    return log_bound ? std::optional(std::pow(10.0, *log_bound)) : std::nullopt;
  };
  if (const auto reason = outside_bounds(range, flow(p->lower), flow(p->upper))) return none(*reason);
  return fitted(Distribution::log_pearson3, p->parameters);
}

// ln(X − τ) normal of deviation σ: σ from t3, then l2 = e^(μ + σ²/2)
// erf(σ/2) and l1 = τ + e^(μ + σ²/2).
Fit lognormal3(const Sample& s, const Range& range) {
  if (!(s.t3 > 0))
    return none("t3=" + number_text(s.t3) + " não é positivo: a lognormal de 3 parâmetros pede t3 > 0");
  const std::optional<double> sigma = lognormal_shape(s.t3);
  if (!sigma) return none(out_of_reach(s.t3));
  const double scale = s.l2 / boost::math::erf(*sigma / 2);  // e^(μ + σ²/2)
  const double tau = s.l1 - scale;
  if (const auto reason = outside_bounds(range, tau, std::nullopt)) return none(*reason);
  return fitted(Distribution::lognormal3, {tau, std::log(scale) - *sigma * *sigma / 2, *sigma});
}

Fit fit_sample(Distribution distribution, const Sample& s, const Range& range) {
  switch (distribution) {
    case Distribution::weibull: {
      // ln X is a Gumbel for minima of location ln λ and scale 1/k.
      const auto [u, alpha] = gumbel_minima(s);
      return fitted(distribution, {1 / alpha, std::exp(u), 0});
    }
    case Distribution::gumbel: {
      const auto [u, alpha] = gumbel_minima(s);
      return fitted(distribution, {u, alpha, 0});
    }
    case Distribution::lognormal: return fitted(distribution, {s.l1, s.l2 * std::sqrt(std::numbers::pi), 0});
    case Distribution::log_pearson3: return log_pearson3(s, range);
    case Distribution::gev: return gev(s, range);
    case Distribution::weibull3: return weibull3(s, range);
    case Distribution::pearson3: return pearson3(s, range);
    case Distribution::lognormal3: return lognormal3(s, range);
  }
  return none("distribuição desconhecida");
}

}  // namespace

std::optional<Sample> fitted_sample(Distribution distribution, std::span<const double> minima) {
  double (*transform)(double) = nullptr;
  if (distribution == Distribution::weibull || distribution == Distribution::lognormal)
    transform = [](double x) { return std::log(x); };
  if (distribution == Distribution::log_pearson3) transform = [](double x) { return std::log10(x); };
  if (!transform) return sample(minima);
  std::vector<double> logs;
  logs.reserve(minima.size());
  for (const double value : minima) {
    if (!(value > 0)) return std::nullopt;
    logs.push_back(transform(value));
  }
  return sample(logs);
}

Fit fit(Distribution distribution, std::span<const double> minima) {
  const auto [smallest, largest] = std::minmax_element(minima.begin(), minima.end());
  if (*smallest == *largest) return none(equal_minima);
  try {
    const std::optional<Sample> s = fitted_sample(distribution, minima);
    if (!s) return none(no_logarithm);
    if (!(s->l2 > 0)) return none(equal_minima);
    return fit_sample(distribution, *s, {*smallest, *largest});
  } catch (const std::exception&) {  // Boost.Math's evaluation and domain errors
    return none("o ajuste não converge");
  }
}

}  // namespace cp::analysis::l_moments
