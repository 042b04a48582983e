#include "output/gap_report_csv.h"

#include "common/number_text.h"
#include "input/day_text.h"
#include "output/curve_csv.h"

namespace cp::output::gap_report_csv {

std::string gap_report_csv(const std::vector<analysis::day_selection::HydrologicalYear>& years, CsvForm form) {
  std::string text = csv_form::first_line(header, form);
  const std::string end(csv_form::line_end(form));
  for (const analysis::day_selection::HydrologicalYear& year : years)
    text += std::to_string(year.start_year) + ';' + input::dated::iso_date_text(year.first) + ';' +
            input::dated::iso_date_text(year.last) + ';' + std::to_string(year.days) + ';' +
            std::to_string(year.present) + ';' + std::to_string(year.missing) + ';' +
            csv_form::number_field(common::number_text(year.missing_percent()), form) + ';' +
            (year.used ? "usado" : "descartado") + end;
  return text;
}

}  // namespace cp::output::gap_report_csv
