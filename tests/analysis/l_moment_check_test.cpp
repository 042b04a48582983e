// The L-moment ratio check of each distribution on the three made-up sets of
// minima, against tests/analysis/l_moment_reference.py: there τ4 of the
// three-parameter families is integrated by scipy.integrate.quad from the
// fitted quantile function, and the fixed points are the Gumbel's (ln X
// for weibull) and the normal's (ln X for lognormal).
#include "analysis/l_moment_check.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "l_moment_samples.h"

using namespace cp;

namespace {

using analysis::distributions::Distribution;

// The distance takes two forms. A two-parameter family is a single point, so the value is the
// straight-line distance to it: for strong_skew and gumbel, sqrt((0.4314 + 0.1699)² + (0.2698 −
// 0.1504)²) = 0.6131. A three-parameter family is a curve, so the value is the signed t4 − τ4 at
// the sample's t3, negative when the sample lies below the curve.
TEST(LMomentCheck, DistanceOfTheSampleFromEachDistribution) {
  struct Case {
    const std::vector<double>* minima;
    Distribution distribution;
    double distance;
  };
  // The gev and weibull3 rows agree because both describe one family with different parameters.
  // The strong_skew rows of gev, weibull3 and pearson3 have a distance although the L-moment fit
  // of that set is refused: the ratios do not depend on where the lower bound falls.
  for (const Case& c : {
           Case{&test_samples::strong_skew, Distribution::gumbel, 0.613088052616299},
           Case{&test_samples::strong_skew, Distribution::weibull, 0.420078427879586},
           Case{&test_samples::strong_skew, Distribution::lognormal, 0.2516115111674984},
           Case{&test_samples::strong_skew, Distribution::gev, 0.04648046575869813},
           Case{&test_samples::strong_skew, Distribution::weibull3, 0.04648046575869813},
           Case{&test_samples::strong_skew, Distribution::pearson3, 0.061629737225438436},
           Case{&test_samples::strong_skew, Distribution::log_pearson3, 0.005017192616995708},
           Case{&test_samples::strong_skew, Distribution::lognormal3, -0.0008987504900046517},
           Case{&test_samples::negative_skew, Distribution::gumbel, 0.17008032142827453},
           Case{&test_samples::negative_skew, Distribution::weibull, 0.23646081241915906},
           Case{&test_samples::negative_skew, Distribution::lognormal, 0.40794688194768436},
           Case{&test_samples::negative_skew, Distribution::gev, -0.0678968691700666},
           Case{&test_samples::negative_skew, Distribution::pearson3, 0.002942971257145821},
           Case{&test_samples::negative_skew, Distribution::log_pearson3, 0.02423944534638678},
           Case{&test_samples::mild_skew, Distribution::gumbel, 0.2447610932839039},
           Case{&test_samples::mild_skew, Distribution::weibull, 0.11815587541839},
           Case{&test_samples::mild_skew, Distribution::lognormal, 0.08210840561490759},
           Case{&test_samples::mild_skew, Distribution::gev, 0.0821644361698097},
           Case{&test_samples::mild_skew, Distribution::weibull3, 0.0821644361698097},
           Case{&test_samples::mild_skew, Distribution::pearson3, 0.06144636450194123},
           Case{&test_samples::mild_skew, Distribution::log_pearson3, 0.058914381776721314},
           Case{&test_samples::mild_skew, Distribution::lognormal3, 0.058903078841099854},
       }) {
    const char* name = analysis::distributions::distribution_name(c.distribution);
    const std::optional<analysis::l_moments::RatioCheck> check =
        analysis::l_moments::ratio_check(c.distribution, *c.minima);
    ASSERT_TRUE(check) << name;
    // The tolerance is absolute because a distance may be close to zero, as the −0.0009 of
    // lognormal3, and its sign has to match too.
    EXPECT_NEAR(check->distance, c.distance, 1e-8) << name;
  }
}

TEST(LMomentCheck, ThePointsCompared) {
  // The strong set: t3, t4 of the minima; its GEV for minima's τ4 at that t3.
  const auto gev = analysis::l_moments::ratio_check(Distribution::gev, test_samples::strong_skew);
  ASSERT_TRUE(gev);
  EXPECT_NEAR(gev->t3, 0.43142028985507325, 1e-12);
  EXPECT_NEAR(gev->t4, 0.26979358805444953, 1e-12);
  // Exact equality holds because τ3 is the sample's own t3, not a value worked back from the
  // solved shape, so the whole distance is in t4.
  EXPECT_EQ(gev->tau3, gev->t3);
  // The distance is t4 − τ4, so τ4 = 0.26979 − 0.04648 = 0.22331.
  EXPECT_NEAR(gev->tau4, 0.26979358805444953 - 0.04648046575869813, 1e-10);
  // The Gumbel for minima's fixed point, 3 − 2 log2 3 and 16 − 10 log2 3.
  const auto gumbel = analysis::l_moments::ratio_check(Distribution::gumbel, test_samples::strong_skew);
  ASSERT_TRUE(gumbel);
  EXPECT_NEAR(gumbel->tau3, -0.16992500144231215, 1e-15);
  EXPECT_NEAR(gumbel->tau4, 0.15037499278843924, 1e-15);
}

TEST(LMomentCheck, NoCheckWhereNoShapeHasTheSamplesT3) {
  // Equal values have no spread (l2 = 0), so their ratios are undefined and there is nothing to
  // compare.
  const std::vector<double> equal(12, 5.0);
  std::vector<double> with_zero = test_samples::mild_skew;
  // One zero is enough to rule out the families compared through ln X.
  with_zero[4] = 0;
  EXPECT_FALSE(analysis::l_moments::ratio_check(Distribution::gumbel, equal));
  EXPECT_FALSE(analysis::l_moments::ratio_check(Distribution::lognormal, with_zero));
  // This set has t3 = −0.339, below the −0.170 that weibull3 must exceed and the 0 that lognormal3
  // must exceed.
  EXPECT_FALSE(analysis::l_moments::ratio_check(Distribution::weibull3, test_samples::negative_skew));
  EXPECT_FALSE(analysis::l_moments::ratio_check(Distribution::lognormal3, test_samples::negative_skew));
  // The Gumbel is compared on the minima themselves, without logarithms, so the same zero does no
  // harm.
  EXPECT_TRUE(analysis::l_moments::ratio_check(Distribution::gumbel, with_zero));
}

}  // namespace
