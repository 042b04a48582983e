// The monthly curves of a small series whose months are worked out by hand:
//
//   2001: 1 to 31 January flow 1 to 31 (1 January 0.1 instead), February
//         missing, March to December 10;
//   2002: January 100, February and March missing (59 of its 90 days: 65.6 %).
//
// January 2001 alone, 31 distinct flows from 31 down: by `classe` Qp is the
// k-th largest with k = ceil(31 p / 100): Q10 the 4th (28), Q50 the 16th (16),
// Q90 the 28th (4); by `weibull`, position 32 p / 100: Q10 between the 3rd and
// 4th (29 - 0.2 = 28.8), Q50 the 16th, Q90 between the 28th and 29th (3.2).
#include "analysis/monthly_curves.h"

#include <gtest/gtest.h>

#include "platform/numbers/real48_store.h"

using namespace cp;

namespace {

using namespace std::chrono_literals;
using std::chrono::sys_days;
using Flows = std::vector<std::optional<double>>;

input::dated::DailySeries two_winters() {
  input::dated::DailySeries series;
  series.first_day = sys_days(2001y / 1 / 1);
  const sys_days last = sys_days(2002y / 3 / 31);
  for (sys_days day = series.first_day; day <= last; day += std::chrono::days(1)) {
    const std::chrono::year_month_day date(day);
    std::optional<double> flow;
    if (date.year() == 2001y && date.month() == std::chrono::January)
      flow = day == series.first_day ? 0.1 : static_cast<double>(static_cast<unsigned>(date.day()));
    else if (date.year() == 2001y && date.month() != std::chrono::February)
      flow = 10;
    else if (date.year() == 2002y && date.month() == std::chrono::January)
      flow = 100;
    series.flows.push_back(flow);
  }
  return series;
}

const std::vector<double> percents = {10, 50, 90};

TEST(MonthlyCurves, EachMonthIsTheCurveOfItsDaysInTheYearsKept) {
  analysis::day_selection::DayChoices choices;
  choices.max_missing_percent = 50;  // drops 2002
  const analysis::curve_families::MonthlyCurves classes =
      analysis::curve_families::monthly_curves(two_winters(), choices, percents, analysis::quantiles::Method::classes);
  EXPECT_EQ(classes.method, analysis::quantiles::Method::classes);
  EXPECT_EQ(classes.percents, percents);
  const analysis::curve_families::MonthCurve& january = classes.months[0];
  EXPECT_EQ(january.month, 1u);
  ASSERT_EQ(january.curve.size(), 31u);
  EXPECT_EQ(january.curve.front(), 31);
  // Each flow as read: 0.1 is the double 0.1, not the table's six-byte real.
  EXPECT_EQ(january.curve.back(), 0.1);
  EXPECT_NE(january.curve.back(), static_cast<double>(platform::store_real48(0.1)));
  EXPECT_EQ(january.flows, (Flows{28, 16, 4}));
  EXPECT_EQ(january.note(), "");
  EXPECT_EQ(classes.months[2].curve.size(), 31u);
  EXPECT_EQ(classes.months[2].flows, (Flows{10, 10, 10}));
  EXPECT_EQ(classes.months[11].month, 12u);
  EXPECT_EQ(classes.months[11].flows, (Flows{10, 10, 10}));

  const analysis::curve_families::MonthlyCurves weibull =
      analysis::curve_families::monthly_curves(two_winters(), choices, percents, analysis::quantiles::Method::weibull);
  EXPECT_EQ(weibull.method, analysis::quantiles::Method::weibull);
  ASSERT_TRUE(weibull.months[0].flows[0] && weibull.months[0].flows[2]);
  EXPECT_DOUBLE_EQ(*weibull.months[0].flows[0], 28.8);
  EXPECT_EQ(weibull.months[0].flows[1], 16);
  EXPECT_DOUBLE_EQ(*weibull.months[0].flows[2], 3.2);

  // Without the limit 2002 is kept: January holds 31 days at 100 (50 %)
  // above 2001's; Q60 is the 38th largest, 2001's 7th (25).
  const std::vector<double> upper = {50, 60};
  const analysis::curve_families::MonthlyCurves both =
      analysis::curve_families::monthly_curves(two_winters(), {}, upper, analysis::quantiles::Method::classes);
  EXPECT_EQ(both.months[0].curve.size(), 62u);
  EXPECT_EQ(both.months[0].flows, (Flows{100, 25}));
}

TEST(MonthlyCurves, AMonthWithoutDataHasEmptyFlowsAndSaysSo) {
  // February has no flow; with only January chosen, and from 10 January
  // 2001, March has none either and January holds 10 to 31 and 2002's days.
  analysis::day_selection::DayChoices choices;
  choices.first = sys_days(2001y / 1 / 10);
  choices.months.fill(false);
  choices.months[0] = true;
  for (const analysis::quantiles::Method method :
       {analysis::quantiles::Method::classes, analysis::quantiles::Method::weibull}) {
    const analysis::curve_families::MonthlyCurves all =
        analysis::curve_families::monthly_curves(two_winters(), {}, percents, method);
    EXPECT_TRUE(all.months[1].curve.empty());
    EXPECT_EQ(all.months[1].flows, Flows(3));
    EXPECT_EQ(all.months[1].note(), "sem dados");

    const analysis::curve_families::MonthlyCurves january =
        analysis::curve_families::monthly_curves(two_winters(), choices, percents, method);
    EXPECT_EQ(january.months[0].curve.size(), 53u);
    EXPECT_EQ(january.months[0].curve.back(), 10);
    for (std::size_t month = 1; month < 12; ++month) {
      EXPECT_EQ(january.months[month].flows, Flows(3)) << month;
      EXPECT_EQ(january.months[month].note(), analysis::curve_families::no_data) << month;
    }
  }
}

}  // namespace
