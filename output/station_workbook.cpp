/*
 * Turns one station's tables into named sheets and hands them to workbook_file. station_sheets
 * makes the summary and curve sheets first, then appends the dated ones; write_station_workbook
 * passes that list straight on.
 */
#include "output/station_workbook.h"

#include "output/curve_csv.h"
#include "output/gap_report_csv.h"

namespace cp::output::station_workbook {

std::vector<workbook_file::Sheet> station_sheets(const StationTables& tables) {
  std::vector<workbook_file::Sheet> sheets = {{summary_sheet, tables.summary},
                                              {curve_sheet, curve_csv::curve_csv_text(tables.classes)}};
  // A single null among the three pointers is enough to stop at two sheets, so the dereferences
  // below need no further check.
  if (tables.series == nullptr || tables.choices == nullptr || tables.facts == nullptr) return sheets;
  dated_files::DatedFiles settings = tables.settings;
  // settings is a copy, so forcing the form for scripts leaves the caller's tables unchanged.
  settings.form = CsvForm::script;
  dated_files::DatedTables dated = dated_files::dated_tables(settings, *tables.series, *tables.choices);
  sheets.push_back({gaps_sheet, gap_report_csv::import_gap_report_csv(*tables.facts)});
  sheets.push_back({annual_minima_sheet, std::move(dated.annual_minima)});
  sheets.push_back({low_flows_sheet, std::move(dated.low_flows)});
  sheets.push_back({monthly_curves_sheet, std::move(dated.monthly_curves)});
  sheets.push_back({annual_curves_sheet, std::move(dated.annual_curves)});
  return sheets;
}

void write_station_workbook(platform::FileSystem& files, const std::string& path, const StationTables& tables,
                            const std::string& scratch_parent) {
  workbook_file::write_workbook(files, path, station_sheets(tables), scratch_parent);
}

}  // namespace cp::output::station_workbook
