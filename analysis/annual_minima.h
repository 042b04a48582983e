// The annual minima of D-day flows: the D-day flow of a day is the mean of
// the D consecutive days ending on it, all present, all counted (the
// period and months chosen) and all in the same hydrological year; a
// year's minimum is its smallest D-day flow, taken for the years that
// the limit on missing days keeps (low_flow_choices: 5 % unless given);
// with the years left out and why, the minima against the year's edges and
// the month that best begins a year for low flows. The definitions are
// written up in docs/low_flows.md.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "analysis/day_selection.h"
#include "input/daily_series.h"

namespace cp::analysis::low_flows {

// The longest duration: a window cannot pass a hydrological year.
inline constexpr int longest_duration = 366;

struct AnnualMinimum {
  int start_year = 0;                 // the calendar year in which the hydrological year begins
  double flow = 0;                    // the smallest D-day flow of the year
  std::chrono::sys_days last_day{};   // the last day of its first window
  // Its window ends at most D days after the year's first counted day, or
  // begins at most D days before its last: the year may cut the dry season.
  bool at_edge = false;
};

// Why a counted hydrological year has no minimum.
enum class LeftOutReason {
  missing_days,  // its share of missing days is above the limit
  no_window,     // kept by the limit, but no D counted days in a row have a flow ("dados ausentes na estiagem")
};

struct LeftOutYear {
  int start_year = 0;
  LeftOutReason reason = LeftOutReason::missing_days;
  double missing_percent = 0;  // the year's share of missing days
};

// The fewest years with a minimum from which a month is suggested for the
// hydrological year's start (as many as Q(D,T) needs).
inline constexpr std::size_t fewest_years_for_suggestion = 10;

struct MinimaYears {
  std::vector<AnnualMinimum> minima;   // in year order
  std::vector<LeftOutYear> left_out;   // every other counted year, in year order
  // The month after the calendar month whose counted flows (of the years
  // with a minimum) have the lowest mean, 1..12; empty with fewer than
  // fewest_years_for_suggestion minima.
  std::optional<unsigned> suggested_year_start;

  std::size_t minima_at_edge() const;
};

// The minima of the years that low_flow_choices(choices) keeps and that
// have at least one D-day flow, and the years left out. Raises
// platform::Error "A duração deve estar entre 1 e 366 dias (D=<d>)" for a
// `duration` outside that range, and day_selection::low_flow_years's
// errors (a limit that keeps no year is none).
MinimaYears minima_years(const input::dated::DailySeries& series, const day_selection::DayChoices& choices, int duration);

// minima_years(series, choices, duration).minima.
std::vector<AnnualMinimum> annual_minima(const input::dated::DailySeries& series, const day_selection::DayChoices& choices,
                                         int duration);

// minima_years() of the hydrological `years` that
// day_selection::low_flow_years(series, choices) gives (for a caller that
// has counted the days already: day_selection::low_flow_years of its
// count). Raises the error on `duration` above.
MinimaYears minima_years(const input::dated::DailySeries& series, const day_selection::DayChoices& choices,
                         std::span<const day_selection::HydrologicalYear> years, int duration);

}  // namespace cp::analysis::low_flows
