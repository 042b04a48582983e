/*
 * Checks how station files become rows of the observation table, first through the window's open
 * command and then by calling the reader directly. The window tests queue a path and a daily or
 * monthly answer, run the command and read the grid, caption and reported errors. The direct tests
 * look at what the window hides: the order in which rows are appended, the counts of skipped
 * values and the rows left behind by a read that fails midway.
 */
#include "input/msdhd_file.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/errors.h"
#include "support/bare_tables.h"
#include "support/expect_error.h"
#include "support/station_file.h"
#include "support/window_fixture.h"

using namespace cp;

namespace {

using test_support::write_file;

class StationFileLoad : public WindowFixture {
 protected:
  StationFileLoad() { application.create_main_window(window); }

  // Loads `bytes` as a station file named `name` with the chosen values.
  bool load(const std::string& bytes, bool daily, const std::string& name = "POSTO.DSC") {
    write_file(fixture(name), bytes);
    host.open_answers.push_back(fixture(name));
    host.box_answers.push_back(daily ? platform::Button::yes : platform::Button::no);
    return choose(window.Abrir1);
  }

  // The observations, as the grid shows them: from the largest down.
  std::vector<double> observations() {
    std::vector<double> values;
    for (std::int64_t row = 0; row < window.Frequencia.record_count(); ++row)
      values.push_back(window.Frequencia.float_at(row, 0));
    return values;
  }
};

TEST_F(StationFileLoad, DailyRulesForOneSlot) {
  // The cases pin the order of the steps. The marker is compared with the stored number before
  // anything else, so -7777 and 1007777 only become 7777 afterwards and stay. The sign goes next
  // and the offset last: -1500000 turns into 1500000, then 500000. The offset comes off once, and
  // only from values above 1000000, so 2500000 gives 1500000 and 1000000 stays.
  struct Case {
    const char* name;
    long double stored;
    std::vector<double> loaded;
  };
  const Case cases[] = {
      {"marker skipped", 7777, {}},
      {"negative marker loads as 7777", -7777, {7777}},
      {"marker above the offset loads as 7777", 1007777, {7777}},
      {"negative above the offset", -1500000, {500000}},
      {"offset taken off once", 2500000, {1500000}},
      {"offset itself unchanged", 1000000, {1000000}},
      {"zero unchanged", 0, {0}},
      {"negative made positive", -3.5, {3.5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(load(StationRecord().set_daily(2, 30, c.stored).bytes(), true));
    EXPECT_EQ(observations(), c.loaded);
  }
}

TEST_F(StationFileLoad, ExponentZeroWithTheSignBitLoadsAsZero) {
  // The six bytes are written raw because the number has a zero exponent byte in front, non-zero
  // digits and the sign bit set in 0x85. It must load as plain zero, and still as one observation.
  ASSERT_TRUE(load(StationRecord().put(input::msdhd::daily_slot_offset(4, 31), {0, 1, 2, 3, 4, 0x85}).bytes(), true));
  EXPECT_EQ(observations(), std::vector<double>{0.0});
}

TEST_F(StationFileLoad, SlotAndMonthlyOffsets) {
  StationRecord record;
  record.set_daily(1, 1, 11).set_daily(12, 31, 1231).set_monthly(1, -5).set_monthly(12, 1500000);
  EXPECT_EQ(input::msdhd::daily_slot_offset(12, 31), 2240u);
  EXPECT_EQ(input::msdhd::monthly_value_offset(1), 2252u);
  // January and December lie 2549 - 2252 = 297 bytes apart, which is eleven steps of 27.
  EXPECT_EQ(input::msdhd::monthly_value_offset(12), 2549u);

  ASSERT_TRUE(load(record.bytes(), true));
  EXPECT_EQ(observations(), (std::vector<double>{1231, 11}));
  EXPECT_EQ(host.caption(), "Cálculo da Curva de Permanência Diária - Arquivo POSTO.DSC");

  ASSERT_TRUE(load(record.bytes(), false));
  // Monthly values skip the daily rules: -5 keeps its sign and 1500000 keeps the offset.
  EXPECT_EQ(observations(), (std::vector<double>{1500000, -5}));
  EXPECT_EQ(host.caption(), "Cálculo da Curva de Permanência Mensal - Arquivo POSTO.DSC");
}

TEST_F(StationFileLoad, ValuesOfSeveralRecordsAllStay) {
  StationRecord first, second;
  first.set_daily(1, 1, 2.5).set_daily(1, 2, 2.5);
  second.set_daily(6, 15, 40.25).set_daily(1, 1, 2.5);
  ASSERT_TRUE(load(first.bytes() + second.bytes(), true));
  EXPECT_EQ(observations(), (std::vector<double>{40.25, 2.5, 2.5, 2.5}));
}

TEST_F(StationFileLoad, AnEmptyFileCompletesWithNoObservations) {
  ASSERT_TRUE(load("", true, "VAZIO.DSC"));
  EXPECT_EQ(window.Frequencia.record_count(), 0);
  EXPECT_TRUE(window.Frequencia.read_only());
  EXPECT_EQ(host.caption(), "Cálculo da Curva de Permanência Diária - Arquivo VAZIO.DSC");
}

TEST_F(StationFileLoad, APartialRecordFailsAndLeavesNoPartialSeries) {
  ASSERT_TRUE(load(StationRecord().set_daily(1, 1, 3).bytes(), true, "BOM.DSC"));
  // Running this command first makes the result table active, so that the failed load has a result
  // to close as well as a series to empty.
  ASSERT_TRUE(choose(window.Frequncia1));
  const std::string partial = StationRecord().set_daily(1, 1, 9).bytes() + std::string(100, '\0');

  EXPECT_FALSE(load(partial, true, "PARCIAL.DSC"));

  ASSERT_EQ(host.errors.size(), 1u);
  EXPECT_EQ(host.errors[0].text, "Read beyond end of file.");
  EXPECT_EQ(window.Frequencia.record_count(), 0);
  EXPECT_FALSE(window.resultado.active());
  EXPECT_EQ(window.Frequencia.controls_disabled_count(), 0);
  EXPECT_EQ(host.cursor(), platform::Cursor::normal);
  // A failed load leaves a mixed state: the caption still names the last good file, while the
  // input path already names the one that failed.
  EXPECT_EQ(host.caption(), "Cálculo da Curva de Permanência Diária - Arquivo BOM.DSC");
  EXPECT_EQ(window.fonte.data_set(), &window.resultado);
  EXPECT_EQ(window.input_path(), fixture("PARCIAL.DSC"));
}

TEST_F(StationFileLoad, ARecordShorterThanOneFailsAtOnce) {
  // These bytes reach beyond the start of the last monthly value at 2549, yet the load fails: a
  // record is taken whole or not at all.
  EXPECT_FALSE(load(std::string(2569, '\0'), true));
  ASSERT_EQ(host.errors.size(), 1u);
  EXPECT_EQ(host.errors[0].text, "Read beyond end of file.");
  EXPECT_EQ(window.Frequencia.record_count(), 0);
}

TEST_F(StationFileLoad, AReadOnlyFileLoads) {
  // Only opening for writing is refused, so the load has to manage with read access.
  files.fail_writable_open(platform::io_code::access_denied, fixture("POSTO.DSC"));
  ASSERT_TRUE(load(StationRecord().set_daily(1, 1, 4).bytes(), true));
  EXPECT_EQ(observations(), std::vector<double>{4});
}

TEST_F(StationFileLoad, AReadErrorOfTheMediumGivesItsCode) {
  write_file(fixture("RUIM.DSC"), StationRecord().bytes() + StationRecord().bytes());
  // The file holds two whole records, so the error can come only from the injected fault, which
  // strikes from the first read with code 23.
  files.faults_only_for(fixture("RUIM.DSC"));
  files.fail_reads_after(0, 23);
  host.open_answers.push_back(fixture("RUIM.DSC"));
  host.box_answers.push_back(platform::Button::yes);

  EXPECT_FALSE(choose(window.Abrir1));

  ASSERT_EQ(host.errors.size(), 1u);
  EXPECT_EQ(host.errors[0].text, "I/O error 23.");
  EXPECT_EQ(window.Frequencia.record_count(), 0);
}

// The reader on its own: a table and a path, no window.
class StationFileIntoATable : public BareTables {};

TEST_F(StationFileIntoATable, AppendsTheValuesInFileOrderAndCountsTheMissing) {
  const std::string two_records =
      StationRecord().set_daily(1, 1, 3).set_daily(2, 5, -2).set_monthly(3, 10).bytes() +
      StationRecord().set_daily(12, 31, 1000004).set_monthly(1, 6).set_monthly(12, 7).bytes();
  write_file(temp.file("POSTO.DSC"), two_records);

  EXPECT_EQ(
      input::msdhd::load_station_file(files, temp.file("POSTO.DSC"), input::msdhd::StationValues::daily, observations)
          .values,
      2 * 372 - 3);
  // Without the window the rows stand in file order, not from the largest down; -2 and 1000004
  // have already become 2 and 4.
  EXPECT_EQ(column(observations, 0), (std::vector<double>{3, 2, 4}));

  // The reader appends to what is there, so the daily rows must go before the monthly ones are
  // checked.
  observations.empty_table();
  EXPECT_EQ(
      input::msdhd::load_station_file(files, temp.file("POSTO.DSC"), input::msdhd::StationValues::monthly, observations)
          .values,
      2 * 12 - 3);
  EXPECT_EQ(column(observations, 0), (std::vector<double>{10, 6, 7}));
}

// Every month has 31 slots: of a record's 372, 365 are days of every year,
// one is the 29th of February and six are no day (the 30th and 31st of
// February, the 31st of April, June, September and November).
TEST_F(StationFileIntoATable, TheMissingDailySlotsAreSplitByTheCalendar) {
  StationRecord full;
  for (int month = 1; month <= 12; ++month)
    for (int day = 1; day <= 31; ++day) full.set_daily(month, day, 1);
  // Missing: a day of every year, the 29th of February and two slots that
  // are no day.
  full.set_daily(1, 15, 7777).set_daily(2, 29, 7777).set_daily(2, 30, 7777).set_daily(4, 31, 7777);
  write_file(temp.file("POSTO.DSC"), full.bytes() + StationRecord().bytes());

  const input::msdhd::SkippedValues daily =
      input::msdhd::load_station_file(files, temp.file("POSTO.DSC"), input::msdhd::StationValues::daily, observations);
  // The first record lacks the 4 slots cleared above, the second all 372. Of these 376, 366 are
  // days of every year and 2 are February 29, which leaves 8 that are no day.
  EXPECT_EQ(daily.values, 4 + 372);
  EXPECT_EQ(daily.calendar_days, 1 + 365);
  EXPECT_EQ(daily.february_29, 1 + 1);

  observations.empty_table();
  const input::msdhd::SkippedValues monthly = input::msdhd::load_station_file(
      files, temp.file("POSTO.DSC"), input::msdhd::StationValues::monthly, observations);
  EXPECT_EQ(monthly.values, 12 + 12);
  // Missing monthly values count in the total but never as days.
  EXPECT_EQ(monthly.calendar_days, 0);
  EXPECT_EQ(monthly.february_29, 0);
}

TEST_F(StationFileIntoATable, ACutRecordFailsAfterTheWholeOnesAreAppended) {
  write_file(temp.file("CURTO.DSC"), StationRecord().set_daily(1, 1, 8).bytes() + std::string(100, '\0'));

  EXPECT_THROW_MSG(
      input::msdhd::load_station_file(files, temp.file("CURTO.DSC"), input::msdhd::StationValues::daily, observations),
      platform::InOutError, "Read beyond end of file");
  // The reader does not undo its work when it throws: the 8 from the whole record stays. Emptying
  // the table is left to the caller, as the window's failed load shows.
  EXPECT_EQ(column(observations, 0), std::vector<double>{8});
}

}  // namespace
