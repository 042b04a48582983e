/*
 * Gathers a study's results into a Dossier of label and value lines, tables and plot data.
 * study_dossier fills what every input has: title, station lines, summary and reference flows.
 * With a daily series it then calls add_dated_pages, which computes the low-flow figures once and
 * shares them among the minima, low-flow and fit tables, the plot and the list of left-out years.
 * Every table carries its own notes. The curve must not be null, and a series must come with its
 * facts.
 */
#include "output/study_dossier.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>

#include "analysis/annual_minima.h"
#include "analysis/low_flow_indices.h"
#include "analysis/monthly_curves.h"
#include "output/chart_title_text.h"
#include "output/low_flow_indices_text.h"
#include "output/low_flow_years_text.h"
#include "output/people_text.h"
#include "output/study_record.h"

namespace cp::output::study_dossier {
namespace {

// Indexed by month number less one, so January (1) takes entry 0.
constexpr const char* month_labels[] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                                        "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};

// "2001-01-31".
std::string date_text(std::chrono::sys_days day) {
  // The conversion from a day count to year, month and day follows the civil calendar; the
  // zero-padded fields make the text ten characters for a year of four digits.
  const std::chrono::year_month_day date(day);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

// The hydrological year beginning in `start_year`: "1990", or "1990/91"
// when it does not begin in January.
std::string year_label(int start_year, unsigned start_month) {
  if (start_month == 1) return std::to_string(start_year);
  // The remainder loses its leading zero, which the next line puts back: 2004 gives 5 and so
  // "2004/05", and 1999 gives 2000 % 100 = 0 and so "1999/00".
  const std::string next = std::to_string((start_year + 1) % 100);
  return std::to_string(start_year) + "/" + (next.size() < 2 ? "0" : "") + next;
}

// Splits at line feeds and drops empty lines; a last line without a line feed is still kept, and
// an empty text gives no lines.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

// The flows are taken again from the curve by the chosen method, and the note names that same
// method, so the values and their heading agree.
Table reference_flow_table(const StudyInputs& inputs) {
  const analysis::FlowDurationCurve& curve = *inputs.curve;
  Table table{"Vazões de referência", {"Vazão", "Valor"}, {}, {}};
  for (const SummaryItem& item : curve_summary_text::reference_flow_items(
           analysis::reference_flows_by(curve, inputs.method), inputs.decimal_separator, curve.unit))
    table.rows.push_back({item.label, item.value});
  table.notes.push_back(curve_summary_text::reference_flows_heading(inputs.method));
  return table;
}

// One row a month and one column a percent. The percents come from the curve's own reference
// flows, and the same list both asks for the monthly flows and heads the columns. The cells are
// written in the order of month.flows, so that order must be the order of the percents.
Table monthly_curve_table(const StudyInputs& inputs) {
  std::vector<double> percents;
  for (const analysis::ReferenceFlow& flow : inputs.curve->reference_flows) percents.push_back(flow.percent);
  const analysis::curve_families::MonthlyCurves curves =
      analysis::curve_families::monthly_curves(*inputs.series, inputs.choices, percents, inputs.method);
  Table table{"Curvas mensais", {"Mês"}, {}, {}};
  table.title += " (" + inputs.series->unit + ")";
  for (const double percent : percents) {
    std::string column = "Q";  // appended, not "Q" + text: GCC 12 warns of an overlap there that is none
    column += curve_summary_text::percent_text(percent);
    table.columns.push_back(std::move(column));
  }
  for (const analysis::curve_families::MonthCurve& month : curves.months) {
    // month.month must lie in 1 to 12, as it is used unchecked as an index after subtracting one.
    std::vector<std::string> row{month_labels[month.month - 1]};
    // A flow without a value still takes a cell, with the no-flow text, so that later flows stay
    // under their own percent.
    for (const std::optional<double>& flow : month.flows)
      row.push_back(flow ? people_text::number_text(*flow, inputs.decimal_separator)
                         : std::string(curve_summary_text::no_flow));
    table.rows.push_back(std::move(row));
  }
  table.notes.push_back("Cada mês: a curva dos seus dias contados em todos os anos mantidos. " +
                        curve_summary_text::reference_flows_heading(inputs.method));
  return table;
}

// Merges the years that have a minimum and the years left out into one list by starting year. The
// rows come from minima_years, run here with the low-flow form of the choices, while the notes
// come from the figures in `low`; both must therefore be made from the same series, choices and
// duration.
Table annual_minima_table(const StudyInputs& inputs, const analysis::dated_figures::LowFlowFigures& low) {
  const analysis::low_flows::MinimaYears years = analysis::low_flows::minima_years(
      *inputs.series, analysis::day_selection::low_flow_choices(inputs.choices), inputs.duration);
  const unsigned start = inputs.choices.hydrological_year_start;
  Table table{"Mínimas anuais de " + std::to_string(inputs.duration) + " dias (" + inputs.series->unit + ")",
              {"Ano hidrológico", "Mínima", "Último dia", "Observação"},
              {},
              {}};
  // The starting year is kept as a number beside the cells because the label is text made for
  // reading; only the cells reach the table.
  struct Row {
    int year;
    std::vector<std::string> cells;
  };
  std::vector<Row> rows;
  for (const analysis::low_flows::AnnualMinimum& minimum : years.minima)
    rows.push_back({minimum.start_year,
                    {year_label(minimum.start_year, start), people_text::number_text(minimum.flow, inputs.decimal_separator),
                     date_text(minimum.last_day), minimum.at_edge ? "na borda do ano" : ""}});
  // A left-out year fills all four columns too: no flow, an empty date and the reason in place of
  // the remark.
  for (const analysis::low_flows::LeftOutYear& year : years.left_out)
    rows.push_back({year.start_year,
                    {year_label(year.start_year, start), curve_summary_text::no_flow, "",
                     "sem mínima: " + low_flow_years_text::reason_text(year)}});
  // The two lists were appended one after the other, so this puts left-out years in their place:
  // minima of 1990 and 1992 followed by a left-out 1991 become 1990, 1991, 1992. Being stable, the
  // sort keeps the order of insertion for equal years.
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.year < b.year; });
  for (Row& row : rows) table.rows.push_back(std::move(row.cells));
  table.notes = low_flow_years_text::year_lines(low);
  return table;
}

// A distribution without a flow keeps its row, marked "sem valor", together with its parameters. A
// refusal, when there is one, is the first note, before the definition of Q(D,T).
Table low_flow_table(const analysis::dated_figures::LowFlowFigures& low, char decimal_separator,
                     const std::string& unit) {
  Table table{"Vazões mínimas " + curve_summary_text::low_flows_heading(low), {"Distribuição", "Vazão", "Parâmetros"},
              {}, {}};
  for (const analysis::low_flows::LowFlow& flow : low.flows)
    table.rows.push_back({curve_summary_text::method_label(flow.method),
                          flow.flow ? people_text::flow_text(*flow.flow, decimal_separator, unit) : "sem valor",
                          flow.parameters});
  if (!low.refused.empty()) table.notes.push_back(low.refused);
  table.notes.push_back("Q(D,T): a vazão média de D dias cuja probabilidade de não ser superada entre as mínimas "
                        "anuais é 1/T.");
  return table;
}

// A statistic's cell: people_text's number, or "—" without one.
std::string statistic_cell(const std::optional<double>& value, char decimal_separator) {
  return value ? people_text::number_text(*value, decimal_separator) : std::string("—");
}

// Has a row only for a method that was fitted and gave a flow. The frequency factor column exists
// only if some method has those bounds; the same flag governs the heading, the cell in each row
// and the legend, so a change to one must be made to all three or the cells shift under the wrong
// headings.
Table fit_table(const analysis::dated_figures::LowFlowFigures& low, char decimal_separator, const std::string& unit) {
  using curve_summary_text::method_label;
  const bool frequency_factor = std::any_of(low.flows.begin(), low.flows.end(),
                                            [](const auto& flow) { return flow.frequency_factor_bounds.has_value(); });
  Table table{"Ajuste das distribuições a " + curve_summary_text::low_flows_heading(low),
              {"Distribuição", curve_summary_text::interval_label(low.settings)},
              {},
              {}};
  if (frequency_factor) table.columns.push_back("Fator de frequência");
  // The cells below are pushed in this same order, after the optional column.
  for (const char* column : {"KS (D)", "AD (A²)", "PPCC", "Ordem"}) table.columns.push_back(column);
  std::vector<std::string> missing_bounds;
  for (const analysis::low_flows::LowFlow& flow : low.flows) {
    if (!flow.fitted || !flow.flow) continue;
    std::vector<std::string> row{method_label(flow.method),
                                 flow.bounds ? curve_summary_text::bounds_text(*flow.bounds, decimal_separator, unit)
                                             : "sem valor"};
    // The cell only says that the interval is missing; the reason is collected here and joins the
    // notes once all rows are made.
    if (!flow.bounds)
      missing_bounds.push_back(method_label(flow.method) + ": " + curve_summary_text::interval_label(low.settings) +
                               " sem valor (" + flow.interval_note + ")");
    if (frequency_factor)
      row.push_back(flow.frequency_factor_bounds
                        ? curve_summary_text::bounds_text(*flow.frequency_factor_bounds, decimal_separator, unit)
                        : "—");
    const auto& statistics = flow.statistics;
    // Wrapping the member in an optional lets statistic_cell write the dash both for missing
    // statistics and for a missing value.
    row.push_back(statistic_cell(statistics ? std::optional(statistics->kolmogorov_smirnov) : std::nullopt,
                                 decimal_separator));
    row.push_back(statistic_cell(statistics ? std::optional(statistics->anderson_darling) : std::nullopt,
                                 decimal_separator));
    row.push_back(statistics ? curve_summary_text::ppcc_text(statistics->ppcc, decimal_separator) : "—");
    // A rank of zero or less is shown as a dash, not as a place in the order.
    row.push_back(flow.rank > 0 ? std::to_string(flow.rank) : "—");
    table.rows.push_back(std::move(row));
  }
  // Without rows the table goes back with its title and columns but no notes, since the legend
  // would explain figures that are not there.
  if (table.rows.empty()) return table;
  table.notes = curve_summary_text::fit_lines(low);
  table.notes.insert(table.notes.end(), missing_bounds.begin(), missing_bounds.end());
  std::string legend = curve_summary_text::interval_label(low.settings) +
                       ": o intervalo de confiança de Q(D,T) por reamostragem paramétrica";
  if (frequency_factor) legend += "; fator de frequência: o intervalo de log-Pearson III pelo fator de frequência";
  legend += ". KS (D): a maior distância entre a distribuição ajustada e a das mínimas (Kolmogorov–Smirnov); "
            "AD (A²): a estatística de Anderson–Darling; PPCC: a correlação do gráfico de probabilidade; "
            "Ordem: pelo PPCC, 1 o melhor ajuste.";
  table.notes.push_back(std::move(legend));
  return table;
}

// Requires a series and facts that are not null, and a dossier whose station lines already begin
// with the code and the name.
void add_dated_pages(const StudyInputs& inputs, Dossier& dossier) {
  const input::dated::DailySeries& series = *inputs.series;
  const analysis::ImportFacts& facts = *inputs.facts;
  // Position 2 puts the river after the code and the name and before the file; with fewer than two
  // lines there the iterator would pass the end.
  if (!series.river.empty()) dossier.station.insert(dossier.station.begin() + 2, {"Rio", series.river});
  dossier.station.push_back(
      {"Período do arquivo", curve_summary_text::period_text(facts.covered_first, facts.covered_last)});
  analysis::low_flows::LowFlowSettings settings = inputs.low_flow_settings;
  // Switched on in a local copy before the figures are computed, whatever the caller's settings
  // say.
  settings.assess = true;
  const analysis::dated_figures::LowFlowFigures low = analysis::dated_figures::low_flow_figures(
      series, inputs.choices, inputs.duration, inputs.return_period, settings);
  auto& choices = dossier.choices;
  choices.push_back({"Período contado", curve_summary_text::period_text(facts.counted_first, facts.counted_last)});
  choices.push_back({"Ano hidrológico", study_record::hydrological_year_text(inputs.choices.hydrological_year_start)});
  choices.push_back({"Meses", study_record::months_text_of(inputs.choices.months)});
  // The two consistency lines appear only when the import has levels.
  if (facts.has_levels) {
    choices.push_back({"Nível de consistência", study_record::levels_rule_text(inputs.levels)});
    choices.push_back({"Dias consistidos", curve_summary_text::levels_text(analysis::consistency::level_totals(
                                               facts.years, facts.year_levels))});
  }
  choices.push_back({"Máximo de falhas por ano", study_record::missing_rule_text(inputs.choices)});
  choices.push_back({"Anos descartados da curva", study_record::dropped_years_text(facts.years)});
  choices.push_back({low_flow_years_text::left_out_label, low_flow_years_text::left_out_list(low.left_out)});
  // Every year of the facts is listed, used or not, with its flag telling which.
  for (const analysis::day_selection::HydrologicalYear& year : facts.years)
    dossier.years.push_back({year.start_year, year.missing_percent(), year.used});
  dossier.monthly_curves = monthly_curve_table(inputs);
  dossier.annual_minima = annual_minima_table(inputs, low);
  dossier.low_flows = low_flow_table(low, inputs.decimal_separator, series.unit);
  dossier.fits = fit_table(low, inputs.decimal_separator, series.unit);
  // Without minima the plot is left unset. When there is one, the min below keeps an empty list of
  // notes empty, where a plain resize to 1 would add a blank note.
  if (!low.minima.empty()) {
    dossier.minima_plot = minima_plot::minima_plot(low, series.unit, inputs.decimal_separator);
    // The minima's line alone: why a method has no flow is in the table of
    // the flows, in lines that a page's figure would cut.
    dossier.minima_plot->notes.resize(std::min<std::size_t>(dossier.minima_plot->notes.size(), 1));
  }
  dossier.indices = lines_of(low_flow_indices_text::low_flow_indices_text(
      analysis::low_flows::low_flow_indices(series, inputs.choices, inputs.duration), inputs.decimal_separator,
      series.unit));
  const analysis::curve_families::AnnualCurves annual =
      analysis::curve_families::annual_curves(series, inputs.choices, inputs.method);
  // The band is assigned only when at least one annual curve exists.
  if (!annual.years.empty()) dossier.band = annual.band;
}

}  // namespace

// The title depends on the facts and the dated pages on the series, two separate tests: facts
// alone change the title but add no pages.
Dossier study_dossier(const StudyInputs& inputs) {
  Dossier dossier;
  dossier.title = inputs.facts != nullptr ? chart_title_text::station_title(*inputs.facts, inputs.input)
                                          : chart_title_text::input_title(inputs.input);
  dossier.stamp = inputs.stamp;
  dossier.dated = inputs.series != nullptr;
  if (dossier.dated) {
    // Code and name go in first, with a dash for an empty one so that both lines always exist;
    // add_dated_pages counts on these two positions.
    dossier.station.push_back({"Código", inputs.series->station_code.empty() ? "—" : inputs.series->station_code});
    dossier.station.push_back({"Nome", inputs.series->station_name.empty() ? "—" : inputs.series->station_name});
  }
  dossier.station.push_back({"Arquivo", inputs.input});
  dossier.summary =
      curve_summary_text::summary_items(inputs.curve->summary, inputs.decimal_separator, inputs.curve->unit);
  dossier.reference_flows = reference_flow_table(inputs);
  // Runs after the station lines are in place because it inserts among them by position.
  if (dossier.dated) add_dated_pages(inputs, dossier);
  return dossier;
}

}  // namespace cp::output::study_dossier
