// The count of station slots skipped as missing (7777) that the station
// loader keeps for the last completed load.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/station_file.h"
#include "support/window_fixture.h"

using namespace cp;

namespace {

using test_support::write_file;

class MissingSlots : public WindowFixture {
 protected:
  MissingSlots() { application.create_main_window(window); }

  bool load_station(const std::string& bytes, bool daily, const std::string& name = "POSTO.DSC") {
    // Both answers must be queued before the command runs, since the host hands them out while
    // choose is at work. Yes selects the daily slots, no the monthly values.
    write_file(fixture(name), bytes);
    host.open_answers.push_back(fixture(name));
    host.box_answers.push_back(daily ? platform::Button::yes : platform::Button::no);
    return choose(window.Abrir1);
  }
};

TEST_F(MissingSlots, CountedForDailyAndMonthlyLoads) {
  StationRecord first, second;
  // Zero, a negative number and a value above 1000000 all count as present, and so does the slot
  // for February 30. With four daily slots set in two records, 2 * 372 - 4 = 740 are missing; with
  // three monthly values set, 2 * 12 - 3 = 21.
  first.set_daily(1, 1, 2.5).set_daily(2, 30, 0).set_daily(12, 31, -7777).set_monthly(1, 4);
  second.set_daily(6, 15, 40.25).set_monthly(2, -3).set_monthly(3, 1000001);
  const std::string two_records = first.bytes() + second.bytes();
  struct Case {
    const char* name;
    std::string bytes;
    bool daily;
    std::int64_t missing;
  };
  const Case cases[] = {
      // -7777 is tested once, as read, so it loads (as 7777) and is no gap.
      {"daily slots of two records", two_records, true, 2 * 372 - 4},
      {"monthly values of two records", two_records, false, 2 * 12 - 3},
      {"a record with every slot missing", StationRecord().bytes(), true, 372},
      {"an empty file", "", true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(load_station(c.bytes, c.daily));
    EXPECT_EQ(window.missing_slots(), c.missing);
  }
}

TEST_F(MissingSlots, EmptyBeforeALoadAfterATextSeriesAndAfterAFailedLoad) {
  // No value differs from a count of 0, which a completed load of an empty file gives.
  EXPECT_EQ(window.missing_slots(), std::nullopt);

  ASSERT_TRUE(load_station(StationRecord().set_daily(1, 1, 3).bytes(), true));
  ASSERT_EQ(window.missing_slots(), 371);
  std::string line = "010101   1.5    12   1.5";
  line += std::string(72 - line.size(), ' ');
  write_file(fixture("SERIE.DES"), "CABECALHO\r\n" + line + "\r\n");
  host.open_answers.push_back(fixture("SERIE.DES"));
  ASSERT_TRUE(choose(window.Abrir1));
  EXPECT_EQ(window.missing_slots(), std::nullopt);

  ASSERT_TRUE(load_station(StationRecord().bytes(), true));
  ASSERT_EQ(window.missing_slots(), 372);
  // The whole record ahead of the ten stray bytes has 372 missing slots, as had the load before,
  // so a count left over from either one would show up below.
  EXPECT_FALSE(load_station(StationRecord().bytes() + std::string(10, '\0'), true, "PARCIAL.DSC"));
  EXPECT_EQ(window.missing_slots(), std::nullopt);
}

}  // namespace
