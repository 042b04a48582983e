/*
 * Checks how days added one at a time, each with the line it came from, become a series with one
 * entry per calendar day. Each collector gets a file name, which its errors repeat with the lines;
 * finish fills the series and leaves the collector empty for another round.
 */
#include "input/day_collector.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

#include "input/dated_error.h"
#include "support/expect_error.h"

using namespace cp;

namespace {

using std::chrono::sys_days;
using namespace std::chrono_literals;
using Flows = std::vector<std::optional<double>>;

TEST(DayCollectorTest, DaysInAnyOrderWithGapsBecomeOneEntryPerDay) {
  input::dated::DayCollector days("vazoes.csv");
  days.add(sys_days(2000y / 3 / 1), 3.0, 2);
  days.add(sys_days(2000y / 2 / 27), 1.0, 3);  // 2000 is leap: 28 and 29 are absent
  days.add(sys_days(2000y / 2 / 26), std::nullopt, 4);
  input::dated::DailySeries series;
  days.finish(series);
  EXPECT_EQ(series.first_day, sys_days(2000y / 2 / 26));
  // 26 February to 1 March 2000 makes five entries. The first day was added without a flow, yet it
  // still starts the series.
  EXPECT_EQ(series.flows, (Flows{std::nullopt, 1.0, std::nullopt, std::nullopt, 3.0}));
  EXPECT_EQ(series.last_day(), sys_days(2000y / 3 / 1));
}

TEST(DayCollectorTest, FlagsAreOnePerDayOnlyWhenADayHasSome) {
  using input::dated::day_flag::estimated;
  input::dated::DayCollector days("dv.rdb");
  days.add(sys_days(2000y / 1 / 3), 3.0, 2, estimated);
  days.add(sys_days(2000y / 1 / 1), 1.0, 3);
  input::dated::DailySeries series;
  days.finish(series);
  // One flagged day is enough to give each day an entry, 0 where it has none.
  EXPECT_EQ(series.flags, (std::vector<input::dated::DayFlags>{0, 0, estimated}));
  EXPECT_TRUE(series.levels.empty());

  // Gathered again, days without flags give none: the earlier flags are gone.
  days.add(sys_days(2001y / 1 / 1), 1.0, 2);
  days.finish(series);
  EXPECT_EQ(series.flows, (Flows{1.0}));
  EXPECT_TRUE(series.flags.empty());
}

TEST(DayCollectorTest, ADayGivenTwiceFailsAtOnceNamingBothLines) {
  input::dated::DayCollector days("vazoes.csv");
  days.add(sys_days(2000y / 1 / 2), 1.0, 2);
  days.add(sys_days(2000y / 1 / 1), 2.0, 3);
  // The repeat is refused by add itself, even though it brings no flow.
  EXPECT_THROW_MSG(days.add(sys_days(2000y / 1 / 2), std::nullopt, 7), input::dated::DatedFileError,
                   "vazoes.csv, linha 7: o dia 2000-01-02 já foi dado na linha 2");
}

TEST(DayCollectorTest, NoDayIsAnError) {
  input::dated::DayCollector days("vazoes.csv");
  input::dated::DailySeries series;
  EXPECT_THROW_MSG(days.finish(series), input::dated::DatedFileError, "vazoes.csv: nenhum dia de dados");
}

}  // namespace
