// The gap report (--falhas) as CSV: one line per hydrological year with
// its first and last day, its days present and missing, the share missing
// and whether --max-falhas kept it. Separators, numbers and the two forms
// (csv_form.h) as in the curve CSV: ";" between fields; for scripts full
// stop decimals, UTF-8 and LF line ends. The format is written up in
// docs/gap_report.md.
#pragma once

#include <string>
#include <vector>

#include "analysis/day_selection.h"
#include "output/csv_form.h"

namespace cp::output::gap_report_csv {

inline constexpr const char* header = "ano_hidrologico;inicio;fim;dias;presentes;falhas;falhas_pct;situacao";

// The header and one line per year in the order given, in `form`: the
// year's start_year, its first and last day counted (AAAA-MM-DD), its
// days, present and missing, missing_percent() as the shortest text that
// reads back as the same double (a decimal comma for spreadsheets), and
// "usado" or "descartado".
std::string gap_report_csv(const std::vector<analysis::day_selection::HydrologicalYear>& years,
                           CsvForm form = CsvForm::script);

}  // namespace cp::output::gap_report_csv
