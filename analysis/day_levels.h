// The consistency levels and statuses of the days counted: for each
// hydrological year, how many of its days with a flow were taken at the
// consisted or the raw level and how many the file marks estimated,
// doubtful, dry gauge or provisional; and their totals over the years
// used, for the gap report and the summary (docs/gap_report.md).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "analysis/day_selection.h"
#include "input/daily_series.h"

namespace cp::analysis::consistency {

// Of a year's days counted with a flow.
struct LevelCounts {
  std::int64_t consisted = 0;    // taken at Hidroweb's level 2
  std::int64_t raw = 0;          // taken at level 1
  std::int64_t estimated = 0;    // Hidroweb status 2, USGS qualifier e
  std::int64_t doubtful = 0;     // Hidroweb status 3
  std::int64_t dry_gauge = 0;    // Hidroweb status 4 (régua seca)
  std::int64_t provisional = 0;  // USGS qualifier P

  LevelCounts& operator+=(const LevelCounts& other);
};

// The counts of each of `years` (count_days's years of `series` counted by
// `choices`), in their order: the days of the year inside the period and
// the chosen months that the file covers with a flow.
std::vector<LevelCounts> level_counts(const input::dated::DailySeries& series, const day_selection::DayChoices& choices,
                                      const std::vector<day_selection::HydrologicalYear>& years);

// The counts over the years used, and the first and last of them with a
// day taken raw (empty without one).
struct LevelTotals {
  LevelCounts days;
  std::optional<int> first_raw_year;
  std::optional<int> last_raw_year;
};

// Requires: counts.size() == years.size().
LevelTotals level_totals(const std::vector<day_selection::HydrologicalYear>& years,
                         const std::vector<LevelCounts>& counts);

}  // namespace cp::analysis::consistency
