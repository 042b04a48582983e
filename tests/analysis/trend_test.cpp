// Mann–Kendall and Sen's slope on small yearly series whose S, variance,
// z, p-value and slope were worked out with a short Python script written
// from the formulas (math.erfc for the normal tail), and by hand where
// noted; and the annual means the trend is asked of.
#include "analysis/trend.h"

#include <gtest/gtest.h>

using namespace cp;

namespace {

struct TrendCase {
  const char* name;
  std::vector<analysis::trend::YearValue> values;
  double s, variance, z, p_value, sen_slope;
};

TEST(Trend, MannKendallWithTiesAndSensSlope) {
  const TrendCase cases[] = {
      // 10 years; ties of 4, 5 and 7: variance 10 x 9 x 25 / 18 - 3 x 1 = 122 by hand.
      {"rising with ties",
       {{2001, 5}, {2002, 3}, {2003, 4}, {2004, 4}, {2005, 6}, {2006, 7}, {2007, 5}, {2008, 8}, {2009, 9}, {2010, 7}},
       28, 122, 2.4444651431480002, 0.014506709814540537, 0.5},
      // Years missing between: the slopes are per year, not per value;
      // a tie of three 11.5: variance 6 x 5 x 17 / 18 - 3 x 2 x 11 / 18 = 74/3.
      {"falling, years left out",
       {{1990, 12.0}, {1991, 11.5}, {1993, 11.5}, {1994, 10.0}, {1995, 11.5}, {1998, 9.0}},
       -10, 74.0 / 3, -1.8121213490778656, 0.06996744829844564, -0.35714285714285715},
      // Six pairs, an even count: Sen the mean of the middle two of -2, 0.5,
      // 2, 7/3, 3, 6 by hand, (2 + 7/3) / 2; S = 4, variance 4 x 3 x 13 / 18.
      {"even pairs", {{2000, 1}, {2001, 4}, {2002, 2}, {2003, 8}}, 4, 26.0 / 3, 1.0190493307301363, 0.308179547467054,
       13.0 / 6},
      // No change: S = 0, z = 0, p = 1; every value tied: variance 0.
      {"flat", {{2000, 2}, {2001, 2}, {2002, 2}}, 0, 0, 0, 1, 0},
  };
  for (const TrendCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<analysis::trend::Trend> trend = analysis::trend::trend(c.values);
    ASSERT_TRUE(trend);
    EXPECT_EQ(trend->s, c.s);
    EXPECT_NEAR(trend->variance, c.variance, 1e-12);
    EXPECT_NEAR(trend->z, c.z, 1e-12);
    EXPECT_NEAR(trend->p_value, c.p_value, 1e-12);
    EXPECT_NEAR(trend->sen_slope, c.sen_slope, 1e-12);
  }
}

TEST(Trend, NoneUnderThreeYears) {
  const std::vector<analysis::trend::YearValue> two = {{2000, 1}, {2001, 2}};
  EXPECT_FALSE(analysis::trend::trend(two));
}

TEST(Trend, AnnualMeansOfTheYearsTheLowFlowLimitKeeps) {
  using namespace std::chrono_literals;
  input::dated::DailySeries series;
  series.first_day = std::chrono::sys_days(2001y / 1 / 1);
  series.flows.assign(3 * 365, 4.0);
  // 2002: 1 to 10 June at 40, 20 July missing (under 5 %): mean (10 x 40 + 354 x 4) / 364.
  for (std::size_t day = 365 + 151; day < 365 + 161; ++day) series.flows[day] = 40.0;
  series.flows[365 + 200] = std::nullopt;
  // 2003: 30 days of 365 missing (over 5 %): left out.
  for (std::size_t day = 730; day < 760; ++day) series.flows[day] = std::nullopt;
  const std::vector<analysis::trend::YearValue> means = analysis::trend::annual_means(series, {});
  ASSERT_EQ(means.size(), 2u);
  EXPECT_EQ(means[0].year, 2001);
  EXPECT_DOUBLE_EQ(means[0].value, 4.0);
  EXPECT_EQ(means[1].year, 2002);
  EXPECT_NEAR(means[1].value, (10 * 40.0 + 354 * 4.0) / 364, 1e-12);
}

}  // namespace
