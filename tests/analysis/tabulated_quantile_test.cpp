// The tabulated quantile of the bootstrap's draws against the one it stands
// for, distributions::quantile, over each distribution, gentle and harsh
// shapes among them.
#include "analysis/tabulated_quantile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace cp;

namespace {

using analysis::bootstrap::TabulatedQuantile;
using analysis::distributions::Distribution;
using analysis::distributions::Fitted;

// The error allowed is a fraction of x(0.98) - x(0.02), so one bound serves every case whatever
// the scale of its flows.
TEST(TabulatedQuantile, WithinOneBillionthOfTheSpread) {
  // The two-parameter distributions leave the third parameter at 0. Shapes of both signs are tried
  // where the sign bends the curve the other way, and pearson3 goes up to skew 5, a gamma shape of
  // 4 / 5² = 0.16.
  const Fitted cases[] = {
      {Distribution::weibull, {2.1, 13.4, 0}},          {Distribution::weibull, {0.8, 13.4, 0}},
      {Distribution::gumbel, {12, 2.5, 0}},             {Distribution::lognormal, {2.4, 0.25, 0}},
      {Distribution::lognormal, {2.4, 1.5, 0}},         {Distribution::log_pearson3, {1.02, 0.11, -0.37}},
      {Distribution::log_pearson3, {1.02, 0.3, 2.5}},   {Distribution::gev, {12, 2.5, 0.2}},
      {Distribution::gev, {12, 2.5, -0.3}},             {Distribution::weibull3, {3, 0.9, 9}},
      {Distribution::pearson3, {11, 2.7, 0.3}},         {Distribution::pearson3, {11, 2.7, -2.9}},
      {Distribution::pearson3, {11, 2.7, 5}},           {Distribution::lognormal3, {2, 2.1, 0.3}},
  };
  for (const Fitted& fitted : cases) {
    const TabulatedQuantile table(fitted);
    const double spread = analysis::distributions::quantile(fitted, 0.98) - analysis::distributions::quantile(fitted, 0.02);
    double largest = 0;
    // Steps of 0.0000096 with both ends included: j = 0 gives 0.02, j = 50,000 gives 0.5 and the
    // last j gives 0.98.
    for (int j = 0; j <= 100'000; ++j) {
      const double f = 0.02 + 0.96 * j / 100'000.0;
      largest = std::max(largest, std::abs(table(f) - analysis::distributions::quantile(fitted, f)));
    }
    EXPECT_LT(largest, 1e-9 * spread) << analysis::distributions::distribution_name(fitted.distribution) << " "
                                      << fitted.parameters[0] << " " << fitted.parameters[1] << " "
                                      << fitted.parameters[2];
  }
}

TEST(TabulatedQuantile, TheTailsAndAnUntabulableShapeTakeTheQuantileItself) {
  const Fitted gumbel{Distribution::gumbel, {12, 2.5, 0}};
  const TabulatedQuantile table(gumbel);
  // 0.01999 and 0.98001 lie just outside the tabulated range. Equality is exact because the
  // quantile itself must answer there, not a close interpolation.
  for (const double f : {1e-12, 0.001, 0.01999, 0.98001, 0.9999})
    EXPECT_EQ(table(f), analysis::distributions::quantile(gumbel, f)) << f;
  // Skew 50: the gamma's shape 0.0016 puts x(0.02) on the lower bound,
  // where the density is 0: no slope to tabulate.
  const Fitted steep{Distribution::pearson3, {11, 2.7, 50}};
  const TabulatedQuantile untabulated(steep);
  // These probabilities lie inside the range a table would cover, so equality here shows that the
  // whole range falls back, not only the end where the slope fails.
  for (const double f : {0.02, 0.3, 0.5, 0.9})
    EXPECT_EQ(untabulated(f), analysis::distributions::quantile(steep, f)) << f;
}

}  // namespace
