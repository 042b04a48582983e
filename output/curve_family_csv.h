// The monthly and annual curves as CSV texts for spreadsheets and scripts
// (`--curvas-mensais`, `--curvas-anuais`): a header line, then one line per
// month or per year and the band's lines, the quantile method named in the
// first field of every line. Separators, decimals, line ends and the two
// forms (csv_form.h) as in the curve CSV; the header names a p by its
// shortest text in both forms ("Q7.5"). The layout is written up in
// docs/curve_csv.md.
#pragma once

#include <string>

#include "analysis/annual_curves.h"
#include "analysis/monthly_curves.h"
#include "output/csv_form.h"

namespace cp::output::curve_families {

// The labels of the band's lines, in the field ano_hidrologico.
inline constexpr const char* median_label = "mediana";
inline constexpr const char* lower_label = "p10";
inline constexpr const char* upper_label = "p90";

// "metodo;mes;n;Q<p>...;nota", then the twelve months in order, in `form`:
// the method's name, the month 1..12, its counted days, its Qp at each of
// curves.percents and no_data for a month without a flow (its Qp empty).
std::string monthly_curves_csv(const analysis::curve_families::MonthlyCurves& curves, CsvForm form = CsvForm::script);

// "metodo;ano_hidrologico;n;Q1;...;Q99", then, in `form`, one line per year
// (its start year, its counted days, its Qp), then the lines "mediana",
// "p10" and "p90" with the number of years and the band at each p; the
// header alone without a year.
std::string annual_curves_csv(const analysis::curve_families::AnnualCurves& curves, CsvForm form = CsvForm::script);

}  // namespace cp::output::curve_families
