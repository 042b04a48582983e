// The CSV files of a dated series' statistics, for either front: Q(D,T) by
// each method, the annual minima, the monthly and the annual curves, the
// base flow of each day, each
// written whole to the path it is given. The layouts are written up in
// docs/curve_csv.md.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "analysis/annual_curves.h"
#include "analysis/day_selection.h"
#include "analysis/low_flow_fits.h"
#include "analysis/plotting_positions.h"
#include "analysis/quantile_method.h"
#include "input/daily_series.h"
#include "output/csv_form.h"
#include "platform/files/file_system.h"

namespace cp::output::dated_files {

// The files asked for, each by its path (empty: not written), and the
// choices of their statistics.
struct DatedFiles {
  std::optional<std::string> low_flows;       // Q(D,T) by each method
  std::optional<std::string> annual_minima;   // the annual D-day minima
  std::optional<std::string> monthly_curves;  // each month's Qp at `percents`
  std::optional<std::string> annual_curves;   // each year's curve and the band
  std::span<const int> durations;             // each D (7 when empty)
  std::span<const double> return_periods;     // each T (10 when empty)
  analysis::quantiles::Method method = analysis::quantiles::Method::classes;  // of the monthly and annual curves
  std::span<const double> percents;           // of the monthly curves
  CsvForm form = CsvForm::script;
  // How Q(D,T) is fitted and assessed (the empirical one's plotting
  // positions among them).
  analysis::low_flows::LowFlowSettings low_flow_settings = {};
  std::optional<std::string> base_flow;       // each day's flow and base flow
};

// The texts of the tables of a dated series' statistics, each in
// `settings.form`, as write_dated_files writes them.
struct DatedTables {
  std::string low_flows;       // low_flows::low_flows_csv of the low-flow figures
  std::string annual_minima;   // low_flows::annual_minima_csv
  std::string monthly_curves;  // curve_families::monthly_curves_csv
  std::string annual_curves;   // curve_families::annual_curves_csv
};

// The four tables of `series` counted by `choices` with the statistics'
// choices of `settings`, whatever paths it names. Raises the statistics'
// errors.
DatedTables dated_tables(const DatedFiles& settings, const input::dated::DailySeries& series,
                         const analysis::day_selection::DayChoices& choices);

// Writes the files `asked` names from `series` counted by `choices`:
// low_flows::low_flows_csv of the low-flow figures (every method's line
// with an empty flow and the refusal when there are too few minima),
// low_flows::annual_minima_csv, curve_families::monthly_curves_csv,
// base_flow_csv::base_flow_csv (of every day the series covers) and
// curve_families::annual_curves_csv, in that order. Returns the annual curves when
// their file was written. Raises the files' errors (platform::Error) and
// those of the statistics; the files before the failing one stay written.
std::optional<analysis::curve_families::AnnualCurves> write_dated_files(
    platform::FileSystem& files, const DatedFiles& asked, const input::dated::DailySeries& series,
    const analysis::day_selection::DayChoices& choices);

}  // namespace cp::output::dated_files
