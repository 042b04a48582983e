#include "analysis/dated_figures.h"

#include <algorithm>

#include "analysis/annual_minima.h"
#include "common/number_text.h"
#include "platform/errors.h"

namespace dated_figures {

LowFlowFigures low_flow_figures(const dated::DailySeries& series, const day_selection::DayChoices& choices,
                                int duration, double return_period) {
  LowFlowFigures figures{duration, return_period, {}, {}};
  std::vector<double> minima;
  for (const low_flows::AnnualMinimum& minimum : low_flows::annual_minima(series, choices, duration))
    minima.push_back(minimum.flow);
  // low_flows() words a refusal; the full stop is the one the default
  // handler adds to an error.
  try {
    figures.flows = low_flows::low_flows(minima, duration, return_period);
  } catch (const platform::Error& error) {
    figures.refused = std::string(error.what()) + ".";
  }
  return figures;
}

DatedFigures dated_figures(const dated::DailySeries& series, const day_selection::DayChoices& choices,
                           const FlowDurationCurve& curve, int duration, double return_period) {
  using quantiles::Method;
  return {low_flow_figures(series, choices, duration, return_period),
          {MethodFigures{Method::classes, curve.reference_flows,
                         curve_families::annual_curves(series, choices, Method::classes).band},
           MethodFigures{Method::weibull, reference_flows_by(curve, Method::weibull),
                         curve_families::annual_curves(series, choices, Method::weibull).band}}};
}

std::string low_flows_heading(const LowFlowFigures& figures) {
  const std::string duration = std::to_string(figures.duration);
  const std::string period = common::number_text(figures.return_period);
  return "Q" + duration + "," + period + " (" + duration + " dias, " + period + " anos)";
}

std::vector<curve_summary_text::SummaryItem> low_flow_items(const LowFlowFigures& figures) {
  std::vector<curve_summary_text::SummaryItem> items;
  for (const low_flows::Method method : low_flows::methods) {
    const auto given = std::find_if(figures.flows.begin(), figures.flows.end(), [method](const auto& flow) {
      return flow.method == method && flow.flow;
    });
    items.push_back({low_flows::method_name(method),
                     given != figures.flows.end() ? curve_summary_text::flow_text(*given->flow) : no_flow});
  }
  return items;
}

std::string low_flows_note(const LowFlowFigures& figures) {
  if (!figures.refused.empty()) return figures.refused;
  std::string note;
  for (const low_flows::LowFlow& flow : figures.flows) {
    if (flow.flow) continue;
    if (!note.empty()) note += '\n';
    note += std::string(low_flows::method_name(flow.method)) + ": " + flow.parameters;
  }
  return note;
}

std::string reference_flows_heading(quantiles::Method method) {
  if (method == quantiles::Method::classes) return curve_summary_text::reference_flows_heading();
  return std::string("Vazões de referência (") + weibull_rule_text + ")";
}

}  // namespace dated_figures
