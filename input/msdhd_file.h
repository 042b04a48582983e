// MSDHD station files: records of 2570 bytes of six-byte reals, twelve
// months of 31 daily slots and one monthly value per month, 7777 marking a
// missing value. The layout is written up in docs/station_record.md;
// read_station_file() hands a file's daily or monthly values on a record
// at a time, load_station_file() appends them to a table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "platform/files/file_system.h"
#include "platform/table/table.h"

namespace cp::input::msdhd {

inline constexpr std::size_t record_size = 2570;
inline constexpr int months = 12;
inline constexpr int days_per_month = 31;

// Byte offset in a record of the daily slot of `month` and `day` (1-based).
constexpr std::size_t daily_slot_offset(int month, int day) {
  return 14 + 186 * static_cast<std::size_t>(month - 1) + 6 * static_cast<std::size_t>(day - 1);
}

// Byte offset in a record of the monthly value of `month` (1-based); the
// monthly groups are 27 bytes apart.
constexpr std::size_t monthly_value_offset(int month) {
  return 2252 + 27 * static_cast<std::size_t>(month - 1);
}

// The daily rules for one slot: a slot read as 7777 is skipped (nullopt); a
// negative value is replaced by its magnitude and a value above 1 000 000
// loses 1 000 000, each result stored back into the slot as a six-byte real;
// the value loaded is the slot's value after that (exact in a double).
// Requires: `slot` points at six writable bytes.
std::optional<double> take_daily_value(std::uint8_t* slot);

// A monthly value: nullopt for 7777, otherwise the value unchanged.
std::optional<double> take_monthly_value(const std::uint8_t* value);

enum class StationValues { daily, monthly };

// What a daily slot is in the calendar. The file gives every month 31
// slots and does not say the year, so the 29th of February is a day only
// in some records (leap years), and the 30th and 31st of February and the
// 31st of April, June, September and November are no day at all.
enum class SlotDay { every_year, february_29, none };

constexpr SlotDay slot_day(int month, int day) {
  if (month == 2 && day == 29) return SlotDay::february_29;
  if (month == 2 && day > 29) return SlotDay::none;
  if (day == 31 && (month == 4 || month == 6 || month == 9 || month == 11)) return SlotDay::none;
  return SlotDay::every_year;
}

// The values a load skipped as missing (7777).
struct SkippedValues {
  std::int64_t values = 0;         // every value skipped: daily slots, or monthly values
  std::int64_t calendar_days = 0;  // daily loads: of those, the slots of days every year has
  std::int64_t february_29 = 0;    // daily loads: of those, the slots of the 29th of February
};

// Reads the station file at `path` through `files` record by record and
// hands the values each record gives (daily slots or monthly values) to
// `take`, in file order, one call a record. Returns the values skipped as
// missing (7777); for monthly values only their number. Raises the file's
// input/output errors ("Read beyond end of file" for a last record cut
// short) and those of `take`; the records before an error have been handed
// on.
SkippedValues read_station_file(platform::FileSystem& files, const std::string& path, StationValues values,
                                const std::function<void(std::span<const double>)>& take);

// read_station_file appending each value to `observations` as its first
// field. Requires: `observations` open for writing with a float field
// first. Raises as read_station_file and the table layer's errors; the
// values appended before an error stay in the table.
SkippedValues load_station_file(platform::FileSystem& files, const std::string& path, StationValues values,
                                platform::Table& observations);

}  // namespace cp::input::msdhd
