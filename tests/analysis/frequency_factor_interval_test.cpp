// The frequency-factor interval of log-Pearson III by moments against the
// textbook formula worked with SciPy 1.10, K from scipy.stats.pearson3:
//
//   y = np.log10(sample); n = len(y); my, sy = y.mean(), y.std(ddof=1)
//   g = n * np.sum((y - my)**3) / ((n - 1) * (n - 2) * sy**3)
//   K = stats.pearson3.ppf(F, g); z = stats.norm.ppf((1 + c) / 2)
//   a = 1 - z**2 / (2 * (n - 1)); b = K**2 - z**2 / n
//   KU = (K + np.sqrt(K**2 - a*b)) / a; KL = (K - np.sqrt(K**2 - a*b)) / a
//   10**(my + KL*sy), 10**(my + KU*sy), 10**(my + K*sy)
//
// on the minima of low_flow_fits_test.cpp (their Q7,10 by log-Pearson III,
// 10^(my + K sy), is the one checked there).
#include "analysis/frequency_factor_interval.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace cp;

namespace {

using analysis::distributions::Distribution;

TEST(FrequencyFactorInterval, BoundsOfTheTextbookFormula) {
  struct Case {
    const char* what;
    double mean, deviation, skew;
    double probability, confidence;
    double k, lower, upper, quantile;
  };
  const Case cases[] = {
      {"negative skew, T = 10, 90 %", 1.0238438445600486, 0.11235175728202995, -0.37192105070529696, 0.1, 0.9,
       -1.314746345754382, 5.934137691222567, 8.65916208619019, 7.518475385379897},
      {"positive skew, T = 10, 90 %", 0.6164713679416249, 0.20389852164929884, 1.516766578949927, 0.1, 0.9,
       -1.014131552210457, 1.771399746046622, 3.2589323473940093, 2.5685702238476167},
      {"negative skew, T = 50, 95 %", 1.0238438445600486, 0.11235175728202995, -0.37192105070529696, 0.02, 0.95,
       -2.247240953543181, 3.73447454956267, 7.305833901021687, 5.906937482116455},
  };
  for (const Case& c : cases) {
    const analysis::frequency_factor::Interval answer = analysis::frequency_factor::interval(
        {Distribution::log_pearson3, {c.mean, c.deviation, c.skew}}, 12, c.probability, c.confidence);
    ASSERT_TRUE(answer.bounds) << c.what << ": " << answer.reason;
    EXPECT_NEAR(answer.frequency_factor, c.k, 1e-12) << c.what;
    EXPECT_NEAR(answer.bounds->lower, c.lower, 1e-11 * c.lower) << c.what;
    EXPECT_NEAR(answer.bounds->upper, c.upper, 1e-11 * c.upper) << c.what;
    EXPECT_NEAR(std::pow(10.0, c.mean + answer.frequency_factor * c.deviation), c.quantile, 1e-11 * c.quantile)
        << c.what;
    EXPECT_TRUE(answer.reason.empty()) << c.what;
  }
}

TEST(FrequencyFactorInterval, NoSkewIsTheNormalQuantile) {
  // K = Φ⁻¹(0.1) = -1.2815515655446004.
  for (const double skew : {0.0, 1e-7})
    EXPECT_NEAR(analysis::frequency_factor::interval({Distribution::log_pearson3, {1, 0.1, skew}}, 20, 0.1, 0.9)
                    .frequency_factor,
                -1.2815515655446004, 1e-15)
        << skew;
}

TEST(FrequencyFactorInterval, TooFewMinimaForTheLevel) {
  // a = 1 − z²/(2(n − 1)) with z = 1.645 is negative for n = 2 and positive for n = 3.
  const analysis::distributions::Fitted fitted{Distribution::log_pearson3, {1, 0.1, 0.2}};
  const analysis::frequency_factor::Interval two = analysis::frequency_factor::interval(fitted, 2, 0.1, 0.9);
  EXPECT_FALSE(two.bounds);
  EXPECT_EQ(two.reason, "poucas mínimas (2) para o nível de confiança de 90 % pelo fator de frequência");
  EXPECT_TRUE(analysis::frequency_factor::interval(fitted, 3, 0.1, 0.9).bounds);
}

}  // namespace
