/*
 * Tallies how the days with a flow were graded, one LevelCounts per hydrological year, and then
 * sums those of the years used. level_counts() walks the same year spans that count_days gave and
 * reads each day's level and flags from the series by its offset from the first day covered.
 * level_totals() pairs those counts with the years by position, so both must be given the same
 * list of years in the same order.
 */
#include "analysis/day_levels.h"

#include <algorithm>

namespace cp::analysis::consistency {

LevelCounts& LevelCounts::operator+=(const LevelCounts& other) {
  consisted += other.consisted;
  raw += other.raw;
  estimated += other.estimated;
  doubtful += other.doubtful;
  dry_gauge += other.dry_gauge;
  provisional += other.provisional;
  return *this;
}

std::vector<LevelCounts> level_counts(const input::dated::DailySeries& series, const day_selection::DayChoices& choices,
                                      const std::vector<day_selection::HydrologicalYear>& years) {
  const std::chrono::sys_days covered_first = series.first_day;
  const std::chrono::sys_days covered_last = series.last_day();
  std::vector<LevelCounts> counts(years.size());
  // The vector is already sized to `years`, so level_totals() can still pair the zero counts with
  // them.
  if (series.levels.empty() && series.flags.empty()) return counts;  // nothing to count
  const bool every_month = std::all_of(choices.months.begin(), choices.months.end(), [](bool chosen) { return chosen; });
  for (std::size_t y = 0; y < years.size(); ++y) {
    const day_selection::HydrologicalYear& year = years[y];
    LevelCounts& count = counts[y];
    // A year can reach past the file's ends; the cut keeps `index` inside the series, and a span
    // left empty runs no step.
    const std::chrono::sys_days from = std::max(year.first, covered_first);
    const std::chrono::sys_days to = std::min(year.last, covered_last);
    for (std::chrono::sys_days day = from; day <= to; day += std::chrono::days(1)) {
      // Needed even between year.first and year.last: with only January and March chosen, February
      // lies inside the span.
      if (!every_month && !choices.months[static_cast<unsigned>(std::chrono::year_month_day(day).month()) - 1])
        continue;
      const auto index = static_cast<std::size_t>((day - covered_first).count());
      if (!series.flows[index]) continue;
      const input::dated::Level level = series.level_of(index);
      if (level == input::dated::Level::consisted) ++count.consisted;
      if (level == input::dated::Level::raw) ++count.raw;
      const input::dated::DayFlags flags = series.flags_of(index);
      // The flags are tested apart, so one day may add to several counts.
      if (flags & input::dated::day_flag::estimated) ++count.estimated;
      if (flags & input::dated::day_flag::doubtful) ++count.doubtful;
      if (flags & input::dated::day_flag::dry_gauge) ++count.dry_gauge;
      if (flags & input::dated::day_flag::provisional) ++count.provisional;
    }
  }
  return counts;
}

LevelTotals level_totals(const std::vector<day_selection::HydrologicalYear>& years,
                         const std::vector<LevelCounts>& counts) {
  LevelTotals totals;
  for (std::size_t i = 0; i < years.size(); ++i) {
    if (!years[i].used) continue;
    totals.days += counts[i];
    if (counts[i].raw == 0) continue;
    // Set once, while the last is overwritten; both rely on years in ascending order.
    if (!totals.first_raw_year) totals.first_raw_year = years[i].start_year;
    totals.last_raw_year = years[i].start_year;
  }
  return totals;
}

}  // namespace cp::analysis::consistency
