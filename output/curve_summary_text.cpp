/*
 * Turns an analysed curve and its low flows into Portuguese text, as label and value items or as
 * one plain text. summary_text prints the items of summary_items and reference_flow_items, then
 * writes the low flows itself, so the wording stays the same in both outputs. Figures that are
 * absent either lose their row or show a fixed "no value" text. Flows go through people_text with
 * the caller's decimal separator and unit, whereas percent_text and share_text take no separator.
 * fit_lines gives whole lines, which low_flow_items splits again into label and value.
 */
#include "output/curve_summary_text.h"

#include <algorithm>
#include <cstdio>

#include "common/number_text.h"
#include "analysis/dated_figures.h"
#include "analysis/day_levels.h"
#include "input/day_text.h"
#include "output/curve_csv.h"
#include "output/low_flow_years_text.h"
#include "output/people_text.h"
#include "output/report_format.h"
#include "platform/numbers/real48_store.h"

namespace cp::output::curve_summary_text {
namespace {

// `format` must take an int precision and then a long double ("%.*Lf"). The result must stay under
// 96 characters, because the string is built from the length snprintf returns, which counts the
// full text.
std::string printed(const char* format, int precision, long double value) {
  char text[96];
  const int length = std::snprintf(text, sizeof text, format, precision, value);
  return std::string(text, static_cast<std::size_t>(length));
}

// A count with its thousands grouped by a blank: "10 950".
std::string grouped(std::int64_t count) {
  const std::string digits = std::to_string(count);
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    const std::size_t left = digits.size() - i;  // the digits from this one on
    // A blank goes before a digit when the digits left, it included, are a multiple of three: in
    // "10950" that is the 9, with three left. The test for '-' keeps "-123" from becoming "- 123".
    if (i > 0 && digits[i - 1] != '-' && left % 3 == 0) text += ' ';
    text += digits[i];
  }
  return text;
}

// "10 950; brutos: 2 190 (anos 2015 a 2020)", the years those with a day taken raw.
std::string levels_value(const analysis::consistency::LevelTotals& totals) {
  std::string value = grouped(totals.days.consisted) + "; brutos: " + grouped(totals.days.raw);
  // Without a raw year the counts stand alone. last_raw_year is read on the strength of
  // first_raw_year, so the two must be set together.
  if (totals.first_raw_year)
    value += *totals.first_raw_year == *totals.last_raw_year
                 ? " (ano " + std::to_string(*totals.first_raw_year) + ")"
                 : " (anos " + std::to_string(*totals.first_raw_year) + " a " + std::to_string(*totals.last_raw_year) + ")";
  return value;
}

// "estimados: 12; duvidosos: 3; régua seca: 1; provisórios: 30".
std::string flags_value(const analysis::consistency::LevelCounts& days) {
  return "estimados: " + grouped(days.estimated) + "; duvidosos: " + grouped(days.doubtful) +
         "; régua seca: " + grouped(days.dry_gauge) + "; provisórios: " + grouped(days.provisional);
}

}  // namespace

// The mean is rounded to a six-byte real before it is formatted, so the digits are those of the
// stored real and not of the long double.
std::string mean_text(long double mean) {
  return report_format::format_real(platform::store_real48(mean), 0, 2);
}

// `percent` is already a percentage and is not scaled here: 12.5 gives "12.5000 %".
std::string share_text(long double percent) { return printed("%.*Lf", 4, percent) + " %"; }

std::string period_text(std::chrono::sys_days first, std::chrono::sys_days last) {
  return input::dated::iso_date_text(first) + " a " + input::dated::iso_date_text(last);
}

std::string percent_text(double percent) { return common::number_text(percent); }

// Builds the rows in a fixed order, which summary_text prints as it stands. Rows for optional
// facts appear only when the fact is set; the flow rows are kept without flows and show no_value.
std::vector<SummaryItem> summary_items(const analysis::CurveSummary& summary, char decimal_separator,
                                       std::string_view unit) {
  // Takes a pointer to member so that one lambda serves both the largest and the smallest flow and
  // tests for missing statistics in one place.
  const auto flow_or_none = [&](long double analysis::FlowStatistics::*member) {
    return summary.flows ? people_text::flow_text(static_cast<double>((*summary.flows).*member), decimal_separator, unit)
                         : std::string(no_value);
  };
  // A legacy series' mean (no unit) at the report's precision; an import's for people.
  const auto mean_or_none = [&] {
    if (!summary.flows) return std::string(no_value);
    // An empty unit selects the report's format, in which decimal_separator plays no part; with a
    // unit the mean is written like the other flows.
    return unit.empty() ? mean_text(summary.flows->mean)
                        : people_text::flow_text(static_cast<double>(summary.flows->mean), decimal_separator, unit);
  };
  const auto share_or_none = [&](long double analysis::FlowStatistics::*member) {
    return summary.flows ? share_text((*summary.flows).*member) : std::string(no_value);
  };
  std::vector<SummaryItem> items;
  if (summary.values)
    items.push_back({"Valores", *summary.values == analysis::ValueStep::daily ? "diários" : "mensais"});
  // These seven rows are present for every curve, whatever else the summary holds.
  items.insert(items.end(), {
                                {"Número de dados analisados", std::to_string(summary.observations)},
                                {"Número de classes", std::to_string(summary.classes)},
                                {"Vazão máxima", flow_or_none(&analysis::FlowStatistics::largest)},
                                {"Vazão mínima", flow_or_none(&analysis::FlowStatistics::smallest)},
                                {"Vazão média", mean_or_none()},
                                {"Tempo com vazão nula", share_or_none(&analysis::FlowStatistics::zero_share)},
                                {"Tempo com vazão negativa", share_or_none(&analysis::FlowStatistics::negative_share)},
                            });
  // Tests whether the count is known, not whether it is above zero: a known count of 0 still gives
  // a row with "0".
  if (summary.missing_slots)
    items.push_back({"Falhas (7777) ignoradas", std::to_string(*summary.missing_slots)});
  if (summary.missing_calendar_days)
    items.push_back({"Falhas (7777) em dias do calendário", std::to_string(*summary.missing_calendar_days)});
  if (summary.missing_february_29)
    items.push_back({"Falhas (7777) em 29 de fevereiro", std::to_string(*summary.missing_february_29)});
  // Only an imported series has these rows. An empty station code or name is left out, while the
  // periods and day counts are written even when a count is 0.
  if (const std::optional<analysis::ImportFacts>& import = summary.import) {
    if (!import->station_code.empty()) items.push_back({"Estação", import->station_code});
    if (!import->station_name.empty()) items.push_back({"Nome da estação", import->station_name});
    items.push_back({"Período do arquivo", period_text(import->covered_first, import->covered_last)});
    items.push_back({"Período contado", period_text(import->counted_first, import->counted_last)});
    items.push_back({"Dias com vazão", std::to_string(import->present)});
    items.push_back({"Dias sem vazão", std::to_string(import->missing)});
    items.push_back({"Anos hidrológicos descartados", std::to_string(import->years_dropped)});
    // Worked out once for both rows below, each of which depends on its own flag: a file may have
    // levels without flags, or the reverse.
    const analysis::consistency::LevelTotals totals = analysis::consistency::level_totals(import->years, import->year_levels);
    if (import->has_levels) items.push_back({"Dias consistidos", levels_value(totals)});
    if (import->has_flags) items.push_back({"Dias por situação", flags_value(totals.days)});
  }
  return items;
}

std::vector<SummaryItem> reference_flow_items(std::span<const analysis::ReferenceFlow> flows, char decimal_separator,
                                              std::string_view unit) {
  std::vector<SummaryItem> items;
  // Keeps the order of `flows`. A percent of 7.5 is labelled "Q7.5", with a full stop even when
  // the flow beside it has a decimal comma.
  for (const analysis::ReferenceFlow& flow : flows) {
    std::string label = "Q";
    label += percent_text(flow.percent);
    items.push_back({std::move(label), flow.vazao ? people_text::flow_text(static_cast<double>(*flow.vazao),
                                                                           decimal_separator, unit)
                                                  : std::string(no_value)});
  }
  return items;
}

std::string reference_flows_heading() {
  return std::string("Vazões de referência (") + analysis::reference_flows::rule_text + ")";
}

// A duration of 7 and a return period of 10 give "Q7,10 (7 dias, 10 anos)". The comma after the
// duration separates the two numbers and is no decimal sign.
std::string low_flows_heading(const analysis::dated_figures::LowFlowFigures& figures) {
  const std::string duration = std::to_string(figures.duration);
  const std::string period = common::number_text(figures.return_period);
  return "Q" + duration + "," + period + " (" + duration + " dias, " + period + " anos)";
}

std::string method_label(analysis::low_flows::Method method) {
  using analysis::low_flows::Method;
  switch (method) {
    case Method::weibull: return "weibull (2 parâmetros)";
    case Method::gumbel: return "gumbel (mínimos)";
    case Method::lognormal: return "lognormal (2 parâmetros)";
    case Method::log_pearson3: return "log-pearson III";
    case Method::empirical: return "empírica";
    case Method::gev: return "gev (mínimos)";
    case Method::weibull3: return "weibull (3 parâmetros)";
    case Method::pearson3: return "pearson III";
    case Method::lognormal3: return "lognormal (3 parâmetros)";
  }
  // Reached only for a method that has no case above; it then goes by its plain method_name.
  return analysis::low_flows::method_name(method);
}

namespace {

// snprintf cuts a text too long for the buffer and still ends it with a null, and the string is
// read up to that null, so the returned length is not needed here.
std::string fixed_text(double value, int decimals, char decimal_separator) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string result(text);
  std::replace(result.begin(), result.end(), '.', decimal_separator);
  return result;
}

}  // namespace

std::string interval_label(const analysis::low_flows::LowFlowSettings& settings) {
  // The confidence is kept as a fraction, so 0.95 is multiplied by 100 to read "IC 95 %".
  return "IC " + percent_text(settings.interval.confidence * 100) + " %";
}

std::string bounds_text(const analysis::bootstrap::Bounds& bounds, char decimal_separator, std::string_view unit) {
  // Only the upper bound carries the unit, which then stands once for the whole interval.
  return people_text::number_text(bounds.lower, decimal_separator) + " a " +
         people_text::flow_text(bounds.upper, decimal_separator, unit);
}

std::string ppcc_text(double ppcc, char decimal_separator) { return fixed_text(ppcc, 4, decimal_separator); }

// Gives the tail that summary_text appends after a flow's parameters, hence the leading "; ". It
// is empty when no assessment was asked for or the flow was not fitted; otherwise the interval
// comes first, then the frequency factor's bounds and the PPCC where they exist.
std::string assessment_text(const analysis::low_flows::LowFlow& flow,
                            const analysis::low_flows::LowFlowSettings& settings, char decimal_separator,
                            std::string_view unit) {
  if (!settings.assess || !flow.fitted) return "";
  std::string text = "; " + interval_label(settings) + ": ";
  // Without bounds the interval's note takes their place, so the reader sees why there is no
  // interval.
  text += flow.bounds ? bounds_text(*flow.bounds, decimal_separator, unit) : "sem valor (" + flow.interval_note + ")";
  if (flow.frequency_factor_bounds)
    text += "; fator de frequência: " + bounds_text(*flow.frequency_factor_bounds, decimal_separator, unit);
  if (flow.statistics) text += "; PPCC " + ppcc_text(flow.statistics->ppcc, decimal_separator);
  return text;
}

// Gives no lines when nothing was assessed or there are no flows. Otherwise the settings line
// comes first, followed by one line for each flow of rank 1, or none if no flow is ranked first.
// Every line must contain ": ", since low_flow_items splits on it.
std::vector<std::string> fit_lines(const analysis::dated_figures::LowFlowFigures& figures) {
  if (!figures.settings.assess || figures.flows.empty()) return {};
  const analysis::low_flows::LowFlowSettings& settings = figures.settings;
  std::vector<std::string> lines = {std::string("Ajuste: ") + analysis::low_flows::fit_method_name(settings.fit) +
                                    "; intervalos de " + percent_text(settings.interval.confidence * 100) +
                                    " % por " + std::to_string(settings.interval.resamples) +
                                    " reamostras (semente " + std::to_string(settings.interval.seed) + ")"};
  for (const analysis::low_flows::LowFlow& flow : figures.flows)
    if (flow.rank == 1) lines.push_back("Melhor ajuste (maior PPCC): " + method_label(flow.method));
  return lines;
}

std::vector<SummaryItem> low_flow_items(const analysis::dated_figures::LowFlowFigures& figures, char decimal_separator,
                                        std::string_view unit) {
  std::vector<SummaryItem> items;
  // Goes through the full list of methods and not through figures.flows, so each method has a row,
  // in the same order, whatever was worked out.
  for (const analysis::low_flows::Method method : analysis::low_flows::methods) {
    const auto given = std::find_if(figures.flows.begin(), figures.flows.end(), [method](const auto& flow) {
      // A flow without a value counts as not found, so a method that failed and a method that was
      // not run both show no_flow.
      return flow.method == method && flow.flow;
    });
    if (given == figures.flows.end()) {
      items.push_back({method_label(method), no_flow});
      continue;
    }
    std::string value = people_text::flow_text(static_cast<double>(*given->flow), decimal_separator, unit);
    if (given->bounds)
      value += " (" + people_text::number_text(given->bounds->lower, decimal_separator) + " a " +
               people_text::number_text(given->bounds->upper, decimal_separator) + ")";
    items.push_back({method_label(method), value});
  }
  // The fitting method and the best fit, as label and value.
  for (const std::string& line : fit_lines(figures)) {
    // Splits at the first ": " and skips both its characters: "Melhor ajuste (maior PPCC): gumbel
    // (mínimos)" gives the label "Melhor ajuste (maior PPCC)" and the value "gumbel (mínimos)".
    const std::size_t colon = line.find(": ");
    items.push_back({line.substr(0, colon), line.substr(colon + 2)});
  }
  return items;
}

std::string low_flows_note(const analysis::dated_figures::LowFlowFigures& figures) {
  // A refusal concerns the whole calculation, so it replaces the notes of the single methods.
  if (!figures.refused.empty()) return figures.refused;
  std::string note;
  for (const analysis::low_flows::LowFlow& flow : figures.flows) {
    if (flow.flow) continue;
    // The line break goes before every note but the first, so the text has none at its end and
    // stays empty when every flow has a value.
    if (!note.empty()) note += '\n';
    note += method_label(flow.method) + ": " + flow.parameters;
  }
  return note;
}

std::string reference_flows_heading(analysis::quantiles::Method method) {
  using analysis::quantiles::Method;
  // The classes method keeps the heading of the overload without arguments; the others differ only
  // in the rule named. Any method that is neither tipo7 nor hazen gets weibull's rule.
  if (method == Method::classes) return reference_flows_heading();
  const char* rule = method == Method::tipo7   ? tipo7_rule_text
                     : method == Method::hazen ? hazen_rule_text
                                               : weibull_rule_text;
  return std::string("Vazões de referência (") + rule + ")";
}

std::string summary_text(std::string_view input, const analysis::FlowDurationCurve& curve) {
  return summary_text(input, curve, SummaryAdditions{});
}

// Writes the input's name, the summary rows, the reference flows by the chosen method, then one
// block for each entry of additions.low_flows.
std::string summary_text(std::string_view input, const analysis::FlowDurationCurve& curve,
                         const SummaryAdditions& additions) {
  std::string text = "Arquivo de Entrada: ";
  text += input;
  text += '\n';
  for (const SummaryItem& item : summary_items(curve.summary, additions.decimal_separator, curve.unit))
    text += item.label + ": " + item.value + '\n';
  text += reference_flows_heading(additions.method) + ":\n";
  for (const SummaryItem& item :
       reference_flow_items(reference_flows_by(curve, additions.method), additions.decimal_separator, curve.unit))
    text += "  " + item.label + ": " + item.value + '\n';
  // Walks by index because the end of the block has to look at the next entry's duration.
  for (std::size_t pair = 0; pair < additions.low_flows.size(); ++pair) {
    const analysis::dated_figures::LowFlowFigures* low = &additions.low_flows[pair];
    text += "Vazões mínimas " + low_flows_heading(*low) + ":";
    if (!low->refused.empty()) text += ' ' + low->refused;
    text += '\n';
    // Lists only the flows present, in their own order, unlike low_flow_items. For a flow without
    // a value, `parameters` is printed as the explanation.
    for (const analysis::low_flows::LowFlow& flow : low->flows)
      text +=
          "  " + method_label(flow.method) + ": " +
          (flow.flow ? people_text::flow_text(static_cast<double>(*flow.flow), additions.decimal_separator, curve.unit) +
                           " (" + flow.parameters + ")" +
                           assessment_text(flow, low->settings, additions.decimal_separator, curve.unit)
                     : "sem valor (" + flow.parameters + ")") +
          '\n';
    for (const std::string& line : fit_lines(*low)) text += line + '\n';
    // The years left out depend on D alone: said after its last T.
    const bool last_of_duration =
        pair + 1 == additions.low_flows.size() || additions.low_flows[pair + 1].duration != low->duration;
    // Only the next entry is compared, so entries of one duration must stand together: with
    // durations 7, 7, 30 the year lines follow the second and the third entry.
    if (low->from_dates && last_of_duration)
      for (const std::string& line : low_flow_years_text::year_lines(*low)) text += line + '\n';
  }
  return text;
}

// Gives other code the same wording as the "Dias consistidos" row; flags_text does so for "Dias
// por situação".
std::string levels_text(const analysis::consistency::LevelTotals& totals) { return levels_value(totals); }

std::string flags_text(const analysis::consistency::LevelCounts& days) { return flags_value(days); }

}  // namespace cp::output::curve_summary_text
