/*
 * Renders low-flow results and annual minima as semicolon-separated text, a header and then one
 * row per element in the order given.
 */
#include "analysis/low_flow_csv.h"

#include "analysis/curve_csv.h"
#include "analysis/curve_summary_text.h"
#include "analysis/summary_csv.h"
#include "input/day_text.h"

namespace low_flows {

std::string low_flows_csv(std::span<const LowFlow> flows, int duration, double return_period) {
  std::string text = std::string(low_flows_header) + '\n';
  // The same for every row, so built once, with its separators at both ends.
  const std::string statistic = ';' + std::to_string(duration) + ';' + curve_csv::number_text(return_period) + ';';
  // Tests whether a flow exists, not its value: a zero flow is still written, while a missing one
  // leaves its column empty and the parameters give the reason.
  for (const LowFlow& flow : flows)
    text += method_name(flow.method) + statistic + (flow.flow ? curve_summary_text::flow_text(*flow.flow) : std::string()) +
            ';' + summary_csv::field(flow.parameters) + '\n';
  return text;
}

std::string annual_minima_csv(std::span<const AnnualMinimum> minima) {
  std::string text = std::string(annual_minima_header) + '\n';
  for (const AnnualMinimum& minimum : minima)
    text += std::to_string(minimum.start_year) + ';' + curve_summary_text::flow_text(minimum.flow) + ';' +
            dated::iso_date_text(minimum.last_day) + '\n';
  return text;
}

}  // namespace low_flows
