// The trend of a yearly series: the Mann–Kendall test (S, its variance with
// the ties' correction, the normal approximation with the continuity
// correction and its two-sided p-value) and Sen's slope; and the annual
// means it is asked of beside the annual minima. The formulas are written
// up in docs/low_flows.md.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "analysis/day_selection.h"
#include "input/daily_series.h"

namespace cp::analysis::trend {

struct YearValue {
  int year = 0;  // the calendar year in which the hydrological year begins
  double value = 0;
};

struct Trend {
  double s = 0;         // the sum of the signs of every later year's value minus an earlier one's
  double variance = 0;  // of S with no trend, less the ties' share
  double z = 0;         // (S - 1) / sd for S > 0, (S + 1) / sd for S < 0, 0 for S = 0 (or no variance)
  double p_value = 1;   // two-sided, from the standard normal: 2 (1 - Phi(|z|))
  double sen_slope = 0; // the median of (value_j - value_i) / (year_j - year_i) over every pair i < j, per year
};

// The fewest years a trend is given for.
inline constexpr std::size_t fewest_years = 3;

// The trend of `values`. Requires: their years strictly increasing. Empty
// with fewer than fewest_years values. Raises nothing.
std::optional<Trend> trend(std::span<const YearValue> values);

// The mean flow of each hydrological year that low_flow_choices(choices)
// keeps (its limit on missing days: 5 % unless given) over its present
// counted days, in year order; a year without one is left out. Raises
// day_selection::count_days's errors.
std::vector<YearValue> annual_means(const input::dated::DailySeries& series, const day_selection::DayChoices& choices);

}  // namespace cp::analysis::trend
