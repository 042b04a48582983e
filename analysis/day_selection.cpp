/*
 * Selects the flows to be counted by walking the chosen period one hydrological year at a time.
 * count_days() first settles the period, then appends each year's present flows to a single list
 * while tallying its days, and takes them off again if the year turns out to miss too many. The
 * year records stay in the result either way, so that other limits can be applied to them later
 * without another walk.
 */
#include "analysis/day_selection.h"

#include <algorithm>

#include "input/day_text.h"
#include "platform/errors.h"

namespace cp::analysis::day_selection {

namespace {

using std::chrono::sys_days;

// The calendar year in which the hydrological year of `day` begins.
int hydrological_year(const std::chrono::year_month_day& day, unsigned start_month) {
  // With a start in October, 15 March 2001 belongs to the year begun in 2000 and 15 October 2001
  // to that of 2001.
  const int year = static_cast<int>(day.year());
  return static_cast<unsigned>(day.month()) < start_month ? year - 1 : year;
}

sys_days year_start(int start_year, unsigned start_month) {
  return sys_days(std::chrono::year(start_year) / std::chrono::month(start_month) / 1);
}

}  // namespace

std::int64_t CountedDays::years_dropped() const {
  return std::count_if(years.begin(), years.end(), [](const HydrologicalYear& year) { return !year.used; });
}

CountedDays count_days(const input::dated::DailySeries& series, const DayChoices& choices) {
  const sys_days covered_first = series.first_day;
  const sys_days covered_last = series.last_day();
  const sys_days chosen_first = choices.first.value_or(covered_first);
  const sys_days chosen_last = choices.last.value_or(covered_last);
  if (chosen_first > covered_last)
    throw platform::Error("o período escolhido começa depois do fim do arquivo (" +
                          input::dated::iso_date_text(covered_last) + ")");
  CountedDays counted;
  counted.first = std::max(chosen_first, covered_first);
  counted.last = std::min(chosen_last, covered_last);
  // Also reached when the first day chosen is after the last one chosen.
  if (counted.first > counted.last)
    throw platform::Error("O período escolhido (" + input::dated::iso_date_text(chosen_first) + " a " +
                          input::dated::iso_date_text(chosen_last) + ") não tem dados: o arquivo cobre de " +
                          input::dated::iso_date_text(covered_first) + " a " +
                          input::dated::iso_date_text(covered_last));
  const unsigned start_month = choices.hydrological_year_start;
  // Taken from the period cut to the file, so hydrological years wholly outside the days covered
  // are not visited.
  const int first_year = hydrological_year(counted.first, start_month);
  const int last_year = hydrological_year(counted.last, start_month);
  for (int start_year = first_year; start_year <= last_year; ++start_year) {
    // The whole hydrological year within the chosen period, covered or not:
    // without a first or last day chosen the year is not cut at the file's ends, so a
    // year the file covers in part counts its other days as missing.
    sys_days from = year_start(start_year, start_month);
    // The day before the next year's start, which gives 365 or 366 days without a leap-year test.
    sys_days to = year_start(start_year + 1, start_month) - std::chrono::days(1);
    if (choices.first) from = std::max(from, *choices.first);
    if (choices.last) to = std::min(to, *choices.last);
    HydrologicalYear year;
    year.start_year = start_year;
    // Where this year's flows begin in the shared list, to cut them off if it is dropped.
    const std::size_t first_flow = counted.flows.size();
    MonthOfDay month_of;
    for (sys_days day = from; day <= to; day += std::chrono::days(1)) {
      const unsigned month = month_of(day);
      // A day of a month not chosen is neither present nor missing, so it does not weigh on the
      // percentage.
      if (!choices.months[month - 1]) continue;
      if (year.days == 0) year.first = day;
      year.last = day;
      ++year.days;
      const bool covered = day >= covered_first && day <= covered_last;
      const std::optional<double>& flow =
          covered ? series.flows[static_cast<std::size_t>((day - covered_first).count())] : std::nullopt;
      if (flow) {
        ++year.present;
        counted.flows.push_back(*flow);
      } else {
        ++year.missing;
      }
    }
    // No chosen month falls in this year's part of the period, so it leaves no record.
    if (year.days == 0) continue;
    // Only a share above the limit drops a year: 5 missing days of 100 pass a limit of 5. The
    // default of 100 cannot be exceeded.
    year.used = !(year.missing_percent() > choices.max_missing_percent.value_or(curve_default_max_missing));
    if (year.used) {
      // Added for used years alone, which keeps `present` equal to the size of `flows`.
      counted.present += year.present;
      counted.missing += year.missing;
    } else {
      counted.flows.resize(first_flow);
    }
    counted.years.push_back(year);
  }
  if (counted.flows.empty()) throw platform::Error("Nenhuma vazão contada no período, nos meses e nos anos escolhidos");
  return counted;
}

}  // namespace cp::analysis::day_selection
