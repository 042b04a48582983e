#include "analysis/dated_figures.h"

#include <algorithm>
#include <optional>

#include "analysis/annual_minima.h"
#include "analysis/low_flow_assessment.h"
#include "platform/errors.h"

namespace cp::analysis::dated_figures {

namespace {

// Q(D,T) by each method from the annual minima of `years`.
LowFlowFigures figures_of(const low_flows::MinimaYears& years, int duration, double return_period,
                          const low_flows::LowFlowSettings& settings) {
  LowFlowFigures figures{duration, return_period, {}, {}, true, years.left_out, years.minima_at_edge(),
                         years.suggested_year_start, settings};
  std::vector<double>& flows = figures.minima;
  for (const low_flows::AnnualMinimum& minimum : years.minima) flows.push_back(minimum.flow);
  // low_flows() words a refusal; the full stop is the one the default
  // handler adds to an error.
  try {
    figures.flows = low_flows::low_flows(flows, duration, return_period, settings);
    if (settings.assess) low_flow_assessment::assess(figures.flows, flows, return_period, settings);
  } catch (const platform::Error& error) {
    figures.refused = std::string(error.what()) + ".";
  }
  return figures;
}

// The reference flows of `curve` by a plotting-position `method`, at its
// percents, from the flows `choices` counts of `series` as read (the
// curve's own values when it has them), never from its classes' six-byte
// flows; `counted` holds those flows once counted.
std::vector<ReferenceFlow> interpolated_flows(const input::dated::DailySeries& series,
                                              const day_selection::DayChoices& choices, const FlowDurationCurve& curve,
                                              std::optional<FlowDurationCurve>& counted, quantiles::Method method) {
  if (!curve.values.empty()) return reference_flows_by(curve, method);
  if (!counted) {
    counted.emplace();
    counted->reference_flows = curve.reference_flows;
    counted->values = day_selection::count_days(series, choices).flows;
  }
  return reference_flows_by(*counted, method);
}

}  // namespace

LowFlowFigures low_flow_figures(const input::dated::DailySeries& series, const day_selection::DayChoices& choices,
                                int duration, double return_period, const low_flows::LowFlowSettings& settings) {
  return figures_of(low_flows::minima_years(series, choices, duration), duration, return_period, settings);
}

LowFlowFigures low_flow_figures(const input::dated::DailySeries& series, const day_selection::DayChoices& choices,
                                std::span<const day_selection::HydrologicalYear> years, int duration,
                                double return_period, const low_flows::LowFlowSettings& settings) {
  return figures_of(low_flows::minima_years(series, choices, day_selection::low_flow_years(years, choices), duration),
                    duration, return_period, settings);
}

DatedFigures dated_figures(const input::dated::DailySeries& series, const day_selection::DayChoices& choices,
                           const FlowDurationCurve& curve, int duration, double return_period,
                           const low_flows::LowFlowSettings& settings) {
  using quantiles::Method;
  DatedFigures figures{low_flow_figures(series, choices, duration, return_period, settings), {}};
  std::optional<FlowDurationCurve> counted;
  for (const Method method : quantiles::methods)
    figures.methods[static_cast<std::size_t>(method)] =
        MethodFigures{method,
                      method == Method::classes ? curve.reference_flows
                                                : interpolated_flows(series, choices, curve, counted, method),
                      curve_families::annual_curves(series, choices, method).band};
  return figures;
}

}  // namespace cp::analysis::dated_figures
