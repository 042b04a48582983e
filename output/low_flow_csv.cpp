#include "output/low_flow_csv.h"

#include <limits>

#include "common/number_text.h"
#include "input/day_text.h"
#include "output/curve_csv.h"
#include "output/curve_summary_text.h"
#include "output/low_flow_years_text.h"
#include "output/summary_csv.h"

namespace cp::output::low_flows {

namespace {

// A flow worked out from a dated series' flows as read: the shortest text
// that reads back as the same double, in `form`.
std::string flow_field(long double flow, CsvForm form) {
  return csv_form::number_field(common::number_text(static_cast<double>(flow)), form);
}

}  // namespace

std::string low_flows_csv(std::span<const analysis::low_flows::LowFlow> flows, int duration, double return_period, CsvForm form,
                          std::string_view left_out) {
  std::string text = csv_form::first_line(low_flows_header, form);
  const std::string end(csv_form::line_end(form));
  const std::string statistic =
      ';' + std::to_string(duration) + ';' + csv_form::number_field(common::number_text(return_period), form) + ';';
  for (const analysis::low_flows::LowFlow& flow : flows)
    text += method_name(flow.method) + statistic + (flow.flow ? flow_field(*flow.flow, form) : std::string()) + ';' +
            summary_csv::field(flow.parameters) + ';' + summary_csv::field(left_out) + end;
  return text;
}

std::string low_flows_csv(const analysis::dated_figures::LowFlowFigures& figures, CsvForm form) {
  const std::string left_out = figures.from_dates ? low_flow_years_text::left_out_list(figures.left_out) : "";
  if (!figures.flows.empty())
    return low_flows_csv(figures.flows, figures.duration, figures.return_period, form, left_out);
  std::vector<analysis::low_flows::LowFlow> refused;
  for (const analysis::low_flows::Method method : analysis::low_flows::methods) refused.push_back({method, std::nullopt, figures.refused});
  return low_flows_csv(refused, figures.duration, figures.return_period, form, left_out);
}

std::string annual_minima_csv(std::span<const analysis::low_flows::AnnualMinimum> minima, CsvForm form) {
  return annual_minima_csv(analysis::low_flows::MinimaYears{{minima.begin(), minima.end()}, {}, std::nullopt}, form);
}

std::string annual_minima_csv(const analysis::low_flows::MinimaYears& years, CsvForm form) {
  std::string text = csv_form::first_line(annual_minima_header, form);
  const std::string end(csv_form::line_end(form));
  auto left_out = years.left_out.begin();
  const auto write_left_out_before = [&](int start_year) {
    for (; left_out != years.left_out.end() && left_out->start_year < start_year; ++left_out)
      text += std::to_string(left_out->start_year) + ";;;;" + low_flow_years_text::reason_text(*left_out) + end;
  };
  for (const analysis::low_flows::AnnualMinimum& minimum : years.minima) {
    write_left_out_before(minimum.start_year);
    text += std::to_string(minimum.start_year) + ';' + flow_field(minimum.flow, form) + ';' +
            input::dated::iso_date_text(minimum.last_day) + ';' + (minimum.at_edge ? "sim" : "nao") + ';' + end;
  }
  write_left_out_before(std::numeric_limits<int>::max());
  return text;
}

}  // namespace cp::output::low_flows
