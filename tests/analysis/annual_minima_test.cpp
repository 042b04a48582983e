// The annual minima of D-day flows on small series whose minima are worked
// out by hand in each case.
#include "analysis/annual_minima.h"

#include <gtest/gtest.h>

#include "platform/errors.h"

using namespace cp;

namespace {

using namespace std::chrono_literals;
using std::chrono::sys_days;

// Every day from `first` to `last` at 10, then the changes given.
input::dated::DailySeries series_of(sys_days first, sys_days last,
                                    std::initializer_list<std::pair<sys_days, std::optional<double>>> changes) {
  input::dated::DailySeries series;
  series.first_day = first;
  series.flows.assign(static_cast<std::size_t>((last - first).count()) + 1, 10.0);
  for (const auto& [day, flow] : changes) series.flows[static_cast<std::size_t>((day - first).count())] = flow;
  return series;
}

TEST(AnnualMinima, TheSmallestMeanOfDPresentDaysInARowEachYear) {
  const input::dated::DailySeries series = series_of(sys_days(2001y / 1 / 1), sys_days(2002y / 12 / 31),
                                                     {{sys_days(2001y / 1 / 5), 1.0},
                                                      {sys_days(2001y / 1 / 6), 2.0},
                                                      {sys_days(2001y / 1 / 7), 3.0},
                                                      // 2002: a gap breaks the windows over it.
                                                      {sys_days(2002y / 3 / 1), 0.5},
                                                      {sys_days(2002y / 3 / 2), std::nullopt},
                                                      {sys_days(2002y / 3 / 3), 0.5},
                                                      {sys_days(2002y / 3 / 4), 0.5},
                                                      {sys_days(2002y / 3 / 5), 0.5}});
  const std::vector<analysis::low_flows::AnnualMinimum> minima = analysis::low_flows::annual_minima(series, {}, 3);
  ASSERT_EQ(minima.size(), 2u);
  EXPECT_EQ(minima[0].start_year, 2001);
  EXPECT_DOUBLE_EQ(minima[0].flow, 2.0);  // (1 + 2 + 3) / 3
  EXPECT_EQ(minima[0].last_day, sys_days(2001y / 1 / 7));
  EXPECT_EQ(minima[1].start_year, 2002);
  EXPECT_DOUBLE_EQ(minima[1].flow, 0.5);  // 3 to 5 March; 1 March's windows cross the gap
  EXPECT_EQ(minima[1].last_day, sys_days(2002y / 3 / 5));
}

TEST(AnnualMinima, AWindowStaysInItsHydrologicalYearAndItsMonths) {
  // Years from October: 29 and 30 September 2001 close 2000/01, 1 October opens 2001/02.
  const input::dated::DailySeries series =
      series_of(sys_days(2000y / 10 / 1), sys_days(2002y / 9 / 30),
                {{sys_days(2001y / 9 / 29), 1.0}, {sys_days(2001y / 9 / 30), 1.0}, {sys_days(2001y / 10 / 1), 1.0}});
  analysis::day_selection::DayChoices choices;
  choices.hydrological_year_start = 10;
  std::vector<analysis::low_flows::AnnualMinimum> minima = analysis::low_flows::annual_minima(series, choices, 3);
  ASSERT_EQ(minima.size(), 2u);
  EXPECT_DOUBLE_EQ(minima[0].flow, 4.0);  // (10 + 1 + 1) / 3, ending 30 September
  EXPECT_EQ(minima[0].last_day, sys_days(2001y / 9 / 30));
  EXPECT_DOUBLE_EQ(minima[1].flow, 7.0);  // (1 + 10 + 10) / 3, ending 3 October
  EXPECT_EQ(minima[1].last_day, sys_days(2001y / 10 / 3));

  // Only October: 2000/01 has its October at 10, 2001/02 its 1 October at 1.
  choices.months.fill(false);
  choices.months[9] = true;
  minima = analysis::low_flows::annual_minima(series, choices, 3);
  ASSERT_EQ(minima.size(), 2u);
  EXPECT_DOUBLE_EQ(minima[0].flow, 10.0);
  EXPECT_DOUBLE_EQ(minima[1].flow, 7.0);
}

TEST(AnnualMinima, YearsDroppedOrWithoutAWindowHaveNoMinimum) {
  // 2001 misses one day; 2002 has no three present days in a row in its
  // last week, the only days the period keeps of it.
  const input::dated::DailySeries series = series_of(sys_days(2001y / 1 / 1), sys_days(2002y / 12 / 31),
                                                     {{sys_days(2001y / 6 / 1), std::nullopt},
                                                      {sys_days(2002y / 12 / 27), std::nullopt},
                                                      {sys_days(2002y / 12 / 30), std::nullopt}});
  analysis::day_selection::DayChoices choices;
  choices.last = sys_days(2002y / 12 / 31);
  choices.first = sys_days(2002y / 12 / 25);
  choices.max_missing_percent = 100;
  analysis::low_flows::MinimaYears years = analysis::low_flows::minima_years(series, choices, 3);
  EXPECT_TRUE(years.minima.empty());
  ASSERT_EQ(years.left_out.size(), 1u);
  EXPECT_EQ(years.left_out[0].start_year, 2002);
  EXPECT_EQ(years.left_out[0].reason, analysis::low_flows::LeftOutReason::no_window);
  // By default the week's 2 missing days of 7 (28.6 %) leave it out first.
  choices.max_missing_percent.reset();
  years = analysis::low_flows::minima_years(series, choices, 3);
  ASSERT_EQ(years.left_out.size(), 1u);
  EXPECT_EQ(years.left_out[0].reason, analysis::low_flows::LeftOutReason::missing_days);
  EXPECT_DOUBLE_EQ(years.left_out[0].missing_percent, 200.0 / 7);

  // Both years miss days: neither has a minimum, and a limit that keeps no
  // year is no error for the low flows (the curve's count would refuse it).
  choices = {};
  choices.max_missing_percent = 0;
  years = analysis::low_flows::minima_years(series, choices, 3);
  EXPECT_TRUE(years.minima.empty());
  ASSERT_EQ(years.left_out.size(), 2u);
  EXPECT_EQ(years.left_out[0].start_year, 2001);
  EXPECT_DOUBLE_EQ(years.left_out[0].missing_percent, 100.0 / 365);
  EXPECT_EQ(years.left_out[1].start_year, 2002);
  EXPECT_DOUBLE_EQ(years.left_out[1].missing_percent, 200.0 / 365);
  choices.max_missing_percent = 1;
  EXPECT_EQ(analysis::low_flows::annual_minima(series, choices, 3).size(), 2u);
}

TEST(AnnualMinima, WithoutMaxFalhasAYearCountsWithAtMostFivePercentMissing) {
  // 2001 misses 18 days (4.93 %), 2002 19 (5.21 %); the limit given counts for the minima too.
  input::dated::DailySeries series = series_of(sys_days(2001y / 1 / 1), sys_days(2002y / 12 / 31), {});
  for (int day = 0; day < 18; ++day) series.flows[static_cast<std::size_t>(100 + day)] = std::nullopt;
  for (int day = 0; day < 19; ++day) series.flows[static_cast<std::size_t>(465 + day)] = std::nullopt;
  analysis::low_flows::MinimaYears years = analysis::low_flows::minima_years(series, {}, 7);
  ASSERT_EQ(years.minima.size(), 1u);
  EXPECT_EQ(years.minima[0].start_year, 2001);
  ASSERT_EQ(years.left_out.size(), 1u);
  EXPECT_EQ(years.left_out[0].start_year, 2002);
  EXPECT_DOUBLE_EQ(years.left_out[0].missing_percent, 1900.0 / 365);
  analysis::day_selection::DayChoices all;
  all.max_missing_percent = 100;
  years = analysis::low_flows::minima_years(series, all, 7);
  EXPECT_EQ(years.minima.size(), 2u);
  EXPECT_TRUE(years.left_out.empty());
}

TEST(AnnualMinima, AMinimumWithinDDaysOfTheYearsStartOrEndIsAtItsEdge) {
  // D = 3. 2001: the window 2 to 4 January ends 3 days after 1 January (at
  // the edge); 2002: 3 to 5 January ends 4 days after (not); 2003: 28 to 30
  // December begins 3 days before the 31st (at the edge); 2004: 27 to 29
  // December, 4 days before (not).
  input::dated::DailySeries series = series_of(sys_days(2001y / 1 / 1), sys_days(2004y / 12 / 31), {});
  const auto low_window = [&](sys_days first) {
    for (int day = 0; day < 3; ++day)
      series.flows[static_cast<std::size_t>((first - series.first_day).count() + day)] = 1.0;
  };
  low_window(sys_days(2001y / 1 / 2));
  low_window(sys_days(2002y / 1 / 3));
  low_window(sys_days(2003y / 12 / 28));
  low_window(sys_days(2004y / 12 / 27));
  const analysis::low_flows::MinimaYears years = analysis::low_flows::minima_years(series, {}, 3);
  ASSERT_EQ(years.minima.size(), 4u);
  EXPECT_TRUE(years.minima[0].at_edge);
  EXPECT_FALSE(years.minima[1].at_edge);
  EXPECT_TRUE(years.minima[2].at_edge);
  EXPECT_FALSE(years.minima[3].at_edge);
  EXPECT_EQ(years.minima_at_edge(), 2u);
  EXPECT_FALSE(years.suggested_year_start);  // four years: too few for a suggestion
}

TEST(AnnualMinima, TheSuggestedStartIsTheMonthAfterTheLowestMeanFlow) {
  struct Case {
    unsigned driest;  // the month at 1, every other day at 10
    int years;
    std::optional<unsigned> suggested;
  };
  for (const Case c : {Case{8, 10, 9}, Case{12, 10, 1}, Case{8, 9, std::nullopt}}) {
    const sys_days first = sys_days(2001y / 1 / 1);
    input::dated::DailySeries series =
        series_of(first, sys_days(std::chrono::year(2000 + c.years) / 12 / 31), {});
    for (std::size_t i = 0; i < series.flows.size(); ++i)
      if (static_cast<unsigned>(std::chrono::year_month_day(first + std::chrono::days(i)).month()) == c.driest)
        series.flows[i] = 1.0;
    EXPECT_EQ(analysis::low_flows::minima_years(series, {}, 7).suggested_year_start, c.suggested) << c.driest << ' ' << c.years;
  }
}

TEST(AnnualMinima, ADurationOutsideOneToAYearIsRefused) {
  const input::dated::DailySeries series = series_of(sys_days(2001y / 1 / 1), sys_days(2001y / 12 / 31), {});
  for (const int duration : {0, 367}) {
    try {
      analysis::low_flows::annual_minima(series, {}, duration);
      FAIL() << duration;
    } catch (const platform::Error& error) {
      EXPECT_EQ(std::string(error.what()),
                "A duração deve estar entre 1 e 366 dias (D=" + std::to_string(duration) + ")");
    }
  }
  EXPECT_EQ(analysis::low_flows::annual_minima(series, {}, 365).size(), 1u);
  EXPECT_TRUE(analysis::low_flows::annual_minima(series, {}, 366).empty());  // 2001 has 365 days
}

}  // namespace
