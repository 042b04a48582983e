// How well a fitted distribution matches the sample it was fitted to (the
// annual minima): the Kolmogorov–Smirnov and Anderson–Darling statistics and
// Filliben's probability-plot correlation coefficient, and the ranking of
// several fits by the last. The formulas are written up in docs/low_flows.md.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "analysis/distributions.h"

namespace cp::analysis::fit_tests {

// A fitted distribution as its non-exceedance probability F(x) and its
// quantile x(F), F in (0, 1).
using Cdf = std::function<double(double)>;
using Quantile = std::function<double(double)>;

struct FitStatistics {
  double kolmogorov_smirnov;  // D = max |F(x) − the sample's step function|, in [0, 1]
  double anderson_darling;    // A², 0 or more
  double ppcc;                // the probability-plot correlation coefficient, in [−1, 1]
};

// Filliben's medians of the uniform order statistics of a sample of n:
// m_n = 0.5^(1/n), m_1 = 1 − m_n, m_i = (i − 0.3175) / (n + 0.365) between;
// for n = 1, {0.5}. Requires: n >= 1.
std::vector<double> filliben_medians(std::size_t n);

// D = max over the sorted sample x_(1..n) of i/n − F(x_(i)) and F(x_(i)) − (i − 1)/n.
// Requires: `sorted` ascending, not empty.
double kolmogorov_smirnov(std::span<const double> sorted, const Cdf& cdf);

// A² = −n − (1/n) Σ (2i − 1) [ln F(x_(i)) + ln(1 − F(x_(n+1−i)))] over the
// sorted sample. A cdf of 0 or 1 at a sample value (a value outside the
// fitted support, or so far in a tail that F rounds) has no logarithm: F is
// held in [2⁻⁵³, 1 − 2⁻⁵³], the nearest values to 0 and 1 that 1 − F tells
// apart, so such a fit gets a large, finite A² (about 37 for each term).
// Requires: `sorted` ascending, not empty.
double anderson_darling(std::span<const double> sorted, const Cdf& cdf);

// The correlation of the sorted sample with the quantiles at Filliben's
// medians, x(m_i); none when it is undefined: fewer than 2 values, all
// values equal, or a quantile not finite or all quantiles equal.
// Requires: `sorted` ascending.
std::optional<double> ppcc(std::span<const double> sorted, const Quantile& quantile);

// The three statistics of `sample` (in any order) against the fit; none
// when the PPCC is undefined (above) or the cdf is not a number at a value.
std::optional<FitStatistics> fit_statistics(std::span<const double> sample, const Cdf& cdf, const Quantile& quantile);

// The same against distributions::cdf and quantile of `fitted`.
// Requires: distributions::admissible(fitted).
std::optional<FitStatistics> fit_statistics(std::span<const double> sample, const distributions::Fitted& fitted);

// PPCCs closer than this are a tie, so that two fits of one distribution (the
// GEV for minima with κ > 0 and the three-parameter Weibull) are told apart
// by A², not by rounding.
inline constexpr double ppcc_tie = 1e-10;

// The indices of `statistics` from the best fit to the worst, leaving out
// the empty ones: the largest PPCC first, a tie (within ppcc_tie of the
// largest left) going to the smaller A², then to the smaller index.
std::vector<std::size_t> ranking(std::span<const std::optional<FitStatistics>> statistics);

}  // namespace cp::analysis::fit_tests
