/*
 * Words the years behind the annual minima for the outputs that people read. year_lines puts the
 * pieces together: left_out_list joins the years with their reason_text, edge_warning adds a line
 * only when some minimum lies at an edge, and a suggested start adds one more. The result
 * therefore has one to three lines, the left-out years first.
 */
#include "output/low_flow_years_text.h"

#include <array>
#include <cmath>

#include "common/number_text.h"

namespace cp::output::low_flow_years_text {

// Works in tenths: 12.01 becomes 120.1, is raised to 121 and reads 12.1.
std::string missing_share_text(double percent) {
  // The tolerance keeps a share of exact tenths (12.5) from rounding up.
  return common::number_text(std::ceil(percent * 10 - 1e-9) / 10);
}

std::string reason_text(const analysis::low_flows::LeftOutYear& year) {
  // missing_percent is read only for the other reasons; a year without a window gets the fixed
  // text.
  if (year.reason == analysis::low_flows::LeftOutReason::no_window) return no_window_reason;
  return missing_share_text(year.missing_percent) + " % de falhas";
}

std::string left_out_list(std::span<const analysis::low_flows::LeftOutYear> years) {
  if (years.empty()) return none_left_out;
  std::string list;
  // The list is still empty only at the first year, so the comma goes between entries and never
  // before the first.
  for (const analysis::low_flows::LeftOutYear& year : years)
    list += (list.empty() ? "" : ", ") + std::to_string(year.start_year) + " (" + reason_text(year) + ")";
  return list;
}

std::string edge_warning(std::size_t minima_at_edge) {
  if (minima_at_edge == 0) return {};
  const std::string cut = " no início ou no fim do ano hidrológico: o ano hidrológico pode estar cortando a estiagem";
  if (minima_at_edge == 1) return "1 mínima anual encosta" + cut;
  return std::to_string(minima_at_edge) + " mínimas anuais encostam" + cut;
}

std::vector<std::string> year_lines(const analysis::dated_figures::LowFlowFigures& figures, SuggestionForm form) {
  static constexpr std::array<const char*, 12> months = {"janeiro", "fevereiro", "março",    "abril",
                                                         "maio",    "junho",     "julho",    "agosto",
                                                         "setembro", "outubro",  "novembro", "dezembro"};
  std::vector<std::string> lines{std::string(left_out_label) + ": " + left_out_list(figures.left_out)};
  if (const std::string warning = edge_warning(figures.minima_at_edge); !warning.empty()) lines.push_back(warning);
  // The month counts from 1, so 10 picks months[9], "outubro"; the month_name form needs a value
  // from 1 to 12.
  if (const std::optional<unsigned> month = figures.suggested_year_start)
    lines.push_back(form == SuggestionForm::option
                        ? "Sugestão: --ano-hidrologico " + std::to_string(*month)
                        : std::string("Sugestão: ano hidrológico a partir de ") + months[*month - 1]);
  return lines;
}

}  // namespace cp::output::low_flow_years_text
