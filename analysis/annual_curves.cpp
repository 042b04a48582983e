/*
 * Builds one flow-duration curve per hydrological year and a band that summarises how the flow at
 * each p varies between years. The years come from year_flows() and are then narrowed to those
 * that low_flow_years() marks as used. Each surviving year's flows are sorted and reduced to one
 * Qp per entry of annual_percents. The band is computed last, because it reads the same index k
 * from the finished years, through linear_percentile().
 */
#include "analysis/annual_curves.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "analysis/year_flows.h"

namespace cp::analysis::curve_families {

double linear_percentile(std::span<const double> values, double percent) {
  std::vector<double> sorted(values.begin(), values.end());
  std::sort(sorted.begin(), sorted.end());
  const std::size_t last = sorted.size() - 1;
  // For 10, 20, 30, 40 at 90 %, h = 3 * 0.9 = 2.7, so a = 30, b = 40, t = 0.7 and the result is 40
  // - 10 * 0.3 = 37.
  const double h = static_cast<double>(last) * (percent / 100);
  const double below = std::floor(h);
  const std::size_t i = std::min(static_cast<std::size_t>(below), last);
  const double a = sorted[i];
  // At 100 % i is already the last index, so b is held there too instead of being read past the
  // end.
  const double b = sorted[std::min(i + 1, last)];
  const double t = h - below;
  // numpy's lerp: from the nearer end, so that t = 1 gives b exactly.
  return t >= 0.5 ? b - (b - a) * (1 - t) : a + (b - a) * t;
}

AnnualCurves annual_curves(const input::dated::DailySeries& series, const day_selection::DayChoices& choices,
                           quantiles::Method method) {
  AnnualCurves curves;
  curves.method = method;
  // The years of the low-flow statistics' limit; a limit that keeps none is no error.
  const std::vector<day_selection::HydrologicalYear> kept = day_selection::low_flow_years(series, choices);
  // year_flows() gets the curves' default limit in place of the caller's; the caller's limit acts
  // only through `kept`, so a year has to pass both.
  day_selection::DayChoices every = choices;
  every.max_missing_percent = day_selection::curve_default_max_missing;
  for (const YearFlows& year : year_flows(series, every)) {
    // `kept` can also hold years that were counted but not used, so finding the start year in it
    // is not enough.
    if (std::none_of(kept.begin(), kept.end(), [&](const day_selection::HydrologicalYear& counted) {
          return counted.used && counted.start_year == year.start_year;
        }))
      continue;
    YearCurve curve{year.start_year, {}, {}};
    curve.curve.reserve(year.flows.size());
    for (const DayFlow& day : year.flows) curve.curve.push_back(day.flow);
    std::sort(curve.curve.begin(), curve.curve.end(), std::greater<>());
    for (const std::optional<double>& flow : quantiles::quantiles(curve.curve, annual_percents, method))
      curve.flows.push_back(*flow);  // a year has a flow, so every Qp is given
    curves.years.push_back(std::move(curve));
  }
  if (curves.years.empty()) return curves;
  // One buffer, overwritten in full for each p. Three years with 4, 7 and 9 at some p give a
  // median of 7, a lower value of 4.6 and an upper value of 8.6.
  std::vector<double> at_p(curves.years.size());
  for (std::size_t k = 0; k < annual_percents.size(); ++k) {
    for (std::size_t y = 0; y < curves.years.size(); ++y) at_p[y] = curves.years[y].flows[k];
    curves.band.median.push_back(linear_percentile(at_p, 50));
    curves.band.lower.push_back(linear_percentile(at_p, 10));
    curves.band.upper.push_back(linear_percentile(at_p, 90));
  }
  return curves;
}

}  // namespace cp::analysis::curve_families
