/*
 * Pairs a daily series with its base flow, one CSV line a day, reading both vectors by the same
 * index, so base.flows may not be shorter than series.flows.
 */
#include "output/base_flow_csv.h"

#include "common/number_text.h"
#include "input/day_text.h"

namespace cp::output::base_flow_csv {

namespace {

std::string field(const std::optional<double>& flow, CsvForm form) {
  return flow ? csv_form::number_field(common::number_text(*flow), form) : std::string();
}

}  // namespace

std::string base_flow_csv(const input::dated::DailySeries& series, const analysis::base_flow::BaseFlow& base,
                          CsvForm form) {
  std::string text = csv_form::first_line(header, form);
  const std::string end(csv_form::line_end(form));
  // The date comes from the index alone, so a day without flow still keeps its line.
  for (std::size_t day = 0; day < series.flows.size(); ++day)
    text += input::dated::iso_date_text(series.first_day + std::chrono::days(static_cast<long>(day))) + ';' +
            field(series.flows[day], form) + ';' + field(base.flows[day], form) + end;
  return text;
}

}  // namespace cp::output::base_flow_csv
