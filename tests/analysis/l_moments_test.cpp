// The sample L-moments against answers worked by hand and by
// tests/analysis/l_moment_reference.py (the textbook probability-weighted
// moments in NumPy).
#include "analysis/l_moments.h"

#include <gtest/gtest.h>

#include <vector>

#include "l_moment_samples.h"

using namespace cp;

namespace {

TEST(LMoments, FourValuesWorkedByHand) {
  // x = 1, 2, 3, 4: b0 = 5/2, b1 = 5/3, b2 = 5/4, b3 = 1, so l2 = 2 b1 − b0 =
  // 5/6 and l3 = l4 = 0 (the values are evenly spread).
  const std::vector<double> values = {3, 1, 4, 2};
  const analysis::l_moments::Sample s = analysis::l_moments::sample(values);
  EXPECT_DOUBLE_EQ(s.l1, 2.5);
  EXPECT_DOUBLE_EQ(s.l2, 5.0 / 6);
  EXPECT_NEAR(s.t3, 0, 1e-15);
  EXPECT_NEAR(s.t4, 0, 1e-15);
}

TEST(LMoments, UnsortedSetsGiveTheTextbookValues) {
  struct Case {
    const std::vector<double>* values;
    double l1, l2, t3, t4;
  };
  for (const Case& c : {
           Case{&test_samples::strong_skew, 4.632000000000001, 1.1249999999999991, 0.43142028985507325,
                0.26979358805444953},
           Case{&test_samples::negative_skew, 17.066666666666666, 1.1927536231884055, -0.33869987849331284,
                0.17140726830880976},
           Case{&test_samples::mild_skew, 5.945833333333333, 0.7994565217391285, 0.072286426467263,
                0.18561157854154695},
       }) {
    const analysis::l_moments::Sample s = analysis::l_moments::sample(*c.values);
    EXPECT_NEAR(s.l1, c.l1, 1e-12 * c.l1);
    EXPECT_NEAR(s.l2, c.l2, 1e-12 * c.l2);
    EXPECT_NEAR(s.t3, c.t3, 1e-12);
    EXPECT_NEAR(s.t4, c.t4, 1e-12);
  }
}

TEST(LMoments, EqualValuesHaveNoSpreadAndNoRatios) {
  const std::vector<double> values(12, 0.7);
  const analysis::l_moments::Sample s = analysis::l_moments::sample(values);
  EXPECT_EQ(s.l1, 0.7);
  EXPECT_EQ(s.l2, 0);
  EXPECT_EQ(s.t3, 0);
  EXPECT_EQ(s.t4, 0);
}

}  // namespace
