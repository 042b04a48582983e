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
#include "analysis/import_facts.h"
#include "output/csv_form.h"

namespace cp::output::gap_report_csv {

inline constexpr const char* header =
    "ano_hidrologico;inicio;fim;dias;presentes;falhas;falhas_pct;situacao;"
    "consistidos;brutos;estimados;duvidosos;regua_seca;provisorios";

// The header and one line per year in the order given, in `form`: the
// year's start_year, its first and last day counted (AAAA-MM-DD), its
// days, present and missing, missing_percent() as the shortest text that
// reads back as the same double (a decimal comma for spreadsheets), and
// "usado" or "descartado"; then the fields of the levels and statuses,
// empty (the years given without them).
std::string gap_report_csv(const std::vector<analysis::day_selection::HydrologicalYear>& years,
                           CsvForm form = CsvForm::script);

// The same for an import's years, each with its days present by level
// (consistidos, brutos: empty when the file gives no levels) and by status
// (estimados, duvidosos, regua_seca, provisorios: empty when the file gives
// no statuses).
std::string import_gap_report_csv(const analysis::ImportFacts& facts, CsvForm form = CsvForm::script);

}  // namespace cp::output::gap_report_csv
