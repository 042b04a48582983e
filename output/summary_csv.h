// The batch summary over many stations as CSV: a header line, then one line
// per input with its file, observations, classes, Q50, Q90, Q95, share of
// time at zero flow, missing slots and, for an input that failed, its
// message; then, added later and so at the end, an import's station, period
// covered and counted, days present and missing and years dropped, and the
// calendar days among a daily station load's missing slots. Separators and
// the two forms (csv_form.h) as in the curve CSV; a class's flow is given
// as the shortest text that reads back as the same six-byte real, a flow
// worked out from a dated file's flows as read (weibull, Q(D,T)) as that of
// its double. With --metodo
// and --q7-10 (Columns) more fields follow at the end: the quantile method,
// then D, T, Q(D,T) by each method and the reasons of those not given;
// then, added later still and so after those, whether the values are daily
// or monthly; last, with --q7-10, the years without a minimum and why, the
// minima against the year's edges and the suggested start of the
// hydrological year. The layout is in docs/curve_csv.md.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/quantile_method.h"
#include "analysis/reference_flows.h"
#include "output/csv_form.h"
#include "output/curve_summary_text.h"

namespace cp::output::summary_csv {

inline constexpr const char* header =
    "arquivo;n;classes;Q50;Q90;Q95;tempo_vazao_nula_pct;falhas_7777;erro;"
    "estacao;cobertura_inicio;cobertura_fim;periodo_inicio;periodo_fim;dias_com_vazao;dias_sem_vazao;"
    "anos_descartados;falhas_7777_dias;falhas_7777_29fev";
inline constexpr std::array<double, 3> percents = {50, 90, 95};

// `text` as one field: unchanged unless it holds ";", a double quote, CR or
// LF; then between double quotes, each double quote doubled.
std::string field(std::string_view text);

// One input's line for scripts, LF included, without the fields of
// Columns but with the last, `valores`. `curve` is null when the input
// failed before its frequency table was read: its figures are then empty.
// A figure the curve does not have (no observations, no missing count, no
// import) is empty too. `error` is the message of a failed input, else
// empty.
std::string station_line(std::string_view file, const analysis::FlowDurationCurve* curve, std::string_view error);

// The fields added at the end of every line, and the form of the numbers
// and line ends.
struct Columns {
  // --metodo given: Q50, Q90 and Q95 read by it, and the field `metodo`
  // naming it.
  std::optional<analysis::quantiles::Method> method;
  // --q7-10: the fields duracao, retorno, q_<method> for each of the first
  // five analysis::low_flows::methods and vazoes_minimas_nota; at the end of
  // the line, q_<method> of the three-parameter ones and
  // vazoes_minimas_nota_3p.
  bool low_flows = false;
  int duration = 7;
  double return_period = 10;
  CsvForm form = CsvForm::script;  // --planilha: for spreadsheets
};

// The last field of every line: whether the values are daily or monthly.
inline constexpr const char* values_field = "valores";

// The header line (without its end and the form's file start): header,
// the fields `columns` adds, then values_field, then with --q7-10
// anos_sem_minima;minimas_na_borda;sugestao_ano_hidrologico;q_gev;
// q_weibull3;q_pearson3;q_lognormal3;vazoes_minimas_nota_3p.
std::string header_line(const Columns& columns);

// station_line with the fields `columns` adds, its numbers and line end in
// columns.form (the texts the same in both forms): `low_flows` gives Q(D,T)
// (the shortest text of its double; empty when not given) and the note, the
// reasons of the methods without a flow as "<name>: <reason>" joined by " /
// ", or its refusal when it has no flow at all; null for an input that
// failed, whose low-flow fields are then empty but D and T. Then "diarios"
// or "mensais" (empty when the curve does not say); last, with --q7-10,
// low_flow_years_text::left_out_list, the count of minima at the year's
// edges and the suggested month (empty without dates or a suggestion), and
// the flows and note of the three-parameter methods as above.
std::string station_line(std::string_view file, const analysis::FlowDurationCurve* curve, std::string_view error,
                         const Columns& columns, const analysis::dated_figures::LowFlowFigures* low_flows);

}  // namespace cp::output::summary_csv
