// What an import read and counted, for the summary and the gap report: the
// station, the period the file covers and the period counted, the days
// present and missing and the hydrological years with their gaps and the
// levels and statuses of their days.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/day_levels.h"
#include "analysis/day_selection.h"
#include "input/daily_series.h"

namespace cp::analysis {

struct ImportFacts {
  std::string station_code;
  std::string station_name;
  std::string river;  // empty when the file names none
  std::chrono::sys_days covered_first{};  // the days the file covers
  std::chrono::sys_days covered_last{};
  std::chrono::sys_days counted_first{};  // the period counted
  std::chrono::sys_days counted_last{};
  std::int64_t present = 0;  // days counted with a flow, of the years used
  std::int64_t missing = 0;  // days counted without one, of the years used
  std::int64_t years_dropped = 0;
  std::vector<day_selection::HydrologicalYear> years;
  // The levels and statuses of each of `years`' days with a flow, in
  // their order; whether the file gives levels (Hidroweb) and statuses.
  std::vector<consistency::LevelCounts> year_levels;
  bool has_levels = false;
  bool has_flags = false;
};

// The facts of `counted`, counted from `series` by `choices`. Requires:
// `series` has at least one day.
inline ImportFacts import_facts_of(const input::dated::DailySeries& series, const day_selection::CountedDays& counted,
                                   const day_selection::DayChoices& choices) {
  return {series.station_code,
          series.station_name,
          series.river,
          series.first_day,
          series.last_day(),
          counted.first,
          counted.last,
          counted.present,
          counted.missing,
          counted.years_dropped(),
          counted.years,
          consistency::level_counts(series, choices, counted.years),
          !series.levels.empty(),
          !series.flags.empty()};
}

}  // namespace cp::analysis
