// MAM(D) on a series whose 3-day minima are worked out by hand.
#include "analysis/mean_annual_minimum.h"

#include <gtest/gtest.h>

using namespace cp;

namespace {

using namespace std::chrono_literals;

TEST(MeanAnnualMinimum, TheMeanOfTheYearsMinima) {
  input::dated::DailySeries series;
  series.first_day = std::chrono::sys_days(2001y / 1 / 1);
  series.flows.assign(3 * 365, 10.0);
  // 3-day minima: 2001 (1 + 2 + 3) / 3 = 2; 2002 three days at 4 = 4;
  // 2003 none below 10. MAM(3) = (2 + 4 + 10) / 3 = 16 / 3.
  series.flows[100] = 1.0;
  series.flows[101] = 2.0;
  series.flows[102] = 3.0;
  for (std::size_t day = 365 + 50; day < 365 + 53; ++day) series.flows[day] = 4.0;
  const analysis::low_flows::MinimaYears years = analysis::low_flows::minima_years(series, {}, 3);
  ASSERT_EQ(years.minima.size(), 3u);
  const std::optional<double> mam = analysis::low_flows::mean_annual_minimum(years.minima);
  ASSERT_TRUE(mam);
  EXPECT_NEAR(*mam, 16.0 / 3, 1e-12);
  EXPECT_FALSE(analysis::low_flows::mean_annual_minimum({}));
}

}  // namespace
