// The L-moment ratios of each family against values known in closed form
// (the exponential, τ3 = ±1/3 and τ4 = 1/6, is the GEV of k = 1 and the
// Pearson III of g = ±2; the Gumbel and the normal are the limits), against
// tests/analysis/l_moment_reference.py for the log-normal, and the shapes
// solved back from their τ3.
#include "analysis/l_moment_ratios.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

using namespace cp;
using namespace cp::analysis::l_moments;

namespace {

TEST(LMomentRatios, ClosedFormsAndLimits) {
  EXPECT_NEAR(gev_tau3(1), -1.0 / 3, 1e-13);
  EXPECT_NEAR(gev_tau4(1), 1.0 / 6, 1e-13);
  EXPECT_NEAR(pearson3_tau3(2), 1.0 / 3, 1e-14);
  EXPECT_NEAR(pearson3_tau3(-2), -1.0 / 3, 1e-14);
  EXPECT_NEAR(pearson3_tau4(2), 1.0 / 6, 1e-12);
  EXPECT_NEAR(pearson3_tau4(-2), 1.0 / 6, 1e-12);
  // The Gumbel for maxima at k = 0, reached smoothly from both sides.
  EXPECT_NEAR(gev_tau3(0), -gumbel_minima_tau3, 1e-13);
  EXPECT_NEAR(gev_tau4(0), gumbel_tau4, 1e-13);
  for (const double k : {-1e-9, 1e-9}) {
    EXPECT_NEAR(gev_tau3(k), -gumbel_minima_tau3, 1e-8) << k;
    EXPECT_NEAR(gev_tau4(k), gumbel_tau4, 1e-8) << k;
  }
  EXPECT_NEAR(lognormal_tau3(1e-4), 0, 1e-4);
  EXPECT_NEAR(lognormal_tau4(1e-4), normal_tau4, 1e-8);
  // From the reference script's three-parameter log-normal of the strong set.
  EXPECT_NEAR(lognormal_tau3(0.9256245494821135), 0.43142028985507325, 1e-12);
  EXPECT_NEAR(lognormal_tau4(0.9256245494821135), 0.2706923385444542, 1e-10);
}

TEST(LMomentRatios, PearsonNearTheNormalIsContinuous) {
  // 2e-4 is where τ3 turns proportional to g and τ4 the normal's; the
  // incomplete beta function keeps about 1e-6 of τ3 there.
  for (const double g : {2e-4, -2e-4}) {
    EXPECT_NEAR(pearson3_tau3(g * (1 - 1e-9)), pearson3_tau3(g * (1 + 1e-9)), 1e-6 * std::abs(pearson3_tau3(g)));
    EXPECT_NEAR(pearson3_tau4(g * (1 - 1e-9)), pearson3_tau4(g * (1 + 1e-9)), 1e-8);
  }
  EXPECT_NEAR(pearson3_tau3(2e-4) / 2e-4, pearson3_tau3(2e-3) / 2e-3, 1e-6);
}

TEST(LMomentRatios, ShapesSolveBackTheirTau3) {
  for (const double k : {-0.9, -0.25, -1e-6, 1e-6, 0.4, 1.3, 8.0}) {
    const std::optional<double> solved = gev_shape(gev_tau3(k));
    ASSERT_TRUE(solved) << k;
    EXPECT_NEAR(*solved, k, 1e-9 * std::max(1.0, std::abs(k))) << k;
  }
  for (const double g : {-20.0, -2.6, -0.16, -1e-5, 1e-5, 0.44, 2.0, 30.0}) {
    const std::optional<double> solved = pearson3_skew(pearson3_tau3(g));
    ASSERT_TRUE(solved) << g;
    EXPECT_NEAR(*solved, g, 1e-8 * std::abs(g)) << g;
  }
  for (const double sigma : {1e-6, 0.15, 0.93, 3.0}) {
    const std::optional<double> solved = lognormal_shape(lognormal_tau3(sigma));
    ASSERT_TRUE(solved) << sigma;
    EXPECT_NEAR(*solved, sigma, 1e-9 * sigma) << sigma;
  }
}

TEST(LMomentRatios, NoShapeBeyondTheFamilysReach) {
  EXPECT_FALSE(gev_shape(0.9999));
  EXPECT_FALSE(gev_shape(-1));
  EXPECT_FALSE(pearson3_skew(0.999));
  EXPECT_FALSE(pearson3_skew(-0.999));
  EXPECT_FALSE(lognormal_shape(-0.1));
  EXPECT_FALSE(lognormal_shape(0));
}

}  // namespace
