// One station's workbook (--planilha-xlsx): a sheet for each of the batch's
// CSV tables (summary line, curve, gaps, minima, low flows, monthly and
// annual curves), made by the same writers from the same statistics; a .DSC
// or .DES has the first two only. The sheets are in docs/workbook.md.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "analysis/day_selection.h"
#include "analysis/frequency_table.h"
#include "analysis/import_facts.h"
#include "input/daily_series.h"
#include "output/dated_files.h"
#include "output/workbook_file.h"
#include "platform/files/file_system.h"

namespace cp::output::station_workbook {

// The sheets' names, in their order.
inline constexpr const char* summary_sheet = "resumo";                // --csv-resumo's header and line
inline constexpr const char* curve_sheet = "curva";                   // --csv
inline constexpr const char* gaps_sheet = "falhas";                   // --falhas
inline constexpr const char* annual_minima_sheet = "minimas";         // --minimas-anuais
inline constexpr const char* low_flows_sheet = "vazoes_minimas";      // --vazoes-minimas
inline constexpr const char* monthly_curves_sheet = "curvas_mensais";  // --curvas-mensais
inline constexpr const char* annual_curves_sheet = "curvas_anuais";    // --curvas-anuais

// What a station's sheets are made of; the pointers outlive the call.
struct StationTables {
  // The summary CSV's header line and the station's line, each with its LF
  // (summary_csv::header_line and station_line in the form for scripts).
  std::string summary;
  std::span<const analysis::FrequencyClass> classes;  // the curve's frequency table
  // A dated input's: its series, the days its import counted, and the
  // facts of its import (the gap report's years); all null for a .DSC or
  // .DES.
  const input::dated::DailySeries* series = nullptr;
  const analysis::day_selection::DayChoices* choices = nullptr;
  const analysis::ImportFacts* facts = nullptr;
  // The statistics' choices of the dated sheets (D, T, the plotting
  // position, the quantile method, the monthly curves' percents); its
  // paths and form are not used: the sheets are made in the form for
  // scripts.
  dated_files::DatedFiles settings;
};

// The sheets of `tables`, in the order above: the curve CSV of the
// classes; with a series, the gap report of the facts
// (gap_report_csv::import_gap_report_csv) and dated_files::dated_tables.
// Raises the writers' and the statistics' errors.
std::vector<workbook_file::Sheet> station_sheets(const StationTables& tables);

// Writes station_sheets(tables) as the workbook at `path` with
// workbook_file::write_workbook, its scratch folder in `scratch_parent`.
// Raises as both.
void write_station_workbook(platform::FileSystem& files, const std::string& path, const StationTables& tables,
                            const std::string& scratch_parent = {});

}  // namespace cp::output::station_workbook
