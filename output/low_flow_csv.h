// Q(D,T) by each method and the annual minima as CSV texts
// (`--vazoes-minimas`, `--minimas-anuais`): a header line, then one line per
// method or per year. Separators, decimals, line ends and the two forms
// (csv_form.h) as in the curve CSV; the layout is written up in
// docs/curve_csv.md.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "analysis/annual_minima.h"
#include "analysis/dated_figures.h"
#include "analysis/low_flow_fits.h"
#include "output/csv_form.h"

namespace cp::output::low_flows {

inline constexpr const char* low_flows_header =
    "distribuicao;duracao;retorno;vazao;parametros;anos_sem_minima;ajuste;confianca;inferior;superior;"
    "inferior_fator_frequencia;superior_fator_frequencia;nota_intervalo;ks;ad;ppcc;distancia_lmomentos;ordem_ppcc";

// The header, then for each of `flows` in order, in `form`: the method's
// name, `duration`, `return_period`, the flow (empty when not fitted) and
// its parameters or the reason it has no flow (summary_csv::field quoting;
// a text, the same in both forms), `left_out`, the years without a
// minimum (low_flow_years_text::left_out_list; quoted the same way), then
// the fitting method of `settings` (empty for the empirical method) and
// what the flow's assessment gave (low_flow_assessment::assess): when
// settings.assess, the confidence level in percent, the bootstrap's and
// the frequency factor's bounds, the note on missing bounds (quoted as
// the parameters), the Kolmogorov–Smirnov D, the Anderson–Darling A², the
// PPCC, the L-moment ratio distance and the rank by the PPCC; each empty
// where there is none.
std::string low_flows_csv(std::span<const analysis::low_flows::LowFlow> flows, int duration, double return_period,
                          CsvForm form = CsvForm::script, std::string_view left_out = {},
                          const analysis::low_flows::LowFlowSettings& settings = {});

// The low flows' file of a dated series: low_flows_csv of `figures`' flows
// with its duration and return period; without flows (refused: fewer than
// analysis::low_flows::fewest_years minima, say), one line per method of
// analysis::low_flows::methods with an empty flow and the refusal; every line ends
// with the years left out.
std::string low_flows_csv(const analysis::dated_figures::LowFlowFigures& figures, CsvForm form = CsvForm::script);

// One header, then the lines of each of `figures` in turn (each pair of a
// duration and a return period), as above.
std::string low_flows_csv(std::span<const analysis::dated_figures::LowFlowFigures> figures,
                          CsvForm form = CsvForm::script);

// The header, then for each of `minima` in order, in `form`: the start
// year of its hydrological year, the minimum, the last day of its window
// ("AAAA-MM-DD"), "sim" or "nao" for a window against the year's edge
// (at_edge) and an empty reason.
std::string annual_minima_csv(std::span<const analysis::low_flows::AnnualMinimum> minima, CsvForm form = CsvForm::script);

// The same for every counted year in year order: a year left out has its
// start year, three empty fields and its reason
// (low_flow_years_text::reason_text: "12.1 % de falhas").
std::string annual_minima_csv(const analysis::low_flows::MinimaYears& years, CsvForm form = CsvForm::script);

// The minima of several durations, `years`[i] of `durations`[i], one line
// per year counted by any: after ano_hidrologico, each duration's four
// fields as above, named minima_<D>;ultimo_dia_<D>;na_borda_<D>;motivo_<D>
// (with one duration, the names without "_<D>": the file above; then
// `durations` may be empty).
std::string annual_minima_csv(std::span<const analysis::low_flows::MinimaYears> years, std::span<const int> durations,
                              CsvForm form = CsvForm::script);

}  // namespace cp::output::low_flows
