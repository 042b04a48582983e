/*
 * Checks which days of a daily flow series count_days keeps for a chosen period, set of months and
 * limit of missing days, and how it groups them into years. Each test builds a series with
 * numbered_series, where a flow's value tells its position, so the flows returned show which days
 * were kept. The years are compared as text through year_text and years_text, which puts all their
 * fields into one comparison. Totals and error messages are checked beside them. The tests share
 * no state; each builds its own series and choices.
 */
#include "analysis/day_selection.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "input/day_text.h"
#include "platform/errors.h"
#include "support/expect_error.h"

using namespace cp;

namespace {

using analysis::day_selection::CountedDays;
using analysis::day_selection::DayChoices;
using std::chrono::sys_days;
using namespace std::chrono_literals;

// `days` days from `first`, day i (from 0) with the flow i + 1, but those
// in `missing` without one.
input::dated::DailySeries numbered_series(sys_days first, int days, const std::vector<sys_days>& missing = {}) {
  // A day's offset from `first` is its index, so every day in `missing` must lie within the `days`
  // built; nothing here checks it. Resetting a flow keeps its slot, and the later days keep their
  // numbers: with 2001-06-15 missing from a series begun on 2001-01-01, index 165 is emptied and
  // the next day still has the flow 167.
  input::dated::DailySeries series;
  series.first_day = first;
  for (int i = 0; i < days; ++i) series.flows.push_back(i + 1.0);
  for (const sys_days day : missing) series.flows[static_cast<std::size_t>((day - first).count())].reset();
  return series;
}

// A year as "start first..last days present missing used|dropped".
std::string year_text(const analysis::day_selection::HydrologicalYear& year) {
  return std::to_string(year.start_year) + ' ' + input::dated::iso_date_text(year.first) + ".." +
         input::dated::iso_date_text(year.last) + ' ' + std::to_string(year.days) + ' ' + std::to_string(year.present) +
         ' ' + std::to_string(year.missing) + (year.used ? " used" : " dropped");
}

// Texts in the order of counted.years, so a comparison also fails on an extra, absent or misplaced
// year.
std::vector<std::string> years_text(const CountedDays& counted) {
  std::vector<std::string> texts;
  for (const auto& year : counted.years) texts.push_back(year_text(year));
  return texts;
}

// Both ends are included, and whole numbers of this size are exact in a double, so the loop does
// reach `to`. Equal ends give one value.
std::vector<double> numbers(double from, double to) {
  std::vector<double> values;
  for (double value = from; value <= to; ++value) values.push_back(value);
  return values;
}

using Texts = std::vector<std::string>;

TEST(DaySelectionTest, ThePeriodIncludesBothEnds) {
  // 2000-01-01..2000-01-10 with flows 1..10; 3 to 6 January is 4 days.
  DayChoices choices;
  choices.first = sys_days(2000y / 1 / 3);
  choices.last = sys_days(2000y / 1 / 6);
  const CountedDays counted =
      analysis::day_selection::count_days(numbered_series(sys_days(2000y / 1 / 1), 10), choices);
  EXPECT_EQ(counted.flows, (std::vector<double>{3, 4, 5, 6}));
  EXPECT_EQ(counted.first, sys_days(2000y / 1 / 3));
  EXPECT_EQ(counted.last, sys_days(2000y / 1 / 6));
  // The year is cut to the period: its share missing is taken over 4 days, not over the 366 of
  // 2000.
  EXPECT_EQ(years_text(counted), (Texts{"2000 2000-01-03..2000-01-06 4 4 0 used"}));
  EXPECT_EQ(counted.present, 4);
  EXPECT_EQ(counted.missing, 0);
  EXPECT_EQ(counted.years_dropped(), 0);
}

TEST(DaySelectionTest, APeriodBeyondTheFileCountsItsUncoveredDaysAsMissing) {
  // January 2000 covered (flows 1..31); the period runs to 10 February:
  // 41 days, 10 of them not covered. The period counted stays within the file.
  DayChoices choices;
  choices.first = sys_days(1999y / 12 / 1);  // December 1999 lies in a year the file does not touch
  choices.last = sys_days(2000y / 2 / 10);
  const CountedDays counted =
      analysis::day_selection::count_days(numbered_series(sys_days(2000y / 1 / 1), 31), choices);
  EXPECT_EQ(counted.flows, numbers(1, 31));
  EXPECT_EQ(counted.first, sys_days(2000y / 1 / 1));
  EXPECT_EQ(counted.last, sys_days(2000y / 1 / 31));
  // The year's range and the range counted differ: the year runs on to the period's end, 10
  // February, which makes the 10 missing days, while counted.last stops at the file's last day.
  // December 1999 adds neither a year nor missing days.
  EXPECT_EQ(years_text(counted), (Texts{"2000 2000-01-01..2000-02-10 41 31 10 used"}));
  EXPECT_EQ(counted.present, 31);
  EXPECT_EQ(counted.missing, 10);
}

TEST(DaySelectionTest, AYearTheFileCoversInPartCountsTheRestAsMissing) {
  // 2000-06-01..2001-12-31, every day present. 2000 is leap: 366 days, of
  // which June to December (30+31+31+30+31+30+31 = 214) are covered, 152
  // missing, 41.53 %; 2001 is whole.
  const input::dated::DailySeries series = numbered_series(sys_days(2000y / 6 / 1), 214 + 365);
  DayChoices choices;
  choices.max_missing_percent = 50;
  // No period is chosen, so 2000 is measured from 1 January although the series begins in June;
  // the 152 days are January to May, 31 + 29 + 31 + 30 + 31.
  CountedDays counted = analysis::day_selection::count_days(series, choices);
  EXPECT_EQ(years_text(counted),
            (Texts{"2000 2000-01-01..2000-12-31 366 214 152 used", "2001 2001-01-01..2001-12-31 365 365 0 used"}));
  EXPECT_EQ(counted.flows, numbers(1, 579));
  EXPECT_EQ(counted.first, sys_days(2000y / 6 / 1));
  EXPECT_EQ(counted.last, sys_days(2001y / 12 / 31));
  EXPECT_EQ(counted.present, 579);
  EXPECT_EQ(counted.missing, 152);

  // Only the limit changes: the share of 41.53 % was within 50 and is above 40.
  choices.max_missing_percent = 40;
  counted = analysis::day_selection::count_days(series, choices);
  // A dropped year stays in the list with its own counts; only its mark changes.
  EXPECT_EQ(years_text(counted),
            (Texts{"2000 2000-01-01..2000-12-31 366 214 152 dropped", "2001 2001-01-01..2001-12-31 365 365 0 used"}));
  // The 214 flows of 2000 go with their year, so the first one left is 215. The totals below cover
  // used years only, which is why the 152 missing days vanish as well.
  EXPECT_EQ(counted.flows, numbers(215, 579));
  EXPECT_EQ(counted.present, 365);
  EXPECT_EQ(counted.missing, 0);
  EXPECT_EQ(counted.years_dropped(), 1);
}

TEST(DaySelectionTest, AYearWhoseShareMissingExceedsTheLimitIsDropped) {
  // 2001 and 2002 (365 days each); 2001-06-15 missing: 1 day in 365.
  const input::dated::DailySeries series = numbered_series(sys_days(2001y / 1 / 1), 730, {sys_days(2001y / 6 / 15)});
  struct Case {
    double max_missing_percent;
    bool first_year_used;
  };
  // 100 / 365 = 0.2739...: the limit is exceeded only when the share is above it.
  for (const Case c : {Case{0, false}, Case{0.27, false}, Case{100.0 / 365.0, true}, Case{0.28, true}}) {
    SCOPED_TRACE(c.max_missing_percent);
    DayChoices choices;
    choices.max_missing_percent = c.max_missing_percent;
    const CountedDays counted = analysis::day_selection::count_days(series, choices);
    const std::string first_year = c.first_year_used ? " used" : " dropped";
    EXPECT_EQ(years_text(counted), (Texts{"2001 2001-01-01..2001-12-31 365 364 1" + first_year,
                                          "2002 2002-01-01..2002-12-31 365 365 0 used"}));
    // A missing day leaves no entry in the flows: 730 - 1 = 729 with both years, 365 with 2002
    // alone, whose first day has the flow 366.
    EXPECT_EQ(counted.flows.size(), c.first_year_used ? 729u : 365u);
    EXPECT_EQ(counted.flows.front(), c.first_year_used ? 1.0 : 366.0);
    EXPECT_EQ(counted.present, c.first_year_used ? 729 : 365);
    EXPECT_EQ(counted.missing, c.first_year_used ? 1 : 0);
    EXPECT_EQ(counted.years_dropped(), c.first_year_used ? 0 : 1);
  }
}

TEST(DaySelectionTest, MonthsKeepOnlyTheirDaysInEachYear) {
  // 1999-11-30..2000-03-01 (1 + 31 + 31 + 29 + 1 = 93 days, flows 1..93);
  // December 1999 is 2..32, January and February 2000 are 33..92.
  const input::dated::DailySeries series = numbered_series(sys_days(1999y / 11 / 30), 93);
  DayChoices choices;
  // Index 0 is January and index 11 December.
  choices.months = {true, true, false, false, false, false, false, false, false, false, false, true};
  const CountedDays counted = analysis::day_selection::count_days(series, choices);
  // The kept flows are consecutive because the three months adjoin; only 30 November (1) and 1
  // March (93) fall out.
  EXPECT_EQ(counted.flows, numbers(2, 92));
  // Calendar years: January, February and December of each; 1999 has only
  // its December covered (31 of 31 + 28 + 31), 2000 its January and
  // February (60 of 31 + 29 + 31).
  EXPECT_EQ(years_text(counted),
            (Texts{"1999 1999-01-01..1999-12-31 90 31 59 used", "2000 2000-01-01..2000-12-31 91 60 31 used"}));
  EXPECT_EQ(counted.present, 91);
  EXPECT_EQ(counted.missing, 90);
}

TEST(DaySelectionTest, AHydrologicalYearRunsFromItsMonthToTheMonthBefore) {
  // 2000-09-29..2000-10-02, flows 1..4. Years from October: 1999 runs from
  // 1999-10-01 to 2000-09-30 (366 days: it holds 29 February 2000), 2000
  // from 2000-10-01 to 2001-09-30 (365 days).
  const input::dated::DailySeries series = numbered_series(sys_days(2000y / 9 / 29), 4);
  DayChoices choices;
  choices.hydrological_year_start = 10;
  const CountedDays counted = analysis::day_selection::count_days(series, choices);
  EXPECT_EQ(counted.flows, numbers(1, 4));
  // Years with 364 of 366 and 363 of 365 days missing are still used, so the default limit does
  // not drop a year for sparse data.
  EXPECT_EQ(years_text(counted),
            (Texts{"1999 1999-10-01..2000-09-30 366 2 364 used", "2000 2000-10-01..2001-09-30 365 2 363 used"}));
  EXPECT_EQ(counted.present, 4);
  EXPECT_EQ(counted.missing, 727);

  // With December to February kept, the year from December 1999 holds all
  // three months; the day covered in hydrological year 1998 is in November.
  choices.hydrological_year_start = 12;
  choices.months = {true, true, false, false, false, false, false, false, false, false, false, true};
  const CountedDays winter =
      analysis::day_selection::count_days(numbered_series(sys_days(1999y / 11 / 30), 93), choices);
  EXPECT_EQ(winter.flows, numbers(2, 92));
  // The ranges end with February, the last month kept, not with November. The year 1998 is listed
  // because the file touches it on 30 November 1999, and is used even with all its 90 days
  // missing. The flows are those of the calendar years above; only the grouping differs, 91 days
  // in one year instead of 31 and 60 in two.
  EXPECT_EQ(years_text(winter),
            (Texts{"1998 1998-12-01..1999-02-28 90 0 90 used", "1999 1999-12-01..2000-02-29 91 91 0 used"}));
}

TEST(DaySelectionTest, APeriodWithoutDataOrWithoutFlowsIsAnError) {
  const input::dated::DailySeries series = numbered_series(sys_days(2000y / 1 / 1), 10);
  // Beginning after the last day covered (2000-01-10), with or without an end.
  DayChoices later;
  later.first = sys_days(2001y / 1 / 1);
  later.last = sys_days(2001y / 12 / 31);
  EXPECT_THROW_MSG(analysis::day_selection::count_days(series, later), platform::Error,
                   "o período escolhido começa depois do fim do arquivo (2000-01-10)");
  // The nearest start that fails, one day past the end; `last_day` below is the latest that works
  // and gives the single flow 10.
  DayChoices next_day;
  next_day.first = sys_days(2000y / 1 / 11);
  EXPECT_THROW_MSG(analysis::day_selection::count_days(series, next_day), platform::Error,
                   "o período escolhido começa depois do fim do arquivo (2000-01-10)");
  DayChoices last_day;
  last_day.first = sys_days(2000y / 1 / 10);
  EXPECT_EQ(analysis::day_selection::count_days(series, last_day).flows, numbers(10, 10));
  DayChoices before;
  before.first = sys_days(1999y / 1 / 1);
  before.last = sys_days(1999y / 12 / 31);
  EXPECT_THROW_MSG(analysis::day_selection::count_days(series, before), platform::Error,
                   "O período escolhido (1999-01-01 a 1999-12-31) não tem dados: o arquivo cobre de 2000-01-01 a "
                   "2000-01-10");
  // With no start chosen, the message prints the file's first day in its place.
  DayChoices earlier;
  earlier.last = sys_days(1999y / 12 / 31);
  EXPECT_THROW_MSG(analysis::day_selection::count_days(series, earlier), platform::Error,
                   "O período escolhido (2000-01-01 a 1999-12-31) não tem dados: o arquivo cobre de 2000-01-01 a "
                   "2000-01-10");

  // Covered, but every flow is dropped, missing or in another month.
  DayChoices strict;
  strict.max_missing_percent = 0;  // ten days of 2000 covered leave 356 missing
  EXPECT_THROW_MSG(analysis::day_selection::count_days(series, strict), platform::Error,
                   "Nenhuma vazão contada no período, nos meses e nos anos escolhidos");
  // The file holds ten days of January, so keeping only June leaves no flow.
  DayChoices june;
  june.months = {false, false, false, false, false, true, false, false, false, false, false, false};
  EXPECT_THROW_MSG(analysis::day_selection::count_days(series, june), platform::Error,
                   "Nenhuma vazão contada no período, nos meses e nos anos escolhidos");
  input::dated::DailySeries empty_days = series;
  // The series keeps its length, so the file still covers the period; the error is therefore the
  // one for no flows counted, not the one for a period without data.
  for (auto& flow : empty_days.flows) flow.reset();
  EXPECT_THROW_MSG(analysis::day_selection::count_days(empty_days, DayChoices{}), platform::Error,
                   "Nenhuma vazão contada no período, nos meses e nos anos escolhidos");
}

}  // namespace
