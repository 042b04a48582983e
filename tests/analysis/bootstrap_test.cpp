// The parametric bootstrap: its uniforms against MT19937-64 written out in
// Python from Matsumoto and Nishimura's mt19937-64.c (init_genrand64, the
// tempering), its interval against the exact sampling distribution of a
// normal quantile fitted by moments, and its reproducibility by seed.
//
// The exact bounds (SciPy 1.10): for n values of N(μ, σ), Q = m + z_F s has
// m ~ N(μ, σ²/n) and (n − 1) s²/σ² ~ χ²(n − 1), independent, so
//
//   cdf = lambda q: integrate.quad(lambda c: stats.norm.cdf((q - z*sigma*np.sqrt(c/(n-1)) - mu) / (sigma/np.sqrt(n)))
//                                  * stats.chi2.pdf(c, n - 1), 0, 400, limit=200, epsabs=1e-13)[0]
//   optimize.brentq(lambda q: cdf(q) - 0.05, 70, 100)   # 84.08272390949233
//   optimize.brentq(lambda q: cdf(q) - 0.95, 70, 100)   # 90.38245979231058
//
// with μ = 100, σ = 10, n = 50, F = 0.1 (the true quantile 87.184484344554).
#include "analysis/bootstrap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <random>
#include <vector>

#include <boost/math/distributions/normal.hpp>

using namespace cp;

namespace {

TEST(Bootstrap, UniformsAreTheTop53BitsOfMt19937_64) {
  std::mt19937_64 engine;
  engine.discard(9999);
  EXPECT_EQ(engine(), 9981545732273789042u);  // the standard's check of the engine
  analysis::bootstrap::Uniforms uniforms(5489);  // the engine's default seed
  for (int i = 0; i < 9999; ++i) uniforms.next();
  // 9981545732273789042 >> 11 = 4873801627086811.
  EXPECT_EQ(uniforms.next(), std::ldexp(4873801627086811.0, -53));
}

double identity(double u) { return u; }

TEST(Bootstrap, EachResampleDrawsItsValuesInTurnFromTheSeed) {
  // The first three uniforms of the default seed, from the Python MT19937-64.
  std::vector<std::vector<double>> samples;
  const analysis::bootstrap::Refit keep = [&samples](std::span<double> sample, double) {
    samples.emplace_back(sample.begin(), sample.end());
    return std::optional<double>(sample[0]);
  };
  analysis::bootstrap::interval(3, identity, keep, 0.1, {.confidence = 0.9, .resamples = 2});
  ASSERT_EQ(samples.size(), 2u);
  EXPECT_EQ(samples[0], (std::vector<double>{0.18544568036135967, 0.3364348376998302, 0.8217300863867159}));
  EXPECT_NE(samples[1], samples[0]);
}

using analysis::distributions::Distribution;
using analysis::distributions::Fitted;

struct Moments {
  double mean;
  double deviation;  // with n - 1
};

Moments moments_of(std::span<const double> sample) {
  const double n = static_cast<double>(sample.size());
  const double mean = std::accumulate(sample.begin(), sample.end(), 0.0) / n;
  double squares = 0;
  for (const double x : sample) squares += (x - mean) * (x - mean);
  return {mean, std::sqrt(squares / (n - 1))};
}

// The normal, as a Pearson III of no skew, fitted by moments.
std::optional<Fitted> normal_fit(std::span<double> sample) {
  const Moments m = moments_of(sample);
  return Fitted{Distribution::pearson3, {m.mean, m.deviation, 0}};
}

TEST(Bootstrap, TheIntervalIsThatOfTheRefittedQuantilesDistribution) {
  const Fitted truth{Distribution::pearson3, {100, 10, 0}};
  const analysis::bootstrap::Interval answer =
      analysis::bootstrap::interval(50, truth, normal_fit, 0.1, {.confidence = 0.9, .resamples = 4000});
  ASSERT_TRUE(answer.bounds) << answer.reason;
  EXPECT_EQ(answer.resamples, 4000u);
  EXPECT_EQ(answer.failed, 0u);
  EXPECT_TRUE(answer.reason.empty());
  // The Monte Carlo error of a 5 % quantile of 4000 draws is about 0.065 here.
  EXPECT_NEAR(answer.bounds->lower, 84.08272390949233, 0.3);
  EXPECT_NEAR(answer.bounds->upper, 90.38245979231058, 0.3);
  EXPECT_LT(answer.bounds->lower, 87.184484344554);
  EXPECT_GT(answer.bounds->upper, 87.184484344554);
}

TEST(Bootstrap, ARefitThatIsNotADistributionFails) {
  const Fitted truth{Distribution::pearson3, {100, 10, 0}};
  const analysis::bootstrap::FittedRefit negative_deviation = [](std::span<double> sample) {
    const Moments m = moments_of(sample);
    return std::optional<Fitted>(Fitted{Distribution::pearson3, {m.mean, -m.deviation, 0}});
  };
  const analysis::bootstrap::Interval answer =
      analysis::bootstrap::interval(10, truth, negative_deviation, 0.1, {.resamples = 20});
  EXPECT_FALSE(answer.bounds);
  EXPECT_EQ(answer.failed, 20u);
  EXPECT_EQ(answer.reason, "20 de 20 reamostras não se ajustaram (mais da metade)");
}

// Q(F) of the normal fitted by moments, m + z_F s.
std::optional<double> normal_refit(std::span<double> sample, double probability) {
  const Moments m = moments_of(sample);
  return m.mean + boost::math::quantile(boost::math::normal_distribution<double>(), probability) * m.deviation;
}

double normal_100_10(double u) {
  return boost::math::quantile(boost::math::normal_distribution<double>(100, 10), u);
}

TEST(Bootstrap, OneSeedOneIntervalBitForBit) {
  const auto run = [](std::uint64_t seed) {
    return analysis::bootstrap::interval(30, normal_100_10, normal_refit, 0.1, {.seed = seed}).bounds.value();
  };
  const analysis::bootstrap::Bounds first = run(analysis::bootstrap::default_seed);
  const analysis::bootstrap::Bounds again = run(analysis::bootstrap::default_seed);
  EXPECT_EQ(first.lower, again.lower);
  EXPECT_EQ(first.upper, again.upper);
  const analysis::bootstrap::Bounds other = run(7);
  EXPECT_NE(first.lower, other.lower);
  EXPECT_NE(first.upper, other.upper);
  // The default options: 1000 resamples, 90 %.
  EXPECT_EQ(analysis::bootstrap::interval(30, normal_100_10, normal_refit, 0.1).resamples, 1000u);
}

// Fails (none, NaN or infinity in turn) on the calls whose number is below
// `failures`, and gives the sample's first value otherwise.
analysis::bootstrap::Refit failing(std::size_t failures) {
  return [failures, calls = std::size_t{0}](std::span<double> sample, double) mutable -> std::optional<double> {
    const std::size_t call = calls++;
    if (call >= failures) return sample[0];
    switch (call % 3) {
      case 0: return std::nullopt;
      case 1: return std::numeric_limits<double>::quiet_NaN();
      default: return std::numeric_limits<double>::infinity();
    }
  };
}

TEST(Bootstrap, FailedRefitsAreLeftOutUpToHalf) {
  const analysis::bootstrap::Interval half = analysis::bootstrap::interval(5, identity, failing(50), 0.1,
                                                                           {.confidence = 0.9, .resamples = 100});
  ASSERT_TRUE(half.bounds) << half.reason;
  EXPECT_EQ(half.failed, 50u);
  // The 50 values kept are uniforms: their 5 % and 95 % quantiles lie inside (0, 1).
  EXPECT_GT(half.bounds->lower, 0);
  EXPECT_LT(half.bounds->upper, 1);
  EXPECT_LT(half.bounds->lower, half.bounds->upper);

  const analysis::bootstrap::Interval more = analysis::bootstrap::interval(5, identity, failing(51), 0.1,
                                                                           {.confidence = 0.9, .resamples = 100});
  EXPECT_FALSE(more.bounds);
  EXPECT_EQ(more.failed, 51u);
  EXPECT_EQ(more.reason, "51 de 100 reamostras não se ajustaram (mais da metade)");
}

TEST(Bootstrap, LinearQuantileAsNumpy) {
  // np.quantile([1, 2, 4, 8, 16], [0, 0.05, 0.5, 0.95, 1]) and np.quantile([1, 2, 4], [0.05, 0.95]).
  const std::vector<double> five = {1, 2, 4, 8, 16};
  struct Case {
    double p;
    double expected;
  };
  for (const Case& c : {Case{0, 1}, Case{0.05, 1.2}, Case{0.5, 4}, Case{0.95, 14.4}, Case{1, 16}})
    EXPECT_NEAR(analysis::bootstrap::linear_quantile(five, c.p), c.expected, 1e-14) << c.p;
  const std::vector<double> three = {1, 2, 4};
  EXPECT_NEAR(analysis::bootstrap::linear_quantile(three, 0.05), 1.1, 1e-15);
  EXPECT_NEAR(analysis::bootstrap::linear_quantile(three, 0.95), 3.8, 1e-15);
  EXPECT_EQ(analysis::bootstrap::linear_quantile(std::vector<double>{2.5}, 0.9), 2.5);
}

}  // namespace
