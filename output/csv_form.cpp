/*
 * Builds the pieces in which the script and spreadsheet forms differ; first_line puts a header
 * between the other two.
 */
#include "output/csv_form.h"

#include <algorithm>

namespace cp::output::csv_form {

std::string_view file_start(CsvForm form) { return form == CsvForm::spreadsheet ? "\xEF\xBB\xBF" : ""; }

std::string_view line_end(CsvForm form) { return form == CsvForm::spreadsheet ? "\r\n" : "\n"; }

std::string first_line(std::string_view header, CsvForm form) {
  std::string line(file_start(form));
  line += header;
  line += line_end(form);
  return line;
}

std::string number_field(std::string number, CsvForm form) {
  // Replaces every full stop, so number texts without one, such as "12", pass unchanged.
  if (form == CsvForm::spreadsheet) std::replace(number.begin(), number.end(), '.', ',');
  return number;
}

}  // namespace cp::output::csv_form
