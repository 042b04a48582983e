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
#include <string_view>
#include <vector>

#include "analysis/bootstrap.h"
#include "analysis/distributions.h"
#include "analysis/fit_tests.h"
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

// The distribution a method fits; none for the empirical method.
std::optional<distributions::Distribution> distribution_of(Method method);

// How the distributions are fitted: by moments (the default), by
// L-moments (analysis/l_moment_fits.h) or by maximum likelihood
// (analysis/maximum_likelihood_fits.h, started from the moments' fit, or
// the L-moments' when the moments give none).
enum class FitMethod { moments, l_moments, maximum_likelihood };

inline constexpr std::array<FitMethod, 3> fit_methods = {FitMethod::moments, FitMethod::l_moments,
                                                         FitMethod::maximum_likelihood};

// "momentos", "lmomentos", "mv".
const char* fit_method_name(FitMethod fit);

// The fitting method of that name, or none.
std::optional<FitMethod> fit_method_named(std::string_view name);

// The choices of Q(D,T): the empirical method's plotting positions, the
// fitting method, and whether each fit is assessed
// (low_flow_assessment.h: its tests of fit, its L-moment ratio check, its
// confidence interval by a parametric bootstrap of `interval`'s level,
// resamples and seed, and for log-Pearson III by moments the
// frequency-factor interval too).
struct LowFlowSettings {
  plotting_positions::Position position = plotting_positions::Position::weibull;
  FitMethod fit = FitMethod::moments;
  bool assess = false;
  bootstrap::Options interval = {};
};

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
  // Once assessed (low_flow_assessment::assess), for a fitted distribution,
  // of the minima it was fitted to (the positive ones when some are zero):
  std::optional<fit_tests::FitStatistics> statistics = std::nullopt;  // Kolmogorov–Smirnov, Anderson–Darling, PPCC
  std::optional<double> ratio_distance = std::nullopt;  // t4 − τ4(t3), or the distance to the fixed (τ3, τ4)
  std::optional<bootstrap::Bounds> bounds = std::nullopt;  // the bootstrap's confidence interval of the flow
  std::optional<bootstrap::Bounds> frequency_factor_bounds = std::nullopt;  // log-Pearson III by moments
  std::string interval_note = {};  // why a bound is missing; empty when none is
  // 1 for the best fit by the PPCC (ties by the Anderson–Darling A²), 2 for
  // the next...; 0 when not ranked (no statistics, or the empirical method).
  std::size_t rank = 0;
};

// "k=2.1 lambda=13.4": each of the fitted parameters' names, "=" and its
// value (common::number_text), apart by a blank.
std::string parameters_text(const distributions::Fitted& fitted);

// Q(D,T) by `method` from the annual minima `minima` with F = 1 /
// `return_period`, the distribution fitted by settings.fit (a fit by
// L-moments or maximum likelihood that cannot be made says why, as the
// moments' do); the empirical method interpolates between the minima's
// plotting positions by settings.position. When some minima are zero, every other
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
                 const LowFlowSettings& settings = {});

// Every method in the order of `methods` (settings.assess is the caller's:
// low_flow_assessment::assess). Raises platform::Error "São
// necessários pelo menos 10 anos com mínimas para Q<D>,<T> (há <n>)" with
// fewer minima than fewest_years (`duration` and `return_period` only name
// the statistic in it), and low_flow()'s error for a return_period of 1 or
// less.
std::vector<LowFlow> low_flows(std::span<const double> minima, int duration, double return_period,
                               const LowFlowSettings& settings = {});

}  // namespace cp::analysis::low_flows
