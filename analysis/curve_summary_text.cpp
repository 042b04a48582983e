/*
 * Turns a flow-duration curve's figures into labelled text. summary_items() and
 * reference_flow_items() produce label and value pairs, and summary_text() joins them into one
 * block under the input's name. Flows, shares and percents each have their own formatter, so a
 * kind of number looks the same wherever it appears, and a figure that does not exist is shown as
 * no_value.
 */
#include "analysis/curve_summary_text.h"

#include <cstdio>

#include "analysis/curve_csv.h"
#include "common/real48_text.h"
#include "platform/numbers/real48_store.h"

namespace curve_summary_text {
namespace {

// `format` must take a precision through * and then a long double. The text has to fit in 95
// characters, since snprintf returns the full length and the string is built from it.
std::string printed(const char* format, int precision, long double value) {
  char text[96];
  const int length = std::snprintf(text, sizeof text, format, precision, value);
  return std::string(text, static_cast<std::size_t>(length));
}

}  // namespace

std::string flow_text(long double flow) {
  // The flow is rounded to a six-byte real before it is formatted, so digits beyond that precision
  // never show.
  return common::real48_text(static_cast<double>(platform::store_real48(flow)));
}

// The value is already a percentage and is not scaled: 12.5 becomes "12.5000 %".
std::string share_text(long double percent) { return printed("%.*Lf", 4, percent) + " %"; }

// Gives the shortest text that reads back as the same double, so 95 stays "95" and 99.5 stays
// "99.5".
std::string percent_text(double percent) { return curve_csv::number_text(percent); }

std::vector<SummaryItem> summary_items(const CurveSummary& summary) {
  // Takes a pointer to member so that the check for absent statistics is written once; the member
  // is read only when summary.flows holds a value.
  const auto flow_or_none = [&](long double FlowStatistics::*member) {
    return summary.flows ? flow_text((*summary.flows).*member) : std::string(no_value);
  };
  const auto share_or_none = [&](long double FlowStatistics::*member) {
    return summary.flows ? share_text((*summary.flows).*member) : std::string(no_value);
  };
  std::vector<SummaryItem> items = {
      {"Número de dados analisados", std::to_string(summary.observations)},
      {"Número de classes", std::to_string(summary.classes)},
      {"Vazão máxima", flow_or_none(&FlowStatistics::largest)},
      {"Vazão mínima", flow_or_none(&FlowStatistics::smallest)},
      {"Vazão média", flow_or_none(&FlowStatistics::mean)},
      {"Tempo com vazão nula", share_or_none(&FlowStatistics::zero_share)},
      {"Tempo com vazão negativa", share_or_none(&FlowStatistics::negative_share)},
  };
  // Tests whether a count was given, not its size: a known count of 0 still gets its line.
  if (summary.missing_slots)
    items.push_back({"Falhas (7777) ignoradas", std::to_string(*summary.missing_slots)});
  return items;
}

std::vector<SummaryItem> reference_flow_items(std::span<const ReferenceFlow> flows) {
  std::vector<SummaryItem> items;
  for (const ReferenceFlow& flow : flows) {
    std::string label = "Q";
    label += percent_text(flow.percent);
    // A percent of 95 is labelled "Q95"; a reference flow without a value keeps its line and shows
    // no_value.
    items.push_back({std::move(label), flow.vazao ? flow_text(*flow.vazao) : std::string(no_value)});
  }
  return items;
}

std::string reference_flows_heading() {
  return std::string("Vazões de referência (") + reference_flows::rule_text + ")";
}

// The order is fixed: the input's name, the summary, then the heading with the reference flows
// indented under it. Each line ends in a newline, the last included.
std::string summary_text(std::string_view input, const FlowDurationCurve& curve) {
  std::string text = "Arquivo de Entrada: ";
  text += input;
  text += '\n';
  for (const SummaryItem& item : summary_items(curve.summary)) text += item.label + ": " + item.value + '\n';
  text += reference_flows_heading() + ":\n";
  for (const SummaryItem& item : reference_flow_items(curve.reference_flows))
    text += "  " + item.label + ": " + item.value + '\n';
  return text;
}

}  // namespace curve_summary_text
