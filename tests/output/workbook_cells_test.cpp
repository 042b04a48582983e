// The cells of a workbook's sheet from a CSV text: each field's type by its
// column and its text (a table of cases at the edges: codes with leading
// zeros, exponents, days that are no dates, days before 1900), the quoted
// fields the summary writes, and the columns' widths.
#include <gtest/gtest.h>

#include "output/workbook_cells.h"

using namespace cp;

namespace {

using output::workbook_cells::Cell;
using output::workbook_cells::CellKind;
using namespace std::chrono_literals;

struct CellCase {
  const char* heading;
  const char* field;
  CellKind kind;
  double number;                       // of a number
  std::chrono::year_month_day day{};   // of a date
};

TEST(WorkbookCells, EachFieldHasTheTypeOfItsColumnAndText) {
  const CellCase cases[] = {
      {"vazao", "", CellKind::empty, 0},
      {"vazao", "514.42", CellKind::number, 514.42},
      {"vazao", "-1", CellKind::number, -1},
      {"vazao", "1.5e-07", CellKind::number, 1.5e-07},
      {"vazao", "1.5e+20", CellKind::number, 1.5e+20},
      {"falhas_pct", "99.4535519125683", CellKind::number, 99.4535519125683},
      {"ano_hidrologico", "2001", CellKind::number, 2001},
      {"ano_hidrologico", "mediana", CellKind::text, 0},  // the band's lines
      {"vazao", "inf", CellKind::text, 0},
      {"vazao", "nan", CellKind::text, 0},
      {"vazao", "0x1p3", CellKind::text, 0},
      {"vazao", "7,25", CellKind::text, 0},  // the spreadsheets' form is never read
      {"vazao", "1 000", CellKind::text, 0},
      {"estacao", "00123456", CellKind::text, 0},
      {"arquivo", "1990", CellKind::text, 0},
      {"inicio", "1999-10-01", CellKind::date, 0, 1999y / 10 / 1},
      {"ultimo_dia", "2000-02-29", CellKind::date, 0, 2000y / 2 / 29},
      {"fim", "1900-01-01", CellKind::date, 0, 1900y / 1 / 1},
      {"fim", "1899-12-31", CellKind::text, 0},  // before a spreadsheet's first date
      {"fim", "2001-02-29", CellKind::text, 0},
      {"fim", "2001-2-3", CellKind::text, 0},
      {"vazao", "2001-01-07", CellKind::text, 0},  // no date column
      {"parametros", "k=2.7 lambda=11.5", CellKind::text, 0},
  };
  for (const CellCase& c : cases) {
    SCOPED_TRACE(std::string(c.heading) + ": " + c.field);
    const Cell cell = output::workbook_cells::cell_of(c.heading, c.field);
    EXPECT_EQ(cell.kind, c.kind);
    if (c.kind == CellKind::number) {
      EXPECT_EQ(cell.number, c.number);
    }
    if (c.kind == CellKind::date) {
      EXPECT_EQ(cell.day, c.day);
    }
    if (c.kind == CellKind::text) {
      EXPECT_EQ(cell.text, c.field);
    }
  }
}

TEST(WorkbookCells, QuotedFieldsKeepTheirSeparatorsQuotesAndLineEnds) {
  using Lines = std::vector<std::vector<std::string>>;
  EXPECT_EQ(output::workbook_cells::csv_lines("a;b\n1;\n"), (Lines{{"a", "b"}, {"1", ""}}));
  EXPECT_EQ(output::workbook_cells::csv_lines("a;b\n\"x;y\";\"diz \"\"n\"\"\nfim\"\n;"),
            (Lines{{"a", "b"}, {"x;y", "diz \"n\"\nfim"}, {"", ""}}));
  EXPECT_EQ(output::workbook_cells::csv_lines(""), Lines{});
}

TEST(WorkbookCells, TheHeadingsAreTextsAndEachColumnAsWideAsItsWidestCell) {
  const output::workbook_cells::SheetCells sheet =
      output::workbook_cells::sheet_cells("ano_hidrologico;inicio;motivo\n2001;2001-01-01;\n2002;;12.1 % de falhas\n");
  ASSERT_EQ(sheet.rows.size(), 3u);
  for (const Cell& heading : sheet.rows[0]) EXPECT_EQ(heading.kind, CellKind::text);
  EXPECT_EQ(sheet.rows[0][1].text, "inicio");
  EXPECT_EQ(sheet.rows[1][0].kind, CellKind::number);
  EXPECT_EQ(sheet.rows[1][1].kind, CellKind::date);
  EXPECT_EQ(sheet.rows[2][1].kind, CellKind::empty);
  EXPECT_EQ(sheet.rows[2][2].kind, CellKind::text);
  // ano_hidrologico's heading, a date's 10 characters over "inicio", and
  // "12.1 % de falhas"; a character counted once however many bytes it takes.
  EXPECT_EQ(sheet.widths, (std::vector<std::size_t>{15, 10, 16}));
  EXPECT_EQ(output::workbook_cells::sheet_cells("ação\nçã\n").widths, std::vector<std::size_t>{4});
}

}  // namespace
