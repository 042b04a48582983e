/*
 * Turns the years chosen by count_days into lists of dated flows, walking each year day by day and
 * looking the day up in the series.
 */
#include "analysis/year_flows.h"

namespace cp::analysis::curve_families {

std::vector<YearFlows> year_flows(const input::dated::DailySeries& series, const day_selection::DayChoices& choices) {
  const day_selection::CountedDays counted = day_selection::count_days(series, choices);
  const std::chrono::sys_days covered_first = series.first_day;
  const std::chrono::sys_days covered_last = series.last_day();
  std::vector<YearFlows> years;
  for (const day_selection::HydrologicalYear& year : counted.years) {
    // Years without flows are dropped here, so a caller may divide by the number of flows.
    if (!year.used || year.present == 0) continue;
    YearFlows flows{year.start_year, {}};
    flows.flows.reserve(static_cast<std::size_t>(year.present));
    // year.first and year.last lie in the chosen period; the months between them are checked day by day.
    for (std::chrono::sys_days day = year.first; day <= year.last; day += std::chrono::days(1)) {
      // A hydrological year can reach beyond the record; this test also keeps the index below
      // within series.flows.
      if (day < covered_first || day > covered_last) continue;
      const unsigned month = static_cast<unsigned>(std::chrono::year_month_day(day).month());
      if (!choices.months[month - 1]) continue;
      // The series holds one entry per calendar day from its first day, so the day's offset is its
      // index.
      const std::optional<double>& flow = series.flows[static_cast<std::size_t>((day - covered_first).count())];
      if (flow) flows.flows.push_back({day, *flow});
    }
    years.push_back(std::move(flows));
  }
  return years;
}

}  // namespace cp::analysis::curve_families
