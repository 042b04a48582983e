// The flows day_selection counts, day by day, grouped by hydrological year:
// what the monthly and annual curves are drawn from. Each flow is the
// double as read: the weibull method interpolates between them, and the
// classe method groups them as the frequency table does (each rounded to a
// six-byte real), so that a class of these curves is the same flow as in
// the frequency table.
#pragma once

#include <chrono>
#include <vector>

#include "analysis/day_selection.h"
#include "input/daily_series.h"

namespace cp::analysis::curve_families {

struct DayFlow {
  std::chrono::sys_days day;
  double flow;  // as read
};

struct YearFlows {
  int start_year = 0;          // the calendar year in which the hydrological year begins
  std::vector<DayFlow> flows;  // its present counted days, in date order
};

// The years that `choices` keeps (its limit on missing days) with at least one flow, in
// order, each with the flows of its days inside the chosen period and
// months. Raises day_selection::count_days's errors.
std::vector<YearFlows> year_flows(const input::dated::DailySeries& series, const day_selection::DayChoices& choices);

}  // namespace cp::analysis::curve_families
