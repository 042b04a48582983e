/*
 * Pins the CSV text of a flow table, from a single number up to the file on disk. flow_text and
 * class_line are called directly with values whose six-byte rounding shows in the digits;
 * write_curve_csv then runs in a temporary folder and its file is read back and compared byte for
 * byte. Apart from the long table, whose text is built in a loop, the expected texts are literals.
 * The tests near the end make the writing fail and check the error as well as what is left in the
 * folder.
 */
#include "output/curve_csv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/numbers/real48_store.h"
#include "support/expect_error.h"
#include "support/faulty_file_system.h"
#include "support/temp_dir.h"

using namespace cp;

namespace {

using test_support::read_file;
using test_support::TempDir;
using test_support::write_file;

// flow_text takes a long double that need not be a six-byte real yet: the rounding to 40
// significant bits is part of the call. That is why 1/3 ends in a 5 after twelve threes.
TEST(FlowText, ShortestTextOfTheSixByteReal) {
  struct Case {
    long double flow;
    const char* text;
  };
  // The rows also fix where the notation changes: 0.00001 is written out while 1e-6 takes an
  // exponent of two digits, and 123456789012 is written in full while 1e15 becomes 1e+15. The last
  // row is 2^126, the largest power of two that still converts.
  const Case cases[] = {
      {0, "0"},
      {123.45L, "123.45"},
      {627.89L, "627.89"},
      {0.1L, "0.1"},
      {-1, "-1"},
      {1000000, "1000000"},
      {123456789012, "123456789012"},
      {1.0L / 3, "0.3333333333335"},  // the six-byte real nearest 1/3
      {1e-5L, "0.00001"},
      {1e-6L, "1e-06"},
      {1e15L, "1e+15"},
      {std::ldexp(1.0L, 126), "8.50705917302e+37"},
  };
  for (const Case& c : cases) EXPECT_EQ(output::curve_csv::flow_text(c.flow), c.text) << c.text;
}

TEST(FlowText, FlowsTooLargeForASixByteRealOverflow) {
  // 2^127 is one doubling above the last row of the table before, so the two tests enclose the
  // limit between them.
  EXPECT_THROW_MSG(output::curve_csv::flow_text(std::ldexp(1.0L, 127)), platform::FloatingPointError,
                   "Floating point overflow");
}

TEST(CurveCsv, TheFileHoldsTheHeaderAndOneLinePerClass) {
  TempDir temp;
  platform::PosixFileSystem files;
  // A class is given as flow, count, relative and cumulative percent, the order of the columns.
  // These values are exact in binary, so a difference here points to the layout and not to the
  // rounding.
  const std::vector<analysis::FrequencyClass> classes = {{12.5, 2, 50, 50}, {0.25, 1, 25, 75}, {-3, 1, 25, 100}};

  output::curve_csv::write_curve_csv(files, temp.file("curva.csv"), classes);

  EXPECT_EQ(read_file(temp.file("curva.csv")),
            "vazao;nobs;frel;facu\n"
            "12.5;2;50;50\n"
            "0.25;1;25;75\n"
            "-3;1;25;100\n");
}

// For a spreadsheet: the byte-order mark, decimal commas, CR LF.
TEST(CurveCsv, TheSpreadsheetFormHasTheByteOrderMarkDecimalCommasAndCrLf) {
  TempDir temp;
  platform::PosixFileSystem files;
  // -3 has no fraction and so no decimal mark to change; the two other flows show the comma.
  const std::vector<analysis::FrequencyClass> classes = {{7.25, 2, 50, 50}, {0.25, 1, 25, 75}, {-3, 1, 25, 100}};

  output::curve_csv::write_curve_csv(files, temp.file("curva.csv"), classes, output::CsvForm::spreadsheet);

  EXPECT_EQ(read_file(temp.file("curva.csv")),
            "\xEF\xBB\xBF"
            "vazao;nobs;frel;facu\r\n"
            "7,25;2;50;50\r\n"
            "0,25;1;25;75\r\n"
            "-3;1;25;100\r\n");
}

// Every real of the table is a six-byte real; each is written as the
// shortest decimal that reads back as that six-byte real. The texts were
// worked out with exact fractions (Python's fractions module): the value
// rounded to 40 significant bits, halfway away from zero, then the fewest
// significant digits whose decimal rounds back to it. A comment gives the
// six-byte real as the shortest text of its double.
TEST(CurveCsv, EachRealIsTheShortestTextOfItsSixByteReal) {
  struct Case {
    long double vazao, frel, facu;
    const char* line;
  };
  // The text of class_line includes its line feed. For 1234567890123.4, which lies between 2^40
  // and 2^41, 40 bits leave steps of 2: the nearest real is 1234567890124, and no shorter decimal
  // reads back as it.
  const Case cases[] = {
      {514.42L, 100, 100, "514.42;1;100;100\n"},                    // 514.4199999999255
      {1001.5726926215L, 100, 100, "1001.5726926215;1;100;100\n"},  // all 14 digits: 1001.5726926214993
      {0, 100, 100, "0;1;100;100\n"},
      {-3.7L, 100, 100, "-3.7;1;100;100\n"},                        // -3.7000000000007276
      {1234567890123.4L, 100, 100, "1234567890124;1;100;100\n"},    // the six-byte reals there are 2 apart
      {98765432109.87L, 100, 100, "98765432109.9;1;100;100\n"},     // 98765432109.875
      {2.5e20L, 100, 100, "2.5e+20;1;100;100\n"},                   // 2.4999999999987155e+20
      {1.5e-7L, 100, 100, "1.5e-07;1;100;100\n"},                   // 1.4999999999997654e-07
      {0.1L, 200.0L / 7, 300.0L / 7, "0.1;1;28.57142857142;42.85714285716\n"},  // 28.571428571420256
      {5, 1e-5L, 99.999999985L, "5;1;0.00001;99.999999985\n"},      // 9.999999999996123e-06, 99.99999998498242
  };
  for (const Case& c : cases) {
    // Storing the literals as six-byte reals first means that class_line gets the rounded value,
    // as it would from the table, and has to find the short text again.
    const analysis::FrequencyClass six_byte{platform::store_real48(c.vazao), 1, platform::store_real48(c.frel),
                                            platform::store_real48(c.facu)};
    EXPECT_EQ(output::curve_csv::class_line(six_byte), c.line);
  }
}

// The classes as the frequency table forms them from 514.42, 514.42,
// 1001.5726926215, 0, 0, 0, -3.7 (walked from the largest down); the bytes
// were worked out as above.
TEST(CurveCsv, TheTablesClassesAreWrittenAsTheSummaryWritesFlows) {
  TempDir temp;
  platform::PosixFileSystem files;
  std::vector<analysis::FrequencyClass> classes;
  // The 7 is the count of all values, the divisor of the shares: one value of seven gives
  // 14.28571428571. The callback appends to the vector by reference, so the vector has to outlive
  // the grouping.
  analysis::FrequencyClasses grouping(7, [&classes](const analysis::FrequencyClass& c) { classes.push_back(c); });
  // Descending order puts equal values side by side and lets the cumulative share run down from
  // the largest flow: 1, 3, 6 and 7 values of 7 give 14.28571428571, 42.85714285716, 85.7142857143
  // and 100.
  for (const double value : {1001.5726926215, 514.42, 514.42, 0.0, 0.0, 0.0, -3.7}) grouping.add(value);
  // No add follows the last value to show that its class is complete, so finish() has to come
  // before the classes are written.
  grouping.finish();

  output::curve_csv::write_curve_csv(files, temp.file("curva.csv"), classes);

  EXPECT_EQ(read_file(temp.file("curva.csv")),
            "vazao;nobs;frel;facu\n"
            "1001.5726926215;1;14.28571428571;14.28571428571\n"
            "514.42;2;28.57142857142;42.85714285716\n"
            "0;3;42.85714285716;85.7142857143\n"
            "-3.7;1;14.28571428571;100\n");
}

TEST(CurveCsv, AnEmptyTableIsTheHeaderAlone) {
  TempDir temp;
  platform::PosixFileSystem files;
  output::curve_csv::write_curve_csv(files, temp.file("vazia.csv"), {});
  EXPECT_EQ(read_file(temp.file("vazia.csv")), "vazao;nobs;frel;facu\n");
}

TEST(CurveCsv, ALargeTableIsWrittenWholeAcrossPieces) {
  TempDir temp;
  platform::PosixFileSystem files;
  std::vector<analysis::FrequencyClass> classes;
  std::string expected = "vazao;nobs;frel;facu\n";
  // Flow falls while the cumulative figure rises, so no two lines are alike and a piece lost,
  // repeated or out of order changes the text. The result is 297809 bytes. The cumulative figures
  // pass 100 on purpose: they serve as distinct numbers here, not as percentages.
  for (int flow = 20000; flow >= 1; --flow) {
    const int cumulative = 20001 - flow;
    classes.push_back({static_cast<long double>(flow), 1, 1, static_cast<long double>(cumulative)});
    expected += std::to_string(flow) + ";1;1;" + std::to_string(cumulative) + "\n";
  }
  output::curve_csv::write_curve_csv(files, temp.file("longa.csv"), classes);
  EXPECT_EQ(read_file(temp.file("longa.csv")), expected);
}

TEST(CurveCsv, AFailedWriteLeavesTheOldFileAndNoTemporaryOne) {
  TempDir temp;
  platform::PosixFileSystem real;
  test_support::FaultyFileSystem files(real);
  write_file(temp.file("curva.csv"), "antigo\n");
  // The old file is written before the fault is set, and through a helper that does not use the
  // faulty file system, so the failure falls on the CSV alone.
  files.fail_writes_after(10, platform::io_code::disk_full);
  const std::vector<analysis::FrequencyClass> one_class = {{1, 1, 100, 100}};

  EXPECT_THROW_MSG(output::curve_csv::write_curve_csv(files, temp.file("curva.csv"), one_class), platform::InOutError,
                   "Disk full");

  EXPECT_EQ(read_file(temp.file("curva.csv")), "antigo\n");
  // One entry means the old file by itself; a temporary file left behind would make it two.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()), {}), 1);
}

TEST(CurveCsv, ARealBeyondTheSixByteRangeFailsTheFileAndLeavesTheOldOne) {
  TempDir temp;
  platform::PosixFileSystem files;
  write_file(temp.file("curva.csv"), "antigo\n");
  // Here the disk works and the conversion of the number fails, yet the outcome for the folder has
  // to be the same as after a failed write.
  const std::vector<analysis::FrequencyClass> classes = {{std::ldexp(1.0L, 127), 1, 100, 100}};

  EXPECT_THROW_MSG(output::curve_csv::write_curve_csv(files, temp.file("curva.csv"), classes),
                   platform::FloatingPointError, "Floating point overflow");

  EXPECT_EQ(read_file(temp.file("curva.csv")), "antigo\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()), {}), 1);
}

TEST(CurveCsv, AMissingFolderIsTheFileSystemsError) {
  TempDir temp;
  platform::PosixFileSystem files;
  // The folder "nada" is not created for the caller; the error comes out even though the table is
  // empty.
  EXPECT_THROW_MSG(output::curve_csv::write_curve_csv(files, temp.file("nada/curva.csv"), {}), platform::InOutError,
                   "Invalid filename");
}

}  // namespace
