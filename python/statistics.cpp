/*
 * Turns flows and dated series into dicts of numpy columns, one entry per row in each column.
 * curve_values strips a Python argument down to the plain vector that curve and reference_flows
 * take, while the other tables start from a Series and pass its days and counting choices to the
 * analysis functions. The figures are computed there; the code here checks arguments, puts rows in
 * order and marks absent numbers as empty optionals, which values_array writes as NaN. Nothing is
 * kept between calls, and bad arguments are refused before the figures are computed.
 */
#include "python/statistics.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include <pybind11/numpy.h>

#include "analysis/annual_curves.h"
#include "analysis/annual_minima.h"
#include "analysis/dated_figures.h"
#include "analysis/frequency_classes.h"
#include "analysis/import_facts.h"
#include "analysis/monthly_curves.h"
#include "analysis/plotting_positions.h"
#include "analysis/reference_flows.h"
#include "output/curve_family_csv.h"
#include "output/curve_summary_text.h"
#include "output/low_flow_years_text.h"
#include "python/tables.h"

namespace py = pybind11;

namespace cp::python {

namespace {

// The condition is the negation of the accepted range, so a NaN percent, for which both
// comparisons are false, is refused as well. 0 is refused and 100 accepted.
void check_percents(const std::vector<double>& percents) {
  for (const double percent : percents)
    if (!(percent > 0 && percent <= 100))
      throw py::value_error("valor inválido em percentis: " + output::curve_summary_text::percent_text(percent) +
                            " (cada um maior que 0 e até 100)");
}

// The column "Q<p>" of each percent, from `flow_at(row, index of p)`.
void add_percent_columns(py::dict& table, std::span<const double> percents, std::size_t rows,
                         const std::function<std::optional<double>(std::size_t, std::size_t)>& flow_at) {
  // Goes column by column, so flow_at is called for all rows of one percent before the next. With
  // no rows the columns are still added, empty, and the table keeps its full set of names.
  for (std::size_t p = 0; p < percents.size(); ++p) {
    std::vector<std::optional<double>> column;
    for (std::size_t row = 0; row < rows; ++row) column.push_back(flow_at(row, p));
    std::string name = "Q";  // appended: g++ 12 warns falsely (-Wrestrict) on "Q" + text
    name += output::curve_summary_text::percent_text(percents[p]);
    table[py::str(name)] = values_array(column);
  }
}

}  // namespace

// A Series is tested for first and is counted afresh by its own choices, so the curve covers the
// same days as its other statistics. Anything else goes through numpy's conversion.
std::vector<double> curve_values(const py::object& values) {
  if (py::isinstance<Series>(values)) return counted_days(values.cast<const Series&>()).flows;
  // forcecast lets integers and lists of numbers in as doubles. ensure gives a null array, with
  // the Python error cleared, when the conversion fails, so that case and a wrong number of
  // dimensions share the one message below. A bare number has zero dimensions and is refused too.
  const auto array = py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(values);
  if (!array || array.ndim() != 1)
    throw py::type_error("valores: esperava uma série de ler() ou uma sequência de números");
  std::vector<double> flows;
  // The span over the raw pointer relies on c_style: without it a strided array such as a[::2]
  // would be read through its gaps. Only NaN is dropped; an infinite value goes on to the caller.
  for (const double value : std::span(array.data(), static_cast<std::size_t>(array.size())))
    if (!std::isnan(value)) flows.push_back(value);
  return flows;
}

analysis::quantiles::Method quantile_method(const std::string& metodo) {
  const std::optional<analysis::quantiles::Method> method = analysis::quantiles::method_named(metodo);
  if (!method)
    throw py::value_error("valor inválido em metodo: '" + metodo + "' (\"classe\", \"weibull\", \"tipo7\" ou \"hazen\")");
  return *method;
}

py::dict curve(const std::vector<double>& values, analysis::quantiles::Method method) {
  py::dict table;
  // The plotting-position methods keep one row per value, repeated flows included, and return
  // before any class is built. The class table below has different columns.
  if (method != analysis::quantiles::Method::classes) {
    std::vector<double> sorted = values;
    // Values must hold no NaN, which curve_values ensures for its callers: a NaN breaks the
    // ordering std::sort requires.
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    std::vector<double> positions;
    const auto n = static_cast<std::int64_t>(sorted.size());
    // Ranks start at 1, for the largest flow. By weibull the position is 100 i / (n + 1), so the
    // flows 1, 3, 2 become 3, 2, 1 at 25, 50 and 75 percent.
    for (std::int64_t i = 1; i <= n; ++i) positions.push_back(analysis::quantiles::plotting_percent(method, i, n));
    table["vazao"] = plain_array(sorted);
    table["permanencia"] = plain_array(positions);
    return table;
  }
  const std::vector<analysis::FrequencyClass> classes = analysis::frequency_classes(values);
  std::vector<double> flow, relative, cumulative;
  std::vector<std::int32_t> counts;
  // One pass fills the four columns, so index k means the same class in each of them. The order is
  // the one frequency_classes returns.
  for (const analysis::FrequencyClass& c : classes) {
    flow.push_back(static_cast<double>(c.vazao));
    counts.push_back(c.nobs);
    relative.push_back(static_cast<double>(c.frel));
    cumulative.push_back(static_cast<double>(c.facu));
  }
  table["vazao"] = plain_array(flow);
  table["nobs"] = plain_array(counts);
  table["frel"] = plain_array(relative);
  table["facu"] = plain_array(cumulative);
  return table;
}

py::dict reference_flows(const std::vector<double>& values, const std::vector<double>& percents,
                         analysis::quantiles::Method method) {
  check_percents(percents);
  // The classes are built whatever the method, so an error from frequency_classes reaches a caller
  // who asked for weibull, tipo7 or hazen too.
  analysis::FlowDurationCurve whole =
      analysis::describe_curve(analysis::frequency_classes(values), percents, std::nullopt);
  whole.values = values;  // weibull, tipo7 and hazen read the values as given, as the batch reads a dated file's
  std::vector<std::optional<double>> flows;
  // A percent without a flow stays as an empty optional instead of being skipped, which keeps the
  // flows lined up with the percents beside them.
  for (const analysis::ReferenceFlow& flow : reference_flows_by(whole, method))
    flows.push_back(flow.vazao ? std::optional<double>(static_cast<double>(*flow.vazao)) : std::nullopt);
  py::dict table;
  table["percentil"] = plain_array(percents);
  table["vazao"] = values_array(flows);
  return table;
}

py::dict annual_minima(const Series& series, int duration) {
  const analysis::low_flows::MinimaYears counted = analysis::low_flows::minima_years(series.days, series.counting, duration);
  std::vector<int> years;
  std::vector<std::optional<double>> minima;
  std::vector<std::optional<std::chrono::sys_days>> last_days;
  std::vector<std::string> at_edge, reasons;
  // The years kept and the years left out come as two lists, merged here by start year; both must
  // be in ascending order. The iterator is shared by all calls of the lambda, so a left-out year
  // is written once. With minima for 2001 and 2003 and 2002 and 2004 left out, 2002 is written
  // just before 2003.
  auto left_out = counted.left_out.begin();
  const auto add_left_out_before = [&](int start_year) {
    // Pushes to all five vectors, as the loop over the minima does; a push missed in either place
    // would shift the later rows of that column.
    for (; left_out != counted.left_out.end() && left_out->start_year < start_year; ++left_out) {
      years.push_back(left_out->start_year);
      minima.push_back(std::nullopt);
      last_days.push_back(std::nullopt);
      at_edge.push_back("");
      reasons.push_back(output::low_flow_years_text::reason_text(*left_out));
    }
  };
  for (const analysis::low_flows::AnnualMinimum& minimum : counted.minima) {
    add_left_out_before(minimum.start_year);
    years.push_back(minimum.start_year);
    minima.push_back(minimum.flow);
    last_days.push_back(minimum.last_day);
    at_edge.push_back(minimum.at_edge ? "sim" : "nao");
    reasons.push_back("");
  }
  // Writes the left-out years after the last minimum, 2004 in the example above, or all of them
  // when no year has a minimum.
  add_left_out_before(std::numeric_limits<int>::max());
  py::dict table;
  table["ano_hidrologico"] = plain_array(years);
  table["minima"] = values_array(minima);
  table["ultimo_dia"] = dates_array(last_days);
  table["na_borda"] = texts_array(at_edge);
  table["motivo"] = texts_array(reasons);
  return table;
}

py::dict low_flows(const Series& series, int duration, double return_period, const std::vector<std::string>& methods,
                   const std::string& position, const FitChoices& choices) {
  const std::optional<analysis::low_flows::FitMethod> fit = analysis::low_flows::fit_method_named(choices.fit);
  if (!fit) throw py::value_error("valor inválido em ajuste: '" + choices.fit + "' (\"momentos\", \"lmomentos\" ou \"mv\")");
  // Negated so that NaN is refused. 50 is accepted and 100 is not.
  if (!(choices.confidence >= 50 && choices.confidence < 100))
    throw py::value_error("valor inválido em confianca: " + output::curve_summary_text::percent_text(choices.confidence) +
                          " (uma percentagem de 50 a menos de 100)");
  // Checked while still an int: a negative number cast to std::size_t below would become a huge
  // count.
  if (choices.resamples < 100 || choices.resamples > 100000)
    throw py::value_error("valor inválido em reamostras: " + std::to_string(choices.resamples) +
                          " (um número inteiro de 100 a 100000)");
  const std::optional<analysis::plotting_positions::Position> rule = analysis::plotting_positions::position_named(position);
  if (!rule)
    throw py::value_error("valor inválido em posicao: '" + position +
                          "' (\"weibull\", \"gringorten\", \"hazen\" ou \"cunnane\")");
  // Without this check a misspelt name would simply match no row further down and give a shorter
  // table with no error. An empty list passes and means all methods.
  for (const std::string& name : methods)
    if (std::none_of(
            analysis::low_flows::methods.begin(), analysis::low_flows::methods.end(),
            [&](analysis::low_flows::Method method) { return name == analysis::low_flows::method_name(method); }))
      throw py::value_error("valor inválido em distribuicoes: '" + name +
                            "' (weibull, gumbel, lognormal, log-pearson3, empirica, gev, weibull3, pearson3 ou lognormal3)");
  // low_flow_figures words a return period of 1 or less as a refusal, as
  // too few years: here it is the caller's argument.
  if (!(return_period > 1))
    throw py::value_error("valor inválido em retorno: " + output::curve_summary_text::percent_text(return_period) +
                          " (um período de retorno maior que 1 ano)");
  // The level is given in percent and handed on as a fraction, 90 as 0.9. The rule and the fit can
  // be dereferenced because the checks above have thrown when they are empty.
  analysis::dated_figures::LowFlowFigures figures =
      analysis::dated_figures::low_flow_figures(
      series.days, series.counting, duration, return_period,
      {*rule, *fit, true,
       {choices.confidence / 100, static_cast<std::size_t>(choices.resamples), choices.seed}});
  // Refused for too few years: every method without a flow, with the
  // refusal as its reason, as --vazoes-minimas writes it.
  if (figures.flows.empty())
    for (const analysis::low_flows::Method method : analysis::low_flows::methods)
      figures.flows.push_back({method, std::nullopt, figures.refused});
  std::vector<std::string> names, parameters, fits, notes;
  std::vector<std::optional<double>> flows, levels, lower, upper, factor_lower, factor_upper, ks, ad, ppcc, distance,
      rank;
  using analysis::bootstrap::lower_of;
  using analysis::bootstrap::upper_of;
  // The rows follow the order of the figures, not of the caller's list, and a name given twice
  // still yields one row. The filter comes after the refusal rows are added, so a refused request
  // also shows just the methods asked for.
  for (const analysis::low_flows::LowFlow& flow : figures.flows) {
    const std::string name = analysis::low_flows::method_name(flow.method);
    if (!methods.empty() && std::find(methods.begin(), methods.end(), name) == methods.end()) continue;
    names.push_back(name);
    flows.push_back(flow.flow);
    parameters.push_back(flow.parameters);
    // The empirical method has no distribution to fit, so its field stays empty; the other rows
    // name the one fitting method of this call.
    fits.push_back(flow.method == analysis::low_flows::Method::empirical ? ""
                                                                        : analysis::low_flows::fit_method_name(*fit));
    // The level is repeated only on rows with a fit, so the column does not suggest an interval
    // where none was made.
    levels.push_back(flow.fitted ? std::optional(choices.confidence) : std::nullopt);
    lower.push_back(lower_of(flow.bounds));
    upper.push_back(upper_of(flow.bounds));
    factor_lower.push_back(lower_of(flow.frequency_factor_bounds));
    factor_upper.push_back(upper_of(flow.frequency_factor_bounds));
    notes.push_back(flow.interval_note);
    const auto& statistics = flow.statistics;
    ks.push_back(statistics ? std::optional(statistics->kolmogorov_smirnov) : std::nullopt);
    ad.push_back(statistics ? std::optional(statistics->anderson_darling) : std::nullopt);
    ppcc.push_back(statistics ? std::optional(statistics->ppcc) : std::nullopt);
    distance.push_back(flow.ratio_distance);
    // A rank of 0 or less means unranked and becomes NaN, which is why this whole number is stored
    // as a double.
    rank.push_back(flow.rank > 0 ? std::optional(static_cast<double>(flow.rank)) : std::nullopt);
  }
  py::dict table;
  table["distribuicao"] = texts_array(names);
  // Values common to the whole call are repeated to the filtered row count, since a DataFrame
  // needs columns of equal length.
  table["duracao"] = plain_array(std::vector<int>(names.size(), duration));
  table["retorno"] = plain_array(std::vector<double>(names.size(), return_period));
  table["vazao"] = values_array(flows);
  table["parametros"] = texts_array(parameters);
  table["anos_sem_minima"] =
      texts_array(std::vector<std::string>(names.size(), output::low_flow_years_text::left_out_list(figures.left_out)));
  table["ajuste"] = texts_array(fits);
  table["confianca"] = values_array(levels);
  table["inferior"] = values_array(lower);
  table["superior"] = values_array(upper);
  table["inferior_fator_frequencia"] = values_array(factor_lower);
  table["superior_fator_frequencia"] = values_array(factor_upper);
  table["nota_intervalo"] = texts_array(notes);
  table["ks"] = values_array(ks);
  table["ad"] = values_array(ad);
  table["ppcc"] = values_array(ppcc);
  table["distancia_lmomentos"] = values_array(distance);
  table["ordem_ppcc"] = values_array(rank);
  return table;
}

py::dict monthly_curves(const Series& series, const std::vector<double>& percents, analysis::quantiles::Method method) {
  check_percents(percents);
  const analysis::curve_families::MonthlyCurves curves =
      analysis::curve_families::monthly_curves(series.days, series.counting, percents, method);
  std::vector<int> months;
  std::vector<std::int64_t> counts;
  std::vector<std::string> notes;
  for (const analysis::curve_families::MonthCurve& month : curves.months) {
    months.push_back(static_cast<int>(month.month));
    // The size of the month's curve, so a month without flows shows 0 here beside the NaN in its
    // percent columns.
    counts.push_back(static_cast<std::int64_t>(month.curve.size()));
    notes.push_back(month.note());
  }
  py::dict table;
  table["metodo"] = texts_array(std::vector<std::string>(months.size(), analysis::quantiles::method_name(method)));
  table["mes"] = plain_array(months);
  table["n"] = plain_array(counts);
  // The names come from the percents the result carries, because flows[p] is indexed by that list.
  add_percent_columns(table, curves.percents, months.size(),
                      [&](std::size_t row, std::size_t p) { return curves.months[row].flows[p]; });
  table["nota"] = texts_array(notes);
  return table;
}

py::dict annual_curves(const Series& series, analysis::quantiles::Method method) {
  const analysis::curve_families::AnnualCurves curves =
      analysis::curve_families::annual_curves(series.days, series.counting, method);
  std::vector<std::string> labels;
  std::vector<std::int64_t> counts;
  // Points into curves instead of copying 99 flows a row. The loop must therefore take each year
  // by reference, and curves must stay alive and unchanged until the percent columns are filled.
  std::vector<const std::vector<double>*> rows;
  for (const analysis::curve_families::YearCurve& year : curves.years) {
    labels.push_back(std::to_string(year.start_year));
    counts.push_back(static_cast<std::int64_t>(year.curve.size()));
    rows.push_back(&year.flows);
  }
  // The band needs at least one year; without any, the table has its columns but no rows.
  if (!curves.years.empty()) {
    const auto years = static_cast<std::int64_t>(curves.years.size());
    labels.insert(labels.end(), {output::curve_families::median_label, output::curve_families::lower_label,
                                 output::curve_families::upper_label});
    // For the three band rows n is the number of years they summarise, not of days: four years
    // give seven rows, the last three with n = 4. Labels, counts and rows must be extended in the
    // same order.
    counts.insert(counts.end(), {years, years, years});
    rows.insert(rows.end(), {&curves.band.median, &curves.band.lower, &curves.band.upper});
  }
  py::dict table;
  table["metodo"] = texts_array(std::vector<std::string>(labels.size(), analysis::quantiles::method_name(method)));
  table["ano_hidrologico"] = texts_array(labels);
  table["n"] = plain_array(counts);
  add_percent_columns(table, analysis::curve_families::annual_percents, rows.size(),
                      [&](std::size_t row, std::size_t p) { return std::optional<double>((*rows[row])[p]); });
  return table;
}

py::dict gap_report(const Series& series) {
  // The same count feeds both the year rows and the import facts, so the two halves of the table
  // describe the same years.
  const analysis::day_selection::CountedDays counted = counted_days(series);
  const analysis::ImportFacts facts = analysis::import_facts_of(series.days, counted, series.counting);
  std::vector<int> years;
  std::vector<std::chrono::sys_days> firsts, lasts;
  std::vector<std::int64_t> days, present, missing;
  std::vector<double> percents;
  std::vector<std::string> states;
  // Discarded years are listed along with the used ones; only the last column tells them apart.
  for (const analysis::day_selection::HydrologicalYear& year : counted.years) {
    years.push_back(year.start_year);
    firsts.push_back(year.first);
    lasts.push_back(year.last);
    days.push_back(year.days);
    present.push_back(year.present);
    missing.push_back(year.missing);
    percents.push_back(year.missing_percent());
    states.push_back(year.used ? "usado" : "descartado");
  }
  py::dict table;
  table["ano_hidrologico"] = plain_array(years);
  table["inicio"] = dates_array(firsts);
  table["fim"] = dates_array(lasts);
  table["dias"] = plain_array(days);
  table["presentes"] = plain_array(present);
  table["falhas"] = plain_array(missing);
  table["falhas_pct"] = plain_array(percents);
  table["situacao"] = texts_array(states);
  // By level and status: NaN where the file gives none, as the CSV's empty field.
  const auto counts = [&](bool given, std::int64_t analysis::consistency::LevelCounts::*member) {
    // One helper serves six columns, the member pointer choosing the count. The given flag keeps a
    // true 0 distinct from a file that has no such information, whose column is all NaN.
    std::vector<std::optional<double>> column;
    for (const analysis::consistency::LevelCounts& year : facts.year_levels)
      column.push_back(given ? std::optional<double>(static_cast<double>(year.*member)) : std::nullopt);
    return values_array(column);
  };
  // Levels and status flags are separate facts of the file, so one group of columns may hold
  // numbers while the other is NaN.
  table["consistidos"] = counts(facts.has_levels, &analysis::consistency::LevelCounts::consisted);
  table["brutos"] = counts(facts.has_levels, &analysis::consistency::LevelCounts::raw);
  table["estimados"] = counts(facts.has_flags, &analysis::consistency::LevelCounts::estimated);
  table["duvidosos"] = counts(facts.has_flags, &analysis::consistency::LevelCounts::doubtful);
  table["regua_seca"] = counts(facts.has_flags, &analysis::consistency::LevelCounts::dry_gauge);
  table["provisorios"] = counts(facts.has_flags, &analysis::consistency::LevelCounts::provisional);
  return table;
}

}  // namespace cp::python
