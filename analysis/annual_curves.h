// The annual curves of a dated series and their band: each hydrological
// year kept has its own flow-duration curve and its Qp at p = 1, 2, ..., 99;
// at each p the median and the 10th and 90th percentiles across the years
// say how the flow at p varies from year to year. Pure data: the CSV writer
// (output/curve_family_csv.h) and a plot read it directly. The
// definitions are written up in docs/low_flows.md.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "analysis/day_selection.h"
#include "analysis/quantile_method.h"
#include "input/daily_series.h"

namespace cp::analysis::curve_families {

// The p of the annual curves: 1, 2, ..., 99.
inline constexpr std::array<double, 99> annual_percents = [] {
  std::array<double, 99> percents{};
  for (int p = 1; p <= 99; ++p) percents[static_cast<std::size_t>(p - 1)] = p;
  return percents;
}();

struct YearCurve {
  int start_year = 0;          // the calendar year in which the hydrological year begins
  std::vector<double> curve;   // its counted flows as read, from the largest down; never empty
  std::vector<double> flows;   // Qp at each of annual_percents
};

// Across the years, at each of annual_percents (index as there).
struct Band {
  std::vector<double> median;  // the 50th percentile of the years' Qp
  std::vector<double> lower;   // the 10th
  std::vector<double> upper;   // the 90th
};

struct AnnualCurves {
  quantiles::Method method = quantiles::Method::classes;
  std::vector<YearCurve> years;  // the years kept with a flow, in order
  Band band;                     // empty vectors without a year
};

// The percentile `percent` of `values` (any order), linear between order
// statistics: with a = the values sorted increasing and h = (n - 1) *
// (percent / 100), a[floor h] + (h - floor h) (a[floor h + 1] - a[floor h]),
// evaluated as numpy 1.24's percentile(method='linear') does, so that it
// gives the same double. Requires: !values.empty(), 0 <= percent <= 100.
double linear_percentile(std::span<const double> values, double percent);

// The curve of each year that low_flow_choices(choices) keeps (the limit on missing days given, else 5 %) and that has
// a counted flow, and the band across them. Raises year_flows()'s errors.
AnnualCurves annual_curves(const input::dated::DailySeries& series, const day_selection::DayChoices& choices,
                           quantiles::Method method);

}  // namespace cp::analysis::curve_families
