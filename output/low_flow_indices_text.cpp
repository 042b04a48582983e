/*
 * Turns a dated series' low-flow indices into four lines of text. low_flow_indices_text writes the
 * mean minimum and the base-flow index itself and hands the two trends to trend_line, which takes
 * its p from p_value_text. A figure that is absent becomes the no_flow text, so the number of
 * lines stays the same.
 */
#include "output/low_flow_indices_text.h"

#include <cstdio>

#include "output/curve_summary_text.h"
#include "output/people_text.h"

namespace cp::output::low_flow_indices_text {

namespace {

std::string trend_line(std::string_view label, const std::optional<analysis::trend::Trend>& trend,
                       char decimal_separator, std::string_view unit) {
  std::string line = "Tendência das ";
  line += label;
  line += " (Mann–Kendall): ";
  if (!trend) return line + curve_summary_text::no_flow + " (menos de " + std::to_string(analysis::trend::fewest_years) +
                    " anos)\n";
  const std::string p = p_value_text(trend->p_value, decimal_separator);
  // p_value_text begins with '<' only for the smallest values, so its first character decides
  // between "p < 0,001" and "p = 0,034".
  line += p.front() == '<' ? "p " + p : "p = " + p;
  return line + "; Sen: " + people_text::flow_text(trend->sen_slope, decimal_separator, unit) + " por ano\n";
}

}  // namespace

std::string p_value_text(double p, char decimal_separator) {
  // Below half of the third decimal "%.3f" would print 0.000: 0.0004 goes this way, while 0.0005
  // is left to print as 0.001.
  if (p < 0.0005) return std::string("< 0") + decimal_separator + "001";
  char text[16];
  std::snprintf(text, sizeof text, "%.3f", p);
  std::string result = text;
  // A p from 0 to 1 has one digit before its point, so the separator is at index 1.
  result[1] = decimal_separator;
  return result;
}

std::string low_flow_indices_text(const analysis::low_flows::LowFlowIndices& indices, char decimal_separator,
                                  std::string_view unit) {
  std::string text = "MAM(" + std::to_string(indices.duration) + "): ";
  text += indices.mean_annual_minimum ? people_text::flow_text(*indices.mean_annual_minimum, decimal_separator, unit)
                                      : std::string(curve_summary_text::no_flow);
  text += "\nÍndice de vazão de base (IH, blocos de 5 dias): ";
  text += indices.base_flow_index ? people_text::number_text(*indices.base_flow_index, decimal_separator)
                                  : std::string(curve_summary_text::no_flow);
  text += '\n';
  text += trend_line("mínimas anuais", indices.minima_trend, decimal_separator, unit);
  text += trend_line("médias anuais", indices.means_trend, decimal_separator, unit);
  return text;
}

}  // namespace cp::output::low_flow_indices_text
