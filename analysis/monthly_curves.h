// The monthly curves of a dated series: for each calendar month, the
// flow-duration curve of that month's counted days over all the years kept,
// and its Qp at the percents asked for, by the quantile method chosen.
// Pure data: the CSV writer (output/curve_family_csv.h) and a plot read
// it directly. The definitions are written up in docs/low_flows.md.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "analysis/day_selection.h"
#include "analysis/quantile_method.h"
#include "input/daily_series.h"

namespace cp::analysis::curve_families {

// Said of a month whose curve has no flow: the text of a figure without data.
inline constexpr const char* no_data = "sem dados";

struct MonthCurve {
  unsigned month = 0;                       // 1 (January) .. 12
  std::vector<double> curve;                // its counted flows as read, from the largest down
  std::vector<std::optional<double>> flows;  // Qp at each of MonthlyCurves::percents; all empty without a flow

  // no_data for a month without a counted flow, else empty.
  std::string note() const { return curve.empty() ? no_data : ""; }
};

struct MonthlyCurves {
  quantiles::Method method = quantiles::Method::classes;
  std::vector<double> percents;     // the p of every month's flows
  std::array<MonthCurve, 12> months;  // [0] is January
};

// The curve of each month from the days that `choices` counts (the period,
// the months chosen, the years the limit on missing days keeps). A month not chosen, or
// without a flow in the years kept, has an empty curve and empty flows.
// Requires: every percent in (0, 100]. Raises year_flows()'s errors.
MonthlyCurves monthly_curves(const input::dated::DailySeries& series, const day_selection::DayChoices& choices,
                             std::span<const double> percents, quantiles::Method method);

}  // namespace cp::analysis::curve_families
