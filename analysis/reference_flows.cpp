/*
 * Turns a frequency table into a flow-duration curve and reads flows from it. The rows become
 * classes, from which describe_curve derives the summary and the reference flows before storing
 * them beside the classes. Later readings by another method start from that finished curve and
 * leave it unchanged.
 */
#include "analysis/reference_flows.h"

#include <algorithm>

namespace cp::analysis {

// Reads by row number through a const table, so it needs no current record and moves none. A table
// without rows gives an empty vector.
std::vector<FrequencyClass> read_frequency_classes(const platform::Table& frequency_table) {
  const std::int64_t rows = frequency_table.record_count();
  const int vazao = frequency_table.field_index("vazao");
  const int nobs = frequency_table.field_index("nobs");
  const int frel = frequency_table.field_index("frel");
  const int facu = frequency_table.field_index("facu");
  std::vector<FrequencyClass> classes;
  classes.reserve(static_cast<std::size_t>(rows));
  for (std::int64_t row = 0; row < rows; ++row)
    classes.push_back({frequency_table.float_at(row, vazao), frequency_table.integer_at(row, nobs),
                       frequency_table.float_at(row, frel), frequency_table.float_at(row, facu)});
  return classes;
}

CurveSummary summarize_curve(std::span<const FrequencyClass> classes,
                             std::optional<std::int64_t> missing_slots) {
  CurveSummary summary;
  summary.observations = observation_count(classes);
  summary.classes = static_cast<std::int64_t>(classes.size());
  summary.missing_slots = missing_slots;
  // Besides leaving `flows` empty, this return guards the front() and the divisions by n below.
  if (summary.observations <= 0) return summary;

  // The extremes start from a real class, not from 0, so a series wholly below zero still gets a
  // negative largest flow.
  FlowStatistics flows{classes.front().vazao, classes.front().vazao, 0.0L, 0.0L, 0.0L};
  long double weighted_sum = 0.0L;
  std::int64_t zeros = 0;
  std::int64_t negatives = 0;
  for (const FrequencyClass& c : classes) {
    flows.largest = std::max(flows.largest, c.vazao);
    flows.smallest = std::min(flows.smallest, c.vazao);
    // Each class counts once per observation: 10 seen once and 4 seen three times sum to 22, a
    // mean of 22 / 4 = 5.5.
    weighted_sum += c.vazao * c.nobs;
    if (c.vazao == 0.0L) zeros += c.nobs;
    if (c.vazao < 0.0L) negatives += c.nobs;
  }
  const auto n = static_cast<long double>(summary.observations);
  flows.mean = weighted_sum / n;
  flows.zero_share = static_cast<long double>(zeros) * 100.0L / n;
  flows.negative_share = static_cast<long double>(negatives) * 100.0L / n;
  summary.flows = flows;
  return summary;
}

FlowDurationCurve describe_curve(std::vector<FrequencyClass> classes, std::span<const double> percents,
                                 std::optional<std::int64_t> missing_slots) {
  FlowDurationCurve curve;
  curve.summary = summarize_curve(classes, missing_slots);
  // The count just summed is passed on, which meets the precondition of reference_flows_at().
  // flows[k] answers percents[k], whatever their order.
  const std::vector<std::optional<long double>> flows =
      reference_flows_at(classes, curve.summary.observations, percents);
  for (std::size_t k = 0; k < percents.size(); ++k) curve.reference_flows.push_back({percents[k], flows[k]});
  // Moved last, since the summary and the reference flows are both read from `classes`.
  curve.classes = std::move(classes);
  return curve;
}

std::vector<std::optional<double>> curve_quantiles(const FlowDurationCurve& curve, std::span<const double> percents,
                                                   quantiles::Method method) {
  // Without values the plotting-position methods fall through to the classes.
  if (method != quantiles::Method::classes && !curve.values.empty())
    return quantiles::quantiles(curve.values, percents, method);
  return quantiles::quantiles(curve.classes, percents, method);
}

std::vector<ReferenceFlow> reference_flows_by(const FlowDurationCurve& curve, quantiles::Method method) {
  if (method == quantiles::Method::classes) return curve.reference_flows;
  std::vector<double> percents;
  for (const ReferenceFlow& flow : curve.reference_flows) percents.push_back(flow.percent);
  const std::vector<std::optional<double>> flows = curve_quantiles(curve, percents, method);
  std::vector<ReferenceFlow> read;
  // An empty flow stays empty, so each percent keeps its entry.
  for (std::size_t k = 0; k < percents.size(); ++k)
    read.push_back({percents[k], flows[k] ? std::optional<long double>(*flows[k]) : std::nullopt});
  return read;
}

}  // namespace cp::analysis
