#include "input/msdhd_file.h"

#include <array>
#include <cmath>
#include <cstring>

#include "common/real48.h"
#include "platform/numbers/real48_store.h"
#include "platform/files/typed_file.h"

namespace cp::input::msdhd {
namespace {

// The constants are compared as 32-bit floats, in which all three are exact.
constexpr float missing_marker = 7777.0f;
constexpr float zero = 0.0f;
constexpr float offset_limit = 1000000.0f;

void store_back(std::uint8_t* slot, long double value) {
  const common::Real48Bytes bytes = platform::store_real48_bytes(value);
  std::memcpy(slot, bytes.data(), bytes.size());
}

// In double, in which a six-byte real and the three constants are exact,
// every comparison gives what it gives in the extended format; the one
// difference that may round, the offset's, is made in the extended format,
// as the storing rule takes it.
// The rare slots: `value`, read from `slot`, negative or above the offset
// limit; returns the slot's value after the rules stored it back.
double stored_back_value(std::uint8_t* slot, double value) {
  if (value < zero) {
    store_back(slot, std::fabs(value));
    value = common::real48_to_double(slot);
  }
  if (value > offset_limit) {
    store_back(slot, static_cast<long double>(value) - static_cast<long double>(offset_limit));
    value = common::real48_to_double(slot);
  }
  return value;
}

// take_daily_value() as the loader's loop takes every slot: inline, the
// value in a register (an optional returned through memory costs a stall
// on each slot), false for a missing value.
inline bool take_daily(std::uint8_t* slot, double& value) {
  value = common::real48_to_double(slot);
  if (value == missing_marker) return false;
  if (value < zero || value > offset_limit) value = stored_back_value(slot, value);
  return true;
}

}  // namespace

std::optional<double> take_daily_value(std::uint8_t* slot) {
  double value = 0;
  if (!take_daily(slot, value)) return std::nullopt;
  return value;
}

std::optional<double> take_monthly_value(const std::uint8_t* value) {
  const double monthly = common::real48_to_double(value);
  if (monthly == missing_marker) return std::nullopt;
  return monthly;
}

}  // namespace cp::input::msdhd

namespace cp::input {

msdhd::SkippedValues msdhd::read_station_file(platform::FileSystem& files, const std::string& path,
                                              StationValues values,
                                              const std::function<void(std::span<const double>)>& take) {
  platform::TypedFile file(files, path, record_size);
  file.open_existing(platform::OpenMode::read);
  std::array<std::uint8_t, record_size> record{};
  std::array<double, months * days_per_month> taken{};
  SkippedValues skipped;
  while (!file.eof()) {
    file.read_record(record.data());
    std::size_t count = 0;
    if (values == StationValues::daily) {
      for (int month = 1; month <= months; ++month)
        for (int day = 1; day <= days_per_month; ++day)
          if (take_daily(&record[daily_slot_offset(month, day)], taken[count])) {
            ++count;
          } else {
            ++skipped.values;
            const SlotDay kind = slot_day(month, day);
            if (kind == SlotDay::every_year) ++skipped.calendar_days;
            if (kind == SlotDay::february_29) ++skipped.february_29;
          }
    } else {
      for (int month = 1; month <= months; ++month)
        if (const auto value = take_monthly_value(&record[monthly_value_offset(month)]))
          taken[count++] = *value;
        else
          ++skipped.values;
    }
    take(std::span<const double>(taken.data(), count));
  }
  file.close();
  return skipped;
}

msdhd::SkippedValues msdhd::load_station_file(platform::FileSystem& files, const std::string& path,
                                              StationValues values, platform::Table& observations) {
  return read_station_file(files, path, values, [&observations](std::span<const double> taken) {
    for (const double value : taken) observations.append_record({value});
  });
}

}  // namespace cp::input
