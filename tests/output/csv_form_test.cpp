// The two forms of the CSV files: a number's text and the line ends and
// file start of each, against bytes written by hand.
#include "output/csv_form.h"

#include <gtest/gtest.h>

using namespace cp;

namespace {

TEST(CsvForm, ANumberKeepsItsTextForScriptsAndTakesADecimalCommaForSpreadsheets) {
  struct Case {
    const char* number;
    const char* spreadsheet;
  };
  // Only the decimal point changes: 1.5e+20 becomes 1,5e+20 with its exponent kept, while 12 and
  // 1e-07 have no point and read the same in both forms.
  const Case cases[] = {
      {"7.25", "7,25"},   {"-0.5", "-0,5"},       {"0", "0"},         {"12", "12"},
      {"1e-07", "1e-07"}, {"1.5e+20", "1,5e+20"}, {"0.00001", "0,00001"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(output::csv_form::number_field(c.number, output::CsvForm::script), c.number);
    EXPECT_EQ(output::csv_form::number_field(c.number, output::CsvForm::spreadsheet), c.spreadsheet) << c.number;
  }
}

TEST(CsvForm, ASpreadsheetFileBeginsWithTheByteOrderMarkAndEndsItsLinesWithCrLf) {
  EXPECT_EQ(output::csv_form::first_line("a;b", output::CsvForm::script), "a;b\n");
  // The line is passed without its end: a;b gains the three bytes of the UTF-8 mark in front and
  // CR LF behind.
  EXPECT_EQ(output::csv_form::first_line("a;b", output::CsvForm::spreadsheet),
            "\xEF\xBB\xBF"
            "a;b\r\n");
  EXPECT_EQ(output::csv_form::line_end(output::CsvForm::script), "\n");
  EXPECT_EQ(output::csv_form::line_end(output::CsvForm::spreadsheet), "\r\n");
  // Empty for scripts, since a plain reader would take the mark as part of the first column's
  // name.
  EXPECT_EQ(output::csv_form::file_start(output::CsvForm::script), "");
  EXPECT_EQ(output::csv_form::file_start(output::CsvForm::spreadsheet), "\xEF\xBB\xBF");
}

}  // namespace
