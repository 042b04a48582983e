/*
 * Builds the report as one string: the header, then a semicolon-separated line for each
 * hydrological year in the order given.
 */
#include "analysis/gap_report_csv.h"

#include "analysis/curve_csv.h"
#include "input/day_text.h"

namespace gap_report_csv {

std::string gap_report_csv(const std::vector<day_selection::HydrologicalYear>& years) {
  // With no years, the result is the header and its line break alone.
  std::string text = std::string(header) + '\n';
  for (const day_selection::HydrologicalYear& year : years)
    text += std::to_string(year.start_year) + ';' + dated::iso_date_text(year.first) + ';' +
            dated::iso_date_text(year.last) + ';' + std::to_string(year.days) + ';' + std::to_string(year.present) +
            ';' + std::to_string(year.missing) + ';' + curve_csv::number_text(year.missing_percent()) + ';' +
            (year.used ? "usado" : "descartado") + '\n';
  return text;
}

}  // namespace gap_report_csv
