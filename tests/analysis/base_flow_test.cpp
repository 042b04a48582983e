// The base flow by the smoothed minima, on short series whose blocks,
// turning points and base flows are worked out by hand below (and checked
// with a short Python script written from the method's description).
#include "analysis/base_flow.h"

#include <gtest/gtest.h>

using namespace cp;

namespace {

input::dated::DailySeries series_of(std::vector<std::optional<double>> flows) {
  input::dated::DailySeries series;
  series.first_day = std::chrono::sys_days(std::chrono::year(2001) / 1 / 1);
  series.flows = std::move(flows);
  return series;
}

void expect_base(const analysis::base_flow::BaseFlow& result, std::size_t day, std::optional<double> expected) {
  ASSERT_LT(day, result.flows.size());
  if (!expected) {
    EXPECT_FALSE(result.flows[day]) << "day " << day;
    return;
  }
  ASSERT_TRUE(result.flows[day]) << "day " << day;
  EXPECT_NEAR(*result.flows[day], *expected, 1e-12) << "day " << day;
}

TEST(BaseFlow, InterpolatesBetweenTurningPointsCappedByTheFlow) {
  // Block minima: 8 (day 2), 6 (day 6), 5 (day 12), 5.6 (day 19), 8 (day 21),
  // 7 (day 25), 10 (day 30). Turning points: 5 (0.9 x 5 = 4.5 <= 6 and 5.6)
  // and 7 (6.3 <= 8 and 10); not 6 (5.4 > 5), 5.6 (5.04 > 5), 8 (7.2 > 5.6);
  // the first and last blocks have one neighbour only.
  const analysis::base_flow::BaseFlow result = analysis::base_flow::base_flow(series_of({
      10, 9, 8, 9, 10,  7, 6, 7, 8, 9,   8, 9, 5, 9, 10,  9, 9, 9, 9, 5.6,
      9, 8, 9, 10, 11,  7, 8, 9, 10, 11,  10, 10, 10, 10, 10}));
  ASSERT_EQ(result.flows.size(), 35u);
  for (std::size_t day = 0; day < 12; ++day) expect_base(result, day, std::nullopt);
  expect_base(result, 12, 5.0);
  expect_base(result, 13, 5.0 + 2.0 / 13);
  expect_base(result, 18, 5.0 + 12.0 / 13);
  expect_base(result, 19, 5.6);  // the line's 5 + 14/13 is above the day's flow
  expect_base(result, 24, 5.0 + 24.0 / 13);
  expect_base(result, 25, 7.0);
  for (std::size_t day = 26; day < 35; ++day) expect_base(result, day, std::nullopt);
  // Base flow 14 x 6 - (79/13 - 5.6) = 1085.8/13 over the flows of days
  // 12 to 25, 119.6.
  ASSERT_TRUE(result.index);
  EXPECT_NEAR(*result.index, 1085.8 / 13 / 119.6, 1e-12);  // 0.698353...
}

TEST(BaseFlow, AMissingDayTakesItsBlocksMinimumAndTheStretchOverIt) {
  const std::optional<double> missing;
  // Block minima: 10, 4 (day 5), 9, none (day 16 missing), 9, 3 (day 25), 9,
  // 5 (day 37), 9; days 45 and 46 are no whole block. Turning points 4, 3
  // and 5; the blocks beside the missing one have a neighbour without a
  // minimum. Days 5 to 25 have a missing day: no base flow there.
  const analysis::base_flow::BaseFlow result = analysis::base_flow::base_flow(series_of({
      10, 10, 10, 10, 10,  4, 5, 6, 7, 8,  9, 9, 9, 9, 9,  9, missing, 9, 9, 9,  9, 9, 9, 9, 9,
      3, 4, 5, 6, 7,  9, 9, 9, 9, 9,  6, 6, 5, 6, 6,  9, 9, 9, 9, 9,  9, 9}));
  for (std::size_t day = 0; day < 25; ++day) expect_base(result, day, std::nullopt);
  expect_base(result, 25, 3.0);
  expect_base(result, 31, 4.0);
  expect_base(result, 37, 5.0);
  for (std::size_t day = 38; day < 47; ++day) expect_base(result, day, std::nullopt);
  // 13 days from 3 to 5, 52, over their flows, 87.
  ASSERT_TRUE(result.index);
  EXPECT_NEAR(*result.index, 52.0 / 87, 1e-12);
}

TEST(BaseFlow, NoIndexWithoutTwoTurningPointsOrWithZeroFlows) {
  // One turning point (the middle block) only.
  EXPECT_FALSE(analysis::base_flow::base_flow(series_of({9, 9, 9, 9, 9, 1, 2, 3, 4, 5, 9, 9, 9, 9, 9})).index);
  EXPECT_FALSE(analysis::base_flow::base_flow(series_of({})).index);
  // Every block's minimum 0 is a turning point, but the flows sum to 0.
  const analysis::base_flow::BaseFlow dry = analysis::base_flow::base_flow(series_of(std::vector<std::optional<double>>(20, 0.0)));
  expect_base(dry, 5, 0.0);
  EXPECT_FALSE(dry.index);
}

}  // namespace
