// The reference flows and the summary of a curve as Portuguese texts: the
// label and value pairs a window can list beside the plot, and the block
// the batch front end prints (UTF-8, LF line ends, the caller's decimal
// separator; an import's flows for people, output/people_text.h).
// The layout is written up in docs/curve_csv.md. With --metodo and --q7-10
// the block names the quantile method and adds Q(D,T) by each method, whose
// texts a window lists too.
#pragma once

#include <chrono>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/dated_figures.h"
#include "analysis/day_levels.h"
#include "analysis/monthly_curves.h"
#include "analysis/quantile_method.h"
#include "analysis/reference_flows.h"
#include "output/curve_csv.h"

namespace cp::output::curve_summary_text {

// Shown for a figure that a series without observations does not have.
inline constexpr const char* no_value = analysis::curve_families::no_data;

// The rule of the reference flows by `weibull`, as analysis::reference_flows::rule_text
// is that of `classe`.
inline constexpr const char* weibull_rule_text =
    "weibull: vazões da maior para a menor nas posições p = 100·i/(n + 1), interpolação linear entre vizinhas";

// The rules of the reference flows by `tipo7` (R's type 7, numpy's "linear")
// and `hazen` (R's type 5), written as weibull_rule_text is.
inline constexpr const char* tipo7_rule_text =
    "tipo7: vazões da maior para a menor nas posições p = 100·(i - 1)/(n - 1), interpolação linear entre vizinhas";
inline constexpr const char* hazen_rule_text =
    "hazen: vazões da maior para a menor nas posições p = 100·(i - 0,5)/n, interpolação linear entre vizinhas";

// Shown in place of a low flow that is not given.
inline constexpr const char* no_flow = "—";

// A mean flow at the report's precision: rounded to a six-byte real, then
// written as the report writes a class's flow, with two decimals ("2.71",
// "0.50", "-1.25"; docs/report_layout.md). Raises "Floating point
// overflow" from 2^127 on.
std::string mean_text(long double mean);

// A share of time in percent with four decimals: "12.5000 %".
std::string share_text(long double percent);

// A period, both days included: "2001-01-01 a 2001-12-31".
std::string period_text(std::chrono::sys_days first, std::chrono::sys_days last);

// The p of a reference flow, shortest: "5", "7.5", "0.1".
std::string percent_text(double percent);

struct SummaryItem {
  std::string label;
  std::string value;
};

// "Valores" ("diários" or "mensais", when the summary says),
// "Número de dados analisados", "Número de classes", "Vazão máxima",
// "Vazão mínima", "Vazão média", "Tempo com vazão nula", "Tempo com vazão
// negativa"; "Falhas (7777) ignoradas" for a station file, then for daily
// values "Falhas (7777) em dias do calendário" and "Falhas (7777) em 29 de
// fevereiro"; for an import "Estação" and "Nome da estação" (each when the
// file names it), "Período do arquivo", "Período contado", "Dias com
// vazão", "Dias sem vazão" and "Anos hidrológicos descartados", then the
// days with a flow of the years used by level, "Dias consistidos" ("10 950;
// brutos: 2 190 (anos 2015 a 2020)", the years those with a day taken raw;
// when the file gives levels) and by status, "Dias por situação"
// ("estimados: 12; duvidosos: 3; régua seca: 0; provisórios: 0"; when the
// file gives statuses). Every flow as people_text::flow_text writes it with
// `decimal_separator` and `unit` (a legacy series, without a unit: as
// curve_csv::flow_text, "514.42"; an import's: "514.4 m³/s"), the mean
// too, but a legacy series' mean as mean_text writes it.
std::vector<SummaryItem> summary_items(const analysis::CurveSummary& summary, char decimal_separator = '.',
                                       std::string_view unit = {});

// One item per reference flow: "Q5" and its flow as people_text::flow_text
// writes it with `decimal_separator` and `unit` ("0,8857 m³/s"), or
// no_value when empty.
std::vector<SummaryItem> reference_flow_items(std::span<const analysis::ReferenceFlow> flows, char decimal_separator,
                                              std::string_view unit);

// The heading of the reference flows, with the rule they follow.
std::string reference_flows_heading();

// The heading of the reference flows by `method`, with its rule:
// reference_flows_heading() for `classe`, "Vazões de referência (" +
// weibull_rule_text + ")" for `weibull`, and so with tipo7_rule_text and
// hazen_rule_text.
std::string reference_flows_heading(analysis::quantiles::Method method);

// "Q7,10 (7 dias, 10 anos)": the statistic, its duration and return period.
std::string low_flows_heading(const analysis::dated_figures::LowFlowFigures& figures);

// A low-flow method's name for people, saying what the CSVs' short name
// leaves out: "weibull (2 parâmetros)", "gumbel (mínimos)", "lognormal (2
// parâmetros)", "log-pearson III", "empírica", "gev (mínimos)", "weibull
// (3 parâmetros)", "pearson III", "lognormal (3 parâmetros)".
std::string method_label(analysis::low_flows::Method method);

// One item per method in the order of analysis::low_flows::methods, labelled by
// method_label ("weibull (2 parâmetros)", ..., "empírica"), valued by its
// flow (people_text::flow_text with `decimal_separator` and `unit`) and,
// when assessed, its bootstrap interval in parentheses ("7.227 m³/s (3.863
// a 10.46)"), or no_flow: without a flow, or all of them when refused;
// then the fit_lines, each an item split at its first ": ".
std::vector<SummaryItem> low_flow_items(const analysis::dated_figures::LowFlowFigures& figures, char decimal_separator,
                                        std::string_view unit);

// The parts of a fit's assessment as assessment_text writes them: the
// interval's name "IC 90 %" at settings.interval.confidence; bounds as "6.100
// a 8.300 m³/s" (people_text's numbers, the unit after the upper one); a
// PPCC with four decimals, "0.9912".
std::string interval_label(const analysis::low_flows::LowFlowSettings& settings);
std::string bounds_text(const analysis::bootstrap::Bounds& bounds, char decimal_separator, std::string_view unit);
std::string ppcc_text(double ppcc, char decimal_separator);

// What a fitted flow's assessment adds to its line: "; IC 90 %: 6.100 a
// 8.300 m³/s" (or "; IC 90 %: sem valor (<why>)"), for log-Pearson III by
// moments "; fator de frequência: 5.900 a 8.700 m³/s", and "; PPCC 0.9912"
// (four decimals); empty when not assessed.
std::string assessment_text(const analysis::low_flows::LowFlow& flow,
                            const analysis::low_flows::LowFlowSettings& settings, char decimal_separator,
                            std::string_view unit);

// The lines after the methods of assessed figures: "Ajuste: momentos;
// intervalos de 90 % por 1000 reamostras (semente 20260101)" and "Melhor
// ajuste (maior PPCC): gev (mínimos)" when a fit is ranked first; none when
// not assessed.
std::vector<std::string> fit_lines(const analysis::dated_figures::LowFlowFigures& figures);

// Why a flow is missing: the refusal, or one line per method without a
// flow (by method_label), "lognormal: há mínima nula ou negativa: o
// logaritmo não se define";
// empty when every method gives one.
std::string low_flows_note(const analysis::dated_figures::LowFlowFigures& figures);

// What --metodo and --q7-10 add to the printed block.
struct SummaryAdditions {
  // The reference flows read off curve.classes by this method (the
  // curve's own reference flows give the percents only).
  analysis::quantiles::Method method = analysis::quantiles::Method::classes;
  // Printed after the reference flows, each pair of D and T in turn.
  std::span<const analysis::dated_figures::LowFlowFigures> low_flows = {};
  char decimal_separator = '.';  // of the flows read off the curve and the low flows
};

// The printed block: "Arquivo de Entrada: " and `input`, the summary items
// (with the curve's unit), the heading and the reference
// flows indented by two blanks, each line as "label: value" and ended by
// LF.
std::string summary_text(std::string_view input, const analysis::FlowDurationCurve& curve);
// The printed block with `additions`: the reference flows by its method
// (reference_flows_by), under reference_flows_heading of
// that method; then, with its low flows, "Vazões mínimas " and
// low_flows_heading, ":", and one line per method "  <method_label>:
// <flow> (<parameters>)" or "  <method_label>: sem valor (<reason>)"; the
// reference flows and low flows as people_text::flow_text writes them with
// the additions' decimal separator and the curve's unit;
// or, when they were refused, the heading, ": " and the refusal on one
// line. Assessed low flows add to each fitted line assessment_text, and
// after the methods, before the years left out, fit_lines.
std::string summary_text(std::string_view input, const analysis::FlowDurationCurve& curve,
                         const SummaryAdditions& additions);

// The values of the summary's "Dias consistidos" ("10 950; brutos: 2 190
// (anos 2015 a 2020)") and "Dias por situação" ("estimados: 12;
// duvidosos: 3; régua seca: 0; provisórios: 0") for `totals`.
std::string levels_text(const analysis::consistency::LevelTotals& totals);
std::string flags_text(const analysis::consistency::LevelCounts& days);

}  // namespace cp::output::curve_summary_text
