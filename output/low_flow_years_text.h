// What the low-flow outputs say of the years behind the minima: the years
// left out and why ("Anos sem mínima: 1987 (12.1 % de falhas), 1994
// (dados ausentes na estiagem)"), the warning of minima against the
// hydrological year's edges and the month suggested for its start. The
// summary block, the window's note and the CSV files share these texts;
// the definitions are in docs/low_flows.md.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "analysis/annual_minima.h"
#include "analysis/dated_figures.h"

namespace cp::output::low_flow_years_text {

inline constexpr const char* left_out_label = "Anos sem mínima";
inline constexpr const char* none_left_out = "nenhum";
inline constexpr const char* no_window_reason = "dados ausentes na estiagem";

// A year's share of missing days for people: one decimal, rounded up (so
// that a year above the limit never reads as the limit), without ".0":
// "12", "5.1".
std::string missing_share_text(double percent);

// Why `year` has no minimum: "12.1 % de falhas" or no_window_reason.
std::string reason_text(const analysis::low_flows::LeftOutYear& year);

// The years and their reasons, "1987 (12.1 % de falhas), 1994 (dados
// ausentes na estiagem)"; none_left_out without any.
std::string left_out_list(std::span<const analysis::low_flows::LeftOutYear> years);

// "N mínimas anuais encostam no início ou no fim do ano hidrológico: o ano
// hidrológico pode estar cortando a estiagem" (in the singular for one);
// empty for none.
std::string edge_warning(std::size_t minima_at_edge);

// How the suggested start is named: as the batch's option, or by the
// month's name as the window's import dialog offers it.
enum class SuggestionForm { option, month_name };

// The lines the outputs for people add to the low flows: "Anos sem mínima:
// " and left_out_list, then edge_warning when there are such minima, then
// "Sugestão: --ano-hidrologico 10" (or "Sugestão: ano hidrológico a partir
// de outubro") when a start is suggested.
std::vector<std::string> year_lines(const analysis::dated_figures::LowFlowFigures& figures,
                                    SuggestionForm form = SuggestionForm::option);

}  // namespace cp::output::low_flow_years_text
