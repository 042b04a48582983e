// The tests of fit on a small sample of minima against fixed distributions,
// with answers worked out with SciPy 1.10 (kstest, and the Anderson–Darling
// sum and Filliben's medians written out; the A² formula agrees with
// scipy.stats.anderson's, 0.14081095004070932 for the normal with the
// sample's own mean and deviation):
//
//   import numpy as np; from scipy import stats
//   x = np.array([12.4, 9.8, 15.1, 7.6, 11.0, 13.3, 8.9, 10.2, 14.7, 6.5, 9.1, 12.0])
//   n = len(x); xs = np.sort(x); i = np.arange(1, n + 1)
//   m = (i - 0.3175) / (n + 0.365); m[-1] = 0.5**(1/n); m[0] = 1 - m[-1]
//   def ad(F):
//       F = np.clip(F, 2.0**-53, 1 - 2.0**-53)
//       return -n - np.sum((2*i - 1) * (np.log(F) + np.log1p(-F[::-1]))) / n
//   for d in [stats.norm(10.9, 2.6), stats.gumbel_l(12.1, 2.2), stats.uniform(7, 8)]:
//       print(stats.kstest(x, d.cdf).statistic, ad(d.cdf(xs)), np.corrcoef(xs, d.ppf(m))[0, 1])
#include "analysis/fit_tests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

using namespace cp;

namespace {

using analysis::fit_tests::FitStatistics;

const std::vector<double> minima = {12.4, 9.8, 15.1, 7.6, 11.0, 13.3, 8.9, 10.2, 14.7, 6.5, 9.1, 12.0};

using analysis::distributions::Distribution;
using analysis::distributions::Fitted;

void expect_statistics(const std::optional<FitStatistics>& statistics, const FitStatistics& expected,
                       const char* what) {
  ASSERT_TRUE(statistics) << what;
  EXPECT_NEAR(statistics->kolmogorov_smirnov, expected.kolmogorov_smirnov, 1e-13) << what;
  EXPECT_NEAR(statistics->anderson_darling, expected.anderson_darling, 1e-12) << what;
  EXPECT_NEAR(statistics->ppcc, expected.ppcc, 1e-13) << what;
}

TEST(FitTests, TheThreeStatisticsAgainstSciPy) {
  struct Case {
    const char* what;
    Fitted fitted;
    FitStatistics expected;
  };
  const Case cases[] = {
      {"normal(10.9, 2.6), Pearson III of no skew", {Distribution::pearson3, {10.9, 2.6, 0}},
       {0.10612394814276183, 0.16218824475894955, 0.9935167852448207}},
      {"Gumbel for minima (12.1, 2.2)", {Distribution::gumbel, {12.1, 2.2, 0}},
       {0.15597926059332978, 0.3812776010095078, 0.9752131199261994}},
  };
  for (const Case& c : cases) expect_statistics(analysis::fit_tests::fit_statistics(minima, c.fitted), c.expected, c.what);
  // Uniform on [7, 15]: 6.5 below it has F = 0 and 15.1 above it F = 1, so
  // A² takes F held at 2⁻⁵³ and 1 − 2⁻⁵³.
  const auto uniform_cdf = [](double x) { return std::clamp((x - 7) / 8, 0.0, 1.0); };
  const auto uniform_quantile = [](double f) { return 7 + 8 * f; };
  expect_statistics(analysis::fit_tests::fit_statistics(minima, uniform_cdf, uniform_quantile),
                    {0.12916666666666654, 5.699045125676577, 0.993530622895333}, "uniform on [7, 15]");
}

TEST(FitTests, FillibenMediansAtTheEndsAndBetween) {
  // SciPy, as above, for n = 12.
  const std::vector<double> twelve = analysis::fit_tests::filliben_medians(12);
  ASSERT_EQ(twelve.size(), 12u);
  EXPECT_NEAR(twelve[0], 0.05612568731830647, 1e-16);
  EXPECT_NEAR(twelve[1], 0.13606955115244643, 1e-16);
  EXPECT_NEAR(twelve[6], 0.540436716538617, 1e-16);
  EXPECT_NEAR(twelve[11], 0.9438743126816935, 1e-16);
  const std::vector<double> two = analysis::fit_tests::filliben_medians(2);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_DOUBLE_EQ(two[0], 1 - std::sqrt(0.5));
  EXPECT_DOUBLE_EQ(two[1], std::sqrt(0.5));
  EXPECT_EQ(analysis::fit_tests::filliben_medians(1), std::vector<double>{0.5});
}

TEST(FitTests, KolmogorovSmirnovTakesTheStepOnEitherSide) {
  // Against the uniform on [0, 1]: for {0.1, 0.2} the largest distance is
  // above the step function's top, 1 − 0.2; for {0.8, 0.9} below its
  // bottom, 0.8 − 0; for {0.95} alone, 0.95 − 0.
  const auto cdf = [](double x) { return x; };
  EXPECT_NEAR(analysis::fit_tests::kolmogorov_smirnov(std::vector<double>{0.1, 0.2}, cdf), 0.8, 1e-15);
  EXPECT_NEAR(analysis::fit_tests::kolmogorov_smirnov(std::vector<double>{0.8, 0.9}, cdf), 0.8, 1e-15);
  EXPECT_NEAR(analysis::fit_tests::kolmogorov_smirnov(std::vector<double>{0.95}, cdf), 0.95, 1e-15);
}

TEST(FitTests, AndersonDarlingStaysFiniteWithACdfOfZeroOrOne) {
  // One value at F = 0 and one at F = 1: A² = −2 − (1/2)(ln ε + ln ε + 3 (ln(1 − ε) + ln(1 − ε)))
  // with ε = 2⁻⁵³, the values held, about 34.74.
  const auto cdf = [](double x) { return x < 0 ? 0.0 : 1.0; };
  const double epsilon = std::ldexp(1.0, -53);
  const double expected = -2 - (2 * std::log(epsilon) + 6 * std::log1p(-epsilon)) / 2;
  EXPECT_NEAR(analysis::fit_tests::anderson_darling(std::vector<double>{-1, 1}, cdf), expected, 1e-12);
  EXPECT_TRUE(std::isfinite(expected));
}

TEST(FitTests, NoStatisticsWhenThePpccIsUndefined) {
  const Fitted normal{Distribution::pearson3, {10, 2, 0}};
  EXPECT_FALSE(analysis::fit_tests::fit_statistics(std::vector<double>{7, 7, 7, 7}, normal));
  EXPECT_FALSE(analysis::fit_tests::fit_statistics(std::vector<double>{7}, normal));
  const auto cdf = [](double x) { return std::clamp(x / 20, 0.0, 1.0); };
  const auto unbounded = [](double f) { return f > 0.9 ? std::numeric_limits<double>::infinity() : 20 * f; };
  EXPECT_FALSE(analysis::fit_tests::fit_statistics(minima, cdf, unbounded));
  const auto flat = [](double) { return 3.0; };
  EXPECT_FALSE(analysis::fit_tests::fit_statistics(minima, cdf, flat));
  const auto not_a_number = [](double) { return std::numeric_limits<double>::quiet_NaN(); };
  const auto quantile = [](double f) { return 20 * f; };
  EXPECT_FALSE(analysis::fit_tests::fit_statistics(minima, not_a_number, quantile));
  EXPECT_TRUE(analysis::fit_tests::fit_statistics(minima, cdf, quantile));
}

TEST(FitTests, RankingByPpccThenByAndersonDarling) {
  using Row = std::optional<FitStatistics>;
  struct Case {
    const char* what;
    std::vector<Row> statistics;
    std::vector<std::size_t> expected;
  };
  const std::vector<Case> cases = {
      {"the largest PPCC first, whatever A² says",
       {FitStatistics{0.1, 0.2, 0.95}, FitStatistics{0.2, 0.9, 0.99}, FitStatistics{0.1, 0.1, 0.97}},
       {1, 2, 0}},
      {"a fit that failed is left out", {std::nullopt, FitStatistics{0.1, 0.2, 0.9}, std::nullopt}, {1}},
      {"PPCCs within 1e-10 are a tie, the smaller A² first",
       {FitStatistics{0.1, 0.5, 0.98}, FitStatistics{0.1, 0.3, 0.98 - 5e-11}, FitStatistics{0.1, 0.1, 0.97}},
       {1, 0, 2}},
      {"PPCCs 1e-9 apart are no tie",
       {FitStatistics{0.1, 0.5, 0.98}, FitStatistics{0.1, 0.3, 0.98 - 1e-9}}, {0, 1}},
      {"equal in both, the smaller index first", {FitStatistics{0.1, 0.3, 0.98}, FitStatistics{0.1, 0.3, 0.98}},
       {0, 1}},
      {"none fitted", {std::nullopt}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(analysis::fit_tests::ranking(c.statistics), c.expected) << c.what;
}

}  // namespace
