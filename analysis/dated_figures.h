// The figures over a dated series' days that the curve is shown with, beside
// its whole-period curve: Q(D,T) by each method, and for each quantile method
// the curve's reference flows and the band of the annual curves, all worked
// out at once so that a window switches between them without computing; and
// their texts for a side table. The definitions are written up in
// docs/low_flows.md.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "analysis/annual_curves.h"
#include "analysis/annual_minima.h"
#include "analysis/day_selection.h"
#include "analysis/low_flow_fits.h"
#include "analysis/quantile_method.h"
#include "analysis/reference_flows.h"
#include "input/daily_series.h"

namespace cp::analysis::dated_figures {

// Q7,10: the statistic the grants ask for.
inline constexpr int default_duration = 7;
inline constexpr double default_return_period = 10;

struct LowFlowFigures {
  int duration = default_duration;
  double return_period = default_return_period;
  // By each method, in the order of low_flows::methods; empty when refused.
  std::vector<low_flows::LowFlow> flows;
  // Why there are no flows, with its full stop: too few years ("São
  // necessários pelo menos 10 anos com mínimas para Q7,10 (há 3).") or a
  // return period of 1 or less; else empty.
  std::string refused;
  // Made from a dated series' years (false for an input without dates): the
  // outputs then say which years were left out.
  bool from_dates = false;
  // The counted years without a minimum and why, in year order (also when refused).
  std::vector<low_flows::LeftOutYear> left_out{};
  std::size_t minima_at_edge = 0;  // minima whose window is against the year's start or end
  // The month that best begins the hydrological year for low flows
  // (low_flows::MinimaYears); empty with fewer than 10 minima.
  std::optional<unsigned> suggested_year_start{};
  // How the flows were fitted and whether they were assessed; the
  // plotting positions of the empirical method's flow and of the minima's
  // plot are settings.position.
  low_flows::LowFlowSettings settings{};
  std::vector<double> minima{};  // the annual D-day minima the flows were fitted to, in year order
};

// Q(D,T) of `series` counted by `choices`, by each method, from the annual
// D-day minima of the years kept (low_flow_choices), with the years left
// out, the minima at the year's edges and the suggested start; too few years is no error: `refused`
// says so; the empirical method by the plotting positions `position`.
// Raises as dated_figures() does for `duration` and `return_period`, and
// day_selection::count_days's errors.
LowFlowFigures low_flow_figures(const input::dated::DailySeries& series, const day_selection::DayChoices& choices,
                                int duration = default_duration, double return_period = default_return_period,
                                const low_flows::LowFlowSettings& settings = {});

// low_flow_figures() over the hydrological `years` that
// day_selection::count_days(series, choices) gave, for a caller that has
// counted the days already (marked again by the low flows' limit,
// day_selection::low_flow_years). Requires: `years` is that count's.
// Raises as low_flow_figures() does for `duration` and `return_period`.
LowFlowFigures low_flow_figures(const input::dated::DailySeries& series, const day_selection::DayChoices& choices,
                                std::span<const day_selection::HydrologicalYear> years, int duration,
                                double return_period,
                                const low_flows::LowFlowSettings& settings = {});

// What one quantile method reads off the series.
struct MethodFigures {
  quantiles::Method method = quantiles::Method::classes;
  std::vector<ReferenceFlow> reference_flows;  // at the curve's percents, off its classes
  curve_families::Band band;                   // of the annual curves, at curve_families::annual_percents
};

struct DatedFigures {
  LowFlowFigures low_flows;
  std::array<MethodFigures, quantiles::methods.size()> methods;  // in the order of quantiles::methods

  const MethodFigures& by(quantiles::Method method) const { return methods[static_cast<std::size_t>(method)]; }
};

// The figures of `series` counted by `choices` (the period, months,
// hydrological years and limit on missing days of its import), whose whole-period
// curve is `curve`: the annual D-day minima of the years kept and Q(D,T)
// by each method from them, the reference flows at the percents of
// curve.reference_flows by each quantile method (classe:
// curve.reference_flows themselves; weibull, tipo7, hazen: from the
// counted flows as read, not the classes' six-byte flows), and the band of the annual
// curves by each. Too few years is no error: `refused` says so. Requires:
// `curve` made from the flows `choices` counts of `series`. Raises
// platform::Error for a `duration` outside 1..366 or a `return_period` of
// 1 or less (their messages in low_flows::annual_minima and
// low_flows::low_flow), day_selection::count_days's errors and "Floating
// point overflow" for a flow of magnitude 2^127 or more.
DatedFigures dated_figures(const input::dated::DailySeries& series, const day_selection::DayChoices& choices,
                           const FlowDurationCurve& curve, int duration = default_duration,
                           double return_period = default_return_period,
                           const low_flows::LowFlowSettings& settings = {});

}  // namespace cp::analysis::dated_figures
