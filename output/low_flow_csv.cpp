/*
 * Writes two kinds of table: low flows by method for pairs of duration and return period, and
 * annual minima with one line per year. For low flows, figures with results and refused figures
 * end in the same line builder, so both have the same columns. For annual minima, the simpler
 * overloads wrap their input and pass it to the one taking several durations, which gathers the
 * years into sorted rows before printing. Absent values become empty fields, with their separators
 * kept so that the columns stay aligned.
 */
#include "output/low_flow_csv.h"

#include <map>
#include <vector>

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
  // Narrowed to double first, so the shortest text is sought for a double and not for the extra
  // digits of a long double.
  return csv_form::number_field(common::number_text(static_cast<double>(flow)), form);
}

}  // namespace

namespace {

// Tests presence, not value: a flow of zero is still printed, and only a missing one gives an
// empty field.
std::string optional_field(std::optional<double> value, CsvForm form) {
  return value ? flow_field(*value, form) : std::string();
}

// The fields after anos_sem_minima, each with its ';' before it.
std::string assessment_fields(const analysis::low_flows::LowFlow& flow,
                              const analysis::low_flows::LowFlowSettings& settings, CsvForm form) {
  // `fitted` asks whether the method is one that uses a fit at all, while flow.fitted, tested
  // below, belongs to this particular result. A parametric method without a fitted flow therefore
  // still names the fitting method but leaves its assessment figures empty.
  const bool fitted = flow.method != analysis::low_flows::Method::empirical;
  std::string text = ';' + std::string(fitted ? analysis::low_flows::fit_method_name(settings.fit) : "");
  const bool assessed = settings.assess && flow.fitted;
  // Appends the separator even when there is nothing to show. This function must yield 12 fields,
  // which with the six before them make the 18 of low_flows_header; a change in number or order
  // here needs the same change there.
  const auto add = [&](std::optional<double> value) { text += ';' + (assessed ? optional_field(value, form) : ""); };
  // The confidence is held as a fraction and printed in percent: 0.5 becomes 50.
  add(settings.interval.confidence * 100);
  using analysis::bootstrap::lower_of;
  using analysis::bootstrap::upper_of;
  add(lower_of(flow.bounds));
  add(upper_of(flow.bounds));
  add(lower_of(flow.frequency_factor_bounds));
  add(upper_of(flow.frequency_factor_bounds));
  text += ';' + summary_csv::field(flow.interval_note);
  const auto& statistics = flow.statistics;
  add(statistics ? std::optional(statistics->kolmogorov_smirnov) : std::nullopt);
  add(statistics ? std::optional(statistics->anderson_darling) : std::nullopt);
  add(statistics ? std::optional(statistics->ppcc) : std::nullopt);
  add(flow.ratio_distance);
  // A rank of 0 stands for not ranked and leaves the field empty.
  text += ';' + (flow.rank > 0 ? std::to_string(flow.rank) : std::string());
  return text;
}

// The lines of `flows` of `duration` and `return_period`, without the header.
std::string low_flow_lines(std::span<const analysis::low_flows::LowFlow> flows, int duration, double return_period,
                           CsvForm form, std::string_view left_out,
                           const analysis::low_flows::LowFlowSettings& settings) {
  std::string text;
  const std::string end(csv_form::line_end(form));
  // Built once, since it is the same for every method: with duration 7 and return period 10 it is
  // ";7;10;", placed between the method's name and the flow.
  const std::string statistic =
      ';' + std::to_string(duration) + ';' + csv_form::number_field(common::number_text(return_period), form) + ';';
  for (const analysis::low_flows::LowFlow& flow : flows)
    text += method_name(flow.method) + statistic + (flow.flow ? flow_field(*flow.flow, form) : std::string()) + ';' +
            summary_csv::field(flow.parameters) + ';' + summary_csv::field(left_out) +
            assessment_fields(flow, settings, form) + end;
  return text;
}

std::string low_flow_lines(const analysis::dated_figures::LowFlowFigures& figures, CsvForm form) {
  const std::string left_out = figures.from_dates ? low_flow_years_text::left_out_list(figures.left_out) : "";
  if (!figures.flows.empty())
    return low_flow_lines(figures.flows, figures.duration, figures.return_period, form, left_out, figures.settings);
  // Refused figures have no flows, so one entry per method is made up, without a flow and with the
  // refusal where the parameters would be. The reader then finds the same methods in the file,
  // each with the reason.
  std::vector<analysis::low_flows::LowFlow> refused;
  for (const analysis::low_flows::Method method : analysis::low_flows::methods)
    refused.push_back({method, std::nullopt, figures.refused});
  return low_flow_lines(refused, figures.duration, figures.return_period, form, left_out, figures.settings);
}

// A duration's four fields of one year: its minimum, or its reason.
struct YearFields {
  // Both pointers refer into the caller's `years` and own nothing. Both are null when this
  // duration has no entry for the year.
  const analysis::low_flows::AnnualMinimum* minimum = nullptr;
  const analysis::low_flows::LeftOutYear* left_out = nullptr;
};

}  // namespace

std::string low_flows_csv(std::span<const analysis::low_flows::LowFlow> flows, int duration, double return_period,
                          CsvForm form, std::string_view left_out,
                          const analysis::low_flows::LowFlowSettings& settings) {
  return csv_form::first_line(low_flows_header, form) +
         low_flow_lines(flows, duration, return_period, form, left_out, settings);
}

std::string low_flows_csv(const analysis::dated_figures::LowFlowFigures& figures, CsvForm form) {
  return low_flows_csv(std::span(&figures, 1), form);
}

std::string low_flows_csv(std::span<const analysis::dated_figures::LowFlowFigures> figures, CsvForm form) {
  std::string text = csv_form::first_line(low_flows_header, form);
  for (const analysis::dated_figures::LowFlowFigures& pair : figures) text += low_flow_lines(pair, form);
  return text;
}

std::string annual_minima_csv(std::span<const analysis::low_flows::AnnualMinimum> minima, CsvForm form) {
  return annual_minima_csv(analysis::low_flows::MinimaYears{{minima.begin(), minima.end()}, {}, std::nullopt}, form);
}

std::string annual_minima_csv(const analysis::low_flows::MinimaYears& years, CsvForm form) {
  // `durations` can be empty because it is read only when there is more than one element in
  // `years`.
  return annual_minima_csv(std::span(&years, 1), {}, form);
}

std::string annual_minima_csv(std::span<const analysis::low_flows::MinimaYears> years, std::span<const int> durations,
                              CsvForm form) {
  const std::string end(csv_form::line_end(form));
  std::string header = "ano_hidrologico";
  for (std::size_t d = 0; d < years.size(); ++d) {
    std::string suffix;
    // With two or more durations, `durations` must be at least as long as `years`. Durations 7 and
    // 30 give minima_7 and minima_30, while a single one gives plain minima.
    if (years.size() > 1) suffix = '_' + std::to_string(durations[d]);
    for (const char* name : {"minima", "ultimo_dia", "na_borda", "motivo"}) {
      header += ';';
      header += name;
      header += suffix;
    }
  }
  std::string text = csv_form::first_line(header, form);
  // Keyed by start year, so rows come out in ascending order whatever order the durations list
  // them in, and a year known to just one duration still gets a row.
  std::map<int, std::vector<YearFields>> rows;
  for (std::size_t d = 0; d < years.size(); ++d) {
    // try_emplace creates a row with one blank entry per duration the first time a year is seen,
    // and afterwards returns the existing row, so a later duration fills its own slot without
    // clearing the others.
    for (const analysis::low_flows::AnnualMinimum& minimum : years[d].minima)
      rows.try_emplace(minimum.start_year, years.size()).first->second[d].minimum = &minimum;
    for (const analysis::low_flows::LeftOutYear& left_out : years[d].left_out)
      rows.try_emplace(left_out.start_year, years.size()).first->second[d].left_out = &left_out;
  }
  for (const auto& [start_year, fields] : rows) {
    text += std::to_string(start_year);
    for (const YearFields& year : fields) {
      // Each branch adds exactly four separators. With two durations, a year that only the first
      // one has might read "2001;2.5;2001-09-14;nao;;;;;": the minimum with its empty reason, then
      // four blank fields. A minimum takes precedence if a year has both entries.
      if (year.minimum)
        text += ';' + flow_field(year.minimum->flow, form) + ';' + input::dated::iso_date_text(year.minimum->last_day) +
                ';' + (year.minimum->at_edge ? "sim" : "nao") + ';';
      else if (year.left_out)
        text += ";;;;" + low_flow_years_text::reason_text(*year.left_out);
      else
        text += ";;;;";
    }
    text += end;
  }
  return text;
}

}  // namespace cp::output::low_flows
