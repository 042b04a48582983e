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
  EXPECT_TRUE(analysis::low_flows::annual_minima(series, choices, 3).empty());
  choices = {};
  choices.max_missing_percent = 0;
  EXPECT_THROW(analysis::low_flows::annual_minima(series, choices, 3),
               platform::Error);  // both years miss days: nothing counted
  choices.max_missing_percent = 1;
  EXPECT_EQ(analysis::low_flows::annual_minima(series, choices, 3).size(), 2u);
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
