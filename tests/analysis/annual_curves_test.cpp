// The annual curves and their band on a series whose years are simple:
// 2001 flows 1, 2, ..., 365 (day of the year), 2002 twice that, 2003
// 1000 - day, and 2004 one day (1 January) at 50. By `classe` a year of 365
// distinct flows has Qp = its k-th largest with k = ceil(365 p / 100); the
// answers and the band, with numpy 1.24 (np.percentile's default linear
// rule, an implementation independent of ours):
//
//   import numpy as np
//   i = np.arange(1, 366); P = np.arange(1, 100)
//   years = [np.sort(y)[::-1].astype(float) for y in (i, 2 * i, 1000 - i)] + [np.array([50.])]
//   classe = lambda y, p: y[-(-len(y) * p // 100) - 1]
//   weibull = lambda y, p: np.interp(p, 100 * np.arange(1, len(y) + 1) / (len(y) + 1), y)
//   for rule in (classe, weibull):
//       M = np.array([[rule(y, p) for p in P] for y in years])
//       for p in (1, 10, 50, 90, 99):
//           print(p, M[:, p - 1], *(np.percentile(M[:, p - 1], q) for q in (50, 10, 90)))
//
//   classe  1: 362 724 996 50   543 143.60000000000002 914.4000000000001
//          10: 329 658 963 50   493.5 133.70000000000002 871.5
//          50: 183 366 817 50   274.5 89.9 681.7
//          90: 37 74 671 50     62.0 40.9 491.9000000000001
//          99: 4 8 638 50       29.0 5.2 461.60000000000014
//   weibull 1: 362.34 ...       543.51 143.702 914.8420000000001
//          10: 329.4 ...        494.09999999999997 133.82 872.02
//          90: 36.6 ...         61.59999999999999 40.61999999999999 491.3800000000001
//          99: 3.66 ...         28.66000000000001 4.758000000000012 461.3620000000001
#include "analysis/annual_curves.h"

#include <gtest/gtest.h>

#include <vector>

using namespace cp;

namespace {

using namespace std::chrono_literals;
using std::chrono::sys_days;

input::dated::DailySeries simple_years() {
  input::dated::DailySeries series;
  series.first_day = sys_days(2001y / 1 / 1);
  for (const int year : {2001, 2002, 2003})
    for (int day = 1; day <= 365; ++day)
      series.flows.push_back(year == 2001 ? day : year == 2002 ? 2 * day : 1000 - day);
  series.flows.push_back(50);  // 1 January 2004
  return series;
}

struct BandAt {
  int percent;
  std::vector<double> years;
  double median, lower, upper;
};

// Every year kept, 2004 of one day too: --max-falhas 100.
analysis::day_selection::DayChoices every_year() {
  analysis::day_selection::DayChoices choices;
  choices.max_missing_percent = 100;
  return choices;
}

TEST(AnnualCurves, EachYearHasItsCurveAndTheBandIsNumpysPercentileAcrossThem) {
  const analysis::curve_families::AnnualCurves curves =
      analysis::curve_families::annual_curves(simple_years(), every_year(), analysis::quantiles::Method::classes);
  EXPECT_EQ(curves.method, analysis::quantiles::Method::classes);
  ASSERT_EQ(curves.years.size(), 4u);
  EXPECT_EQ(curves.years[0].start_year, 2001);
  EXPECT_EQ(curves.years[0].curve.size(), 365u);
  EXPECT_EQ(curves.years[0].curve.front(), 365);
  EXPECT_EQ(curves.years[3].start_year, 2004);
  // A year of one day: that day at every p.
  EXPECT_EQ(curves.years[3].flows, std::vector<double>(99, 50));
  ASSERT_EQ(curves.band.median.size(), 99u);
  for (const BandAt& at : {BandAt{1, {362, 724, 996, 50}, 543, 143.60000000000002, 914.4000000000001},
                           BandAt{10, {329, 658, 963, 50}, 493.5, 133.70000000000002, 871.5},
                           BandAt{50, {183, 366, 817, 50}, 274.5, 89.9, 681.7},
                           BandAt{90, {37, 74, 671, 50}, 62, 40.9, 491.9000000000001},
                           BandAt{99, {4, 8, 638, 50}, 29, 5.2, 461.60000000000014}}) {
    const auto k = static_cast<std::size_t>(at.percent - 1);
    for (std::size_t y = 0; y < 4; ++y) EXPECT_EQ(curves.years[y].flows[k], at.years[y]) << at.percent;
    EXPECT_EQ(curves.band.median[k], at.median) << at.percent;
    EXPECT_EQ(curves.band.lower[k], at.lower) << at.percent;
    EXPECT_EQ(curves.band.upper[k], at.upper) << at.percent;
  }

  const analysis::curve_families::AnnualCurves weibull =
      analysis::curve_families::annual_curves(simple_years(), every_year(), analysis::quantiles::Method::weibull);
  EXPECT_EQ(weibull.method, analysis::quantiles::Method::weibull);
  EXPECT_EQ(weibull.years[3].flows, std::vector<double>(99, 50));
  EXPECT_DOUBLE_EQ(weibull.years[0].flows[0], 362.34);  // position 3.66: 363 - 0.66
  for (const BandAt& at : {BandAt{1, {}, 543.51, 143.702, 914.8420000000001},
                           BandAt{10, {}, 494.09999999999997, 133.82, 872.02},
                           BandAt{90, {}, 61.59999999999999, 40.61999999999999, 491.3800000000001},
                           BandAt{99, {}, 28.66000000000001, 4.758000000000012, 461.3620000000001}}) {
    const auto k = static_cast<std::size_t>(at.percent - 1);
    EXPECT_NEAR(weibull.band.median[k], at.median, 1e-9 * at.median) << at.percent;
    EXPECT_NEAR(weibull.band.lower[k], at.lower, 1e-9 * at.lower) << at.percent;
    EXPECT_NEAR(weibull.band.upper[k], at.upper, 1e-9 * at.upper) << at.percent;
  }
}

TEST(AnnualCurves, YearsFollowTheHydrologicalYearAndMaxFalhasAndOneYearIsItsOwnBand) {
  // Years from July: 2000/01 holds January to June 2001 (181 days).
  analysis::day_selection::DayChoices from_july = every_year();
  from_july.hydrological_year_start = 7;
  const analysis::curve_families::AnnualCurves july =
      analysis::curve_families::annual_curves(simple_years(), from_july, analysis::quantiles::Method::classes);
  ASSERT_EQ(july.years.size(), 4u);
  EXPECT_EQ(july.years[0].start_year, 2000);
  EXPECT_EQ(july.years[0].curve.size(), 181u);
  EXPECT_EQ(july.years[3].start_year, 2003);

  // A missing day drops 2002 when no missing day is allowed, and 2004, of
  // which the file covers only 1 January, misses its other 365 days.
  input::dated::DailySeries gap = simple_years();
  gap.flows[400] = std::nullopt;
  analysis::day_selection::DayChoices strict;
  strict.max_missing_percent = 0;
  const analysis::curve_families::AnnualCurves kept =
      analysis::curve_families::annual_curves(gap, strict, analysis::quantiles::Method::classes);
  ASSERT_EQ(kept.years.size(), 2u);
  EXPECT_EQ(kept.years[0].start_year, 2001);
  EXPECT_EQ(kept.years[1].start_year, 2003);

  // Without --max-falhas a year counts with at most 5 % of its days
  // missing: 2004 (365 of 366) is left out, 2002 (1 of 365) kept; from
  // July, 2000/01 (184 of 365) and 2003/04 (183 of 366) too.
  const analysis::curve_families::AnnualCurves by_default =
      analysis::curve_families::annual_curves(gap, {}, analysis::quantiles::Method::classes);
  ASSERT_EQ(by_default.years.size(), 3u);
  EXPECT_EQ(by_default.years[2].start_year, 2003);
  analysis::day_selection::DayChoices july_by_default;
  july_by_default.hydrological_year_start = 7;
  const analysis::curve_families::AnnualCurves july_kept =
      analysis::curve_families::annual_curves(simple_years(), july_by_default, analysis::quantiles::Method::classes);
  ASSERT_EQ(july_kept.years.size(), 2u);
  EXPECT_EQ(july_kept.years[0].start_year, 2001);
  EXPECT_EQ(july_kept.years[1].start_year, 2002);

  analysis::day_selection::DayChoices only_2001;
  only_2001.last = sys_days(2001y / 12 / 31);
  for (const analysis::quantiles::Method method :
       {analysis::quantiles::Method::classes, analysis::quantiles::Method::weibull}) {
    const analysis::curve_families::AnnualCurves one =
        analysis::curve_families::annual_curves(simple_years(), only_2001, method);
    ASSERT_EQ(one.years.size(), 1u);
    EXPECT_EQ(one.band.median, one.years[0].flows);
    EXPECT_EQ(one.band.lower, one.years[0].flows);
    EXPECT_EQ(one.band.upper, one.years[0].flows);
  }
}

TEST(AnnualCurves, LinearPercentileGivesNumpysDouble) {
  // np.percentile([0.1, 0.7, 0.3, 1.9, 2.2, 1.3], q) for q = 0, 10, 12.6, 33.3, 50, 90, 100;
  // at 12.6 (weight 0.63 from 0.1 to 0.3) a + (b - a) t would give 0.226, numpy
  // takes b - (b - a)(1 - t).
  const std::vector<double> values = {0.1, 0.7, 0.3, 1.9, 2.2, 1.3};
  struct Case {
    double percent;
    double expected;
  };
  for (const Case c : {Case{0, 0.1}, Case{10, 0.2}, Case{12.6, 0.22599999999999998}, Case{33.3, 0.5659999999999998},
                       Case{50, 1.0}, Case{90, 2.05}, Case{100, 2.2}})
    EXPECT_EQ(analysis::curve_families::linear_percentile(values, c.percent), c.expected) << c.percent;
  EXPECT_EQ(analysis::curve_families::linear_percentile(std::vector<double>{4.5}, 10), 4.5);
}

}  // namespace
