/*
 * Turns a CSV text separated by ";" into typed spreadsheet cells and the width each column needs.
 * sheet_cells splits the text with csv_lines, takes the first line as headings and lets cell_of
 * choose each later cell's kind from its heading and its spelling. A field that passes neither the
 * date nor the number test is kept as text, so an odd value is shown as written and raises no
 * error.
 */
#include "output/workbook_cells.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace cp::output::workbook_cells {

namespace {

// Kept as text even when they look like numbers: a station code such as "00123" would lose its
// zeros as a number.
constexpr std::array<std::string_view, 2> text_columns = {"arquivo", "estacao"};
constexpr std::array<std::string_view, 8> date_columns = {
    "inicio", "fim", "ultimo_dia", "cobertura_inicio", "cobertura_fim", "periodo_inicio", "periodo_fim", "data"};

// A spreadsheet's dates begin on 1900-01-01: an earlier day stays a text.
constexpr std::chrono::year first_date_year{1900};

// The code points of a UTF-8 text (its bytes that do not continue one).
std::size_t characters(std::string_view text) {
  // Continuation bytes have 10 as their top two bits, which the mask 0xC0 leaves as 0x80. "ção"
  // has five bytes, two of them continuations, and counts as 3.
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }));
}

// The number `digits` wholly spell, if they do.
bool whole_number(std::string_view digits, int& value) {
  // from_chars stops at the first character it cannot use, so the end must be checked too: "12x"
  // reads 12 but is refused.
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return error == std::errc() && end == digits.data() + digits.size();
}

// The day "AAAA-MM-DD" spells, when it is one of the calendar.
bool calendar_day(std::string_view field, std::chrono::year_month_day& day) {
  if (field.size() != 10 || field[4] != '-' || field[7] != '-') return false;
  int year = 0, month = 0, day_of_month = 0;
  const auto digits = [](std::string_view part) {
    return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  // from_chars would accept a minus sign, so "2001--1-05", which has its hyphens in the right
  // places, must be refused here.
  if (!digits(field.substr(0, 4)) || !digits(field.substr(5, 2)) || !digits(field.substr(8, 2))) return false;
  if (!whole_number(field.substr(0, 4), year) || !whole_number(field.substr(5, 2), month) ||
      !whole_number(field.substr(8, 2), day_of_month))
    return false;
  // Building the date checks nothing; ok() is what refuses a day such as 2023-02-29.
  day = std::chrono::year(year) / std::chrono::month(static_cast<unsigned>(month)) /
        std::chrono::day(static_cast<unsigned>(day_of_month));
  return day.ok() && day.year() >= first_date_year;
}

// The finite number `field` wholly spells in the writers' form: digits, an
// optional leading "-", one ".", an exponent; never "inf", "nan" or hex.
bool number(std::string_view field, double& value) {
  if (field.empty() || !std::all_of(field.begin(), field.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
      }))
    return false;
  // The allowed characters can still be in a wrong order: "12-3" stops after 12 and fails the end
  // test, and "1e999" is out of a double's range. Both stay text.
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  return error == std::errc() && end == field.data() + field.size() && std::isfinite(value);
}

// The characters `cell` shows.
std::size_t shown_width(const Cell& cell, const std::string& field) {
  // A date shows as the ten characters of AAAA-MM-DD; the others are measured by their spelling in
  // the CSV.
  return cell.kind == CellKind::date ? 10 : characters(field);
}

}  // namespace

bool is_text_column(std::string_view heading) {
  return std::find(text_columns.begin(), text_columns.end(), heading) != text_columns.end();
}

bool is_date_column(std::string_view heading) {
  return std::find(date_columns.begin(), date_columns.end(), heading) != date_columns.end();
}

std::vector<std::vector<std::string>> csv_lines(std::string_view csv) {
  std::vector<std::vector<std::string>> lines;
  std::vector<std::string> fields;
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < csv.size(); ++i) {
    const char c = csv[i];
    // Within quotes ";" and line ends are ordinary characters; only a quote has a meaning there. A
    // doubled one gives one quote and skips its pair, a single one closes the quoted part.
    if (quoted) {
      if (c != '"') {
        field += c;
      } else if (i + 1 < csv.size() && csv[i + 1] == '"') {
        field += '"';
        ++i;
      } else {
        quoted = false;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ';') {
      fields.push_back(std::move(field));
      // A moved-from string has no specified content, so it is cleared before the next field is
      // gathered.
      field.clear();
    } else if (c == '\n') {
      // LF alone ends a line; a CR outside quotes becomes part of its field, so the text should
      // come with plain LF.
      fields.push_back(std::move(field));
      field.clear();
      lines.push_back(std::move(fields));
      fields.clear();
    } else {
      field += c;
    }
  }
  // Keeps a last line that has no LF. After a final LF both are empty, and no extra line is added.
  if (!field.empty() || !fields.empty()) {
    fields.push_back(std::move(field));
    lines.push_back(std::move(fields));
  }
  return lines;
}

Cell cell_of(std::string_view heading, const std::string& field) {
  Cell cell;
  if (field.empty()) return cell;
  // A failed test may still have filled cell.day, as for 1899-12-31, so `kind` alone tells which
  // member counts. In a date column a field that is no date is next tried as a number.
  if (is_date_column(heading) && calendar_day(field, cell.day)) {
    cell.kind = CellKind::date;
  } else if (!is_text_column(heading) && number(field, cell.number)) {
    cell.kind = CellKind::number;
  } else {
    cell.kind = CellKind::text;
    cell.text = field;
  }
  return cell;
}

SheetCells sheet_cells(std::string_view csv) {
  SheetCells sheet;
  std::vector<std::vector<std::string>> lines = csv_lines(csv);
  if (lines.empty()) return sheet;
  const std::vector<std::string>& headings = lines.front();
  const auto widen = [&sheet](std::size_t column, std::size_t width) {
    // Lines may differ in length, so the widths grow whenever a column is first met.
    if (sheet.widths.size() <= column) sheet.widths.resize(column + 1, 0);
    sheet.widths[column] = std::max(sheet.widths[column], width);
  };
  for (std::size_t line = 0; line < lines.size(); ++line) {
    std::vector<Cell>& row = sheet.rows.emplace_back();
    for (std::size_t column = 0; column < lines[line].size(); ++column) {
      const std::string& field = lines[line][column];
      // A field beyond the last heading gets an empty one, which is in neither list: it becomes a
      // number or a text.
      const std::string_view heading = column < headings.size() ? std::string_view(headings[column]) : "";
      // Headings stay text whatever they spell, without passing through cell_of.
      Cell cell = line == 0 ? Cell{field.empty() ? CellKind::empty : CellKind::text, 0, {}, field}
                            : cell_of(heading, field);
      // Measured before the cell is moved into the row.
      widen(column, shown_width(cell, field));
      row.push_back(std::move(cell));
    }
  }
  return sheet;
}

}  // namespace cp::output::workbook_cells
