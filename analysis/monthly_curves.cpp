/*
 * Pools the counted days' flows by calendar month across the years kept, then sorts each pool and
 * takes its quantiles. The twelve entries are numbered beforehand, so a month without flows still
 * has its number.
 */
#include "analysis/monthly_curves.h"

#include <algorithm>
#include <functional>

#include "analysis/year_flows.h"

namespace cp::analysis::curve_families {

MonthlyCurves monthly_curves(const input::dated::DailySeries& series, const day_selection::DayChoices& choices,
                             std::span<const double> percents, quantiles::Method method) {
  MonthlyCurves curves;
  curves.method = method;
  curves.percents.assign(percents.begin(), percents.end());
  for (unsigned month = 1; month <= 12; ++month) curves.months[month - 1].month = month;
  for (const YearFlows& year : year_flows(series, choices))
    for (const DayFlow& day : year.flows) {
      const unsigned month = static_cast<unsigned>(std::chrono::year_month_day(day.day).month());
      // Months count from 1 and the array from 0: a day in March goes to months[2].
      curves.months[month - 1].curve.push_back(day.flow);
    }
  for (MonthCurve& month : curves.months) {
    std::sort(month.curve.begin(), month.curve.end(), std::greater<>());
    month.flows = quantiles::quantiles(month.curve, percents, method);
  }
  return curves;
}

}  // namespace cp::analysis::curve_families
