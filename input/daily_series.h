// A river's daily flows as the agencies' files give them: the station, and
// one entry per calendar day from the first to the last day the file
// covers, each a flow in m³/s or missing, with the consistency level and
// status the file gives the day, where it gives them. Every dated reader
// makes one; what is counted of it is chosen afterwards
// (analysis/day_selection.h).
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cp::input::dated {

// m³/s in one ft³/s: a file in ft³/s is converted by this factor on reading.
inline constexpr double cubic_metres_per_cubic_foot = 0.028316846592;

// The consistency level a day was taken at: a Hidroweb month's
// NivelConsistencia (1 raw, 2 consisted); none where the file has no
// levels, or no row for the day's month.
enum class Level : std::uint8_t { none = 0, raw = 1, consisted = 2 };

// The status a file gives a day's value, a set of the day_flag bits; 0
// where the file gives none.
using DayFlags = std::uint8_t;

namespace day_flag {
inline constexpr DayFlags real = 1;          // Hidroweb status 1: a reading (real)
inline constexpr DayFlags estimated = 2;     // Hidroweb status 2 (estimado); USGS qualifier e
inline constexpr DayFlags doubtful = 4;      // Hidroweb status 3 (duvidoso)
inline constexpr DayFlags dry_gauge = 8;     // Hidroweb status 4 (régua seca)
inline constexpr DayFlags approved = 16;     // USGS qualifier A
inline constexpr DayFlags provisional = 32;  // USGS qualifier P
}  // namespace day_flag

struct DailySeries {
  std::string station_code;  // empty when the file names none
  std::string station_name;  // empty when the file names none
  std::string river;         // empty when the file names none
  std::string unit = "m³/s";  // the flows' unit, always m³/s once read
  std::chrono::sys_days first_day{};         // the first day the file covers
  std::vector<std::optional<double>> flows;  // one per day from first_day; empty: missing
  std::vector<Level> levels;    // one per day of flows, or empty: Level::none for every day
  std::vector<DayFlags> flags;  // one per day of flows, or empty: 0 for every day

  // The level of the day at `index` of flows. Requires: index < flows.size().
  Level level_of(std::size_t index) const { return levels.empty() ? Level::none : levels[index]; }

  // The status of the day at `index` of flows. Requires: index < flows.size().
  DayFlags flags_of(std::size_t index) const { return flags.empty() ? DayFlags{0} : flags[index]; }

  // The last day covered. Requires: !flows.empty().
  std::chrono::sys_days last_day() const {
    return first_day + std::chrono::days(static_cast<long>(flows.size()) - 1);
  }
};

}  // namespace cp::input::dated
