// The annual minima of D-day flows: the D-day flow of a day is the mean of
// the D consecutive days ending on it, all present, all counted (the
// period and months chosen) and all in the same hydrological year; a
// year's minimum is its smallest D-day flow, taken for the years that
// the limit on missing days keeps. The definitions are written up in docs/low_flows.md.
#pragma once

#include <chrono>
#include <span>
#include <vector>

#include "analysis/day_selection.h"
#include "input/daily_series.h"

namespace low_flows {

// The longest duration: a window cannot pass a hydrological year.
inline constexpr int longest_duration = 366;

struct AnnualMinimum {
  int start_year = 0;                 // the calendar year in which the hydrological year begins
  double flow = 0;                    // the smallest D-day flow of the year
  std::chrono::sys_days last_day{};   // the last day of its first window
};

// The minima of the years that `choices` keeps and that have at least one
// D-day flow, in year order. Raises platform::Error "A duração deve estar
// entre 1 e 366 dias (D=<d>)" for a `duration` outside that range, and
// day_selection::count_days's errors.
std::vector<AnnualMinimum> annual_minima(const dated::DailySeries& series, const day_selection::DayChoices& choices,
                                         int duration);

// annual_minima() of the hydrological `years` that
// day_selection::count_days(series, choices) gave, for a caller that has
// counted the days already. Requires: `years` is that count's. Raises the
// error on `duration` above.
std::vector<AnnualMinimum> annual_minima(const dated::DailySeries& series, const day_selection::DayChoices& choices,
                                         std::span<const day_selection::HydrologicalYear> years, int duration);

}  // namespace low_flows
