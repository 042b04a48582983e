// Q(D,T), the D-day low flow of return period T: the flow whose
// non-exceedance probability among the annual minima is F = 1/T, by each
// of nine methods (Weibull, Gumbel for minima, log-normal, log-Pearson
// type III, the empirical one, then the generalised extreme value for
// minima, the three-parameter Weibull, Pearson type III and the
// three-parameter log-normal; all but the empirical one fitted by moments).
// The definitions are written up in docs/low_flows.md.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "analysis/distributions.h"
#include "analysis/plotting_positions.h"

namespace cp::analysis::low_flows {

enum class Method { weibull, gumbel, lognormal, log_pearson3, empirical, gev, weibull3, pearson3, lognormal3 };

// The three-parameter distributions come after the first five, so that the
// outputs that list the methods keep the first five where they were.
inline constexpr std::array<Method, 9> methods = {Method::weibull,  Method::gumbel,   Method::lognormal,
                                                  Method::log_pearson3, Method::empirical, Method::gev,
                                                  Method::weibull3, Method::pearson3, Method::lognormal3};

// The method's name in the outputs: "weibull", "gumbel", "lognormal",
// "log-pearson3", "empirica", "gev", "weibull3", "pearson3", "lognormal3".
const char* method_name(Method method);

// The fewest annual minima a fit takes.
inline constexpr std::size_t fewest_years = 10;

// One method's answer: the flow, or none with the reason; `parameters`
// names the fitted parameters and their values ("k=2.1 lambda=13.4"), or
// the reason when there is no flow. `fitted` is the distribution fitted
// (none for the empirical method and without a flow). When some minima are
// zero, `zero_share` is their share p0 and `fitted` the distribution of the
// positive ones: the mixed distribution of cdf p0 + (1 − p0) F₊(x) for x >= 0
// (written up in docs/low_flows.md); `parameters` then starts "p0=0.1 ".
struct LowFlow {
  Method method;
  std::optional<double> flow;
  std::string parameters;
  std::optional<distributions::Fitted> fitted = std::nullopt;
  double zero_share = 0;
};

// "k=2.1 lambda=13.4": each of the fitted parameters' names, "=" and its
// value (common::number_text), apart by a blank.
std::string parameters_text(const distributions::Fitted& fitted);

// Q(D,T) by `method` from the annual minima `minima` with F = 1 /
// `return_period`; the empirical method interpolates between the minima's
// plotting positions by `position`. When some minima are zero, every other
// method fits the positive ones and gives the flow of the mixed
// distribution: 0 for F <= p0, else the positive ones' flow at
// (F − p0)/(1 − p0); fewer than fewest_years positive minima give no flow.
// Requires: minima.size() >= fewest_years. Raises
// platform::Error "O período de retorno deve ser maior que 1 ano (T=<T>)"
// for a return_period of 1 or less. Never NaN: a method that cannot be fitted (s = 0, a minimum of zero
// or less for the logarithmic ones, an F outside the empirical range, a
// skew the three-parameter one cannot take, a fitted bound that leaves a
// minimum outside the distribution) gives no flow and says why.
LowFlow low_flow(std::span<const double> minima, double return_period, Method method,
                 plotting_positions::Position position = plotting_positions::Position::weibull);

// Every method in the order of `methods`. Raises platform::Error "São
// necessários pelo menos 10 anos com mínimas para Q<D>,<T> (há <n>)" with
// fewer minima than fewest_years (`duration` and `return_period` only name
// the statistic in it), and low_flow()'s error for a return_period of 1 or
// less.
std::vector<LowFlow> low_flows(std::span<const double> minima, int duration, double return_period,
                               plotting_positions::Position position = plotting_positions::Position::weibull);

}  // namespace cp::analysis::low_flows
