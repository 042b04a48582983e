// The two forms of the CSV files: a number's text and the line ends and
// file start of each, against bytes written by hand.
#include "output/csv_form.h"

#include <gtest/gtest.h>

namespace {

TEST(CsvForm, ANumberKeepsItsTextForScriptsAndTakesADecimalCommaForSpreadsheets) {
  struct Case {
    const char* number;
    const char* spreadsheet;
  };
  const Case cases[] = {
      {"7.25", "7,25"},   {"-0.5", "-0,5"},       {"0", "0"},         {"12", "12"},
      {"1e-07", "1e-07"}, {"1.5e+20", "1,5e+20"}, {"0.00001", "0,00001"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(csv_form::number_field(c.number, CsvForm::script), c.number);
    EXPECT_EQ(csv_form::number_field(c.number, CsvForm::spreadsheet), c.spreadsheet) << c.number;
  }
}

TEST(CsvForm, ASpreadsheetFileBeginsWithTheByteOrderMarkAndEndsItsLinesWithCrLf) {
  EXPECT_EQ(csv_form::first_line("a;b", CsvForm::script), "a;b\n");
  EXPECT_EQ(csv_form::first_line("a;b", CsvForm::spreadsheet), "\xEF\xBB\xBF" "a;b\r\n");
  EXPECT_EQ(csv_form::line_end(CsvForm::script), "\n");
  EXPECT_EQ(csv_form::line_end(CsvForm::spreadsheet), "\r\n");
  EXPECT_EQ(csv_form::file_start(CsvForm::script), "");
  EXPECT_EQ(csv_form::file_start(CsvForm::spreadsheet), "\xEF\xBB\xBF");
}

}  // namespace
