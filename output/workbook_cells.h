// The cells of a workbook's sheet made from one of the batch's CSV texts:
// each field with the type a spreadsheet keeps whatever its locale (a
// number, a date, a text), and each column's width. Pure text work; the
// file is workbook_file.h's. The types are in docs/workbook.md.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace cp::output::workbook_cells {

enum class CellKind { empty, number, date, text };

// One field as a cell: an empty field has no cell; `number` holds a number's
// value, `day` a date's, `text` the field as written (unquoted).
struct Cell {
  CellKind kind = CellKind::empty;
  double number = 0;
  std::chrono::year_month_day day{};
  std::string text;
};

// A sheet's rows: the first holds the headings (all texts), each later one
// a line's fields in order.
struct SheetCells {
  std::vector<std::vector<Cell>> rows;
  // For each column, the most characters (UTF-8 code points) a cell of it
  // shows: a number its CSV text, a date the 10 of AAAA-MM-DD.
  std::vector<std::size_t> widths;
};

// The columns whose fields stay texts whatever they hold: a station's code
// ("01234567") and the input's name are names, not numbers.
bool is_text_column(std::string_view heading);

// The columns whose days (AAAA-MM-DD) are dates.
bool is_date_column(std::string_view heading);

// The lines of a CSV text in the form for scripts, each as its fields:
// ";" between fields, LF ending each line (the last may lack it), a field
// between double quotes taken without them, each doubled double quote made
// one and a ";" or line end inside it kept, as summary_csv::field writes
// them.
std::vector<std::vector<std::string>> csv_lines(std::string_view csv);

// The cell of `field` under `heading`: empty when the field is; a date when
// the column is a date column and the field a day of the calendar
// "AAAA-MM-DD" from 1900-01-01 on (a spreadsheet has no earlier dates: an
// earlier day stays a text); a number when the column is no text column and the field is
// wholly a finite number's text as the writers write them ("7", "-1.5",
// "1.5e-07"); otherwise a text.
Cell cell_of(std::string_view heading, const std::string& field);

// The cells of `csv`, a CSV text in the form for scripts (csv_form.h,
// csv_lines): its first line the headings, every later line a row. A line with fewer fields than the
// headings has empty cells after its last; one with more keeps them under
// no heading (typed as under an unnamed column).
SheetCells sheet_cells(std::string_view csv);

}  // namespace cp::output::workbook_cells
