/*
 * Checks the semicolon-separated export of a frequency table, from the text of one number up to
 * whole files on disk. Results are compared as exact text, so a change of header, separator, line
 * ending or digits shows up. The tests that write do so in a temporary folder through a file
 * system object, which one of them wraps in a double that makes writing fail. The last two fix
 * what a caller meets on failure: an InOutError carrying the file system's message.
 */
#include "analysis/curve_csv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/numbers/real48_store.h"
#include "support/expect_error.h"
#include "support/faulty_file_system.h"
#include "support/temp_dir.h"

namespace {

using test_support::read_file;
using test_support::TempDir;
using test_support::write_file;

TEST(CurveCsv, NumbersInTheirShortestRoundTripForm) {
  struct Case {
    double value;
    const char* text;
  };
  // The decimal sign is a point, whole values carry none, and the exponent has at least two
  // digits. 1/3 needs 16 digits to read back as the same double, while 0.1 needs one.
  const Case cases[] = {
      {0, "0"},          {100, "100"},     {12.5, "12.5"},
      {-1, "-1"},        {0.1, "0.1"},     {1.0 / 3, "0.3333333333333333"},
      {1e-7, "1e-07"},   {1e21, "1e+21"},  {28.571428571420256, "28.571428571420256"},
      {123456789, "123456789"},
  };
  for (const Case& c : cases) EXPECT_EQ(curve_csv::number_text(c.value), c.text) << c.text;
}

TEST(CurveCsv, TheFileHoldsTheHeaderAndOneLinePerClass) {
  TempDir temp;
  platform::PosixFileSystem files;
  const std::vector<FrequencyClass> classes = {
      {12.5, 2, 50, 50}, {0.25, 1, 25, 75}, {-3, 1, 25, 100}};

  curve_csv::write_curve_csv(files, temp.file("curva.csv"), classes);

  EXPECT_EQ(read_file(temp.file("curva.csv")),
            "vazao;nobs;frel;facu\n"
            "12.5;2;50;50\n"
            "0.25;1;25;75\n"
            "-3;1;25;100\n");
}

TEST(CurveCsv, SixByteValuesAreWrittenExactly) {
  // The six-byte format keeps 40 significant bits, so 200/7 = 28.571428571428... is stored as
  // 28.571428571420256, different from the twelfth decimal on. A double has 53 bits and holds the
  // stored value exactly.
  const long double frel = platform::store_real48(200.0L / 7);
  const FrequencyClass c{platform::store_real48(0.1L), 2, frel, frel};

  EXPECT_EQ(curve_csv::class_line(c), "0.10000000000002274;2;28.571428571420256;28.571428571420256\n");
  EXPECT_EQ(static_cast<long double>(std::stod("28.571428571420256")), frel);
}

TEST(CurveCsv, AnEmptyTableIsTheHeaderAlone) {
  TempDir temp;
  platform::PosixFileSystem files;
  curve_csv::write_curve_csv(files, temp.file("vazia.csv"), {});
  EXPECT_EQ(read_file(temp.file("vazia.csv")), "vazao;nobs;frel;facu\n");
}

TEST(CurveCsv, ALargeTableIsWrittenWholeAcrossPieces) {
  TempDir temp;
  platform::PosixFileSystem files;
  std::vector<FrequencyClass> classes;
  std::string expected = "vazao;nobs;frel;facu\n";
  // Flows fall from 20000 to 1 while the last column climbs from 1 to 20000. These are not real
  // percentages: whole numbers let std::to_string build the expected text independently of
  // number_text. The file comes to about 298 kB.
  for (int flow = 20000; flow >= 1; --flow) {
    const int cumulative = 20001 - flow;
    classes.push_back({static_cast<long double>(flow), 1, 1, static_cast<long double>(cumulative)});
    expected += std::to_string(flow) + ";1;1;" + std::to_string(cumulative) + "\n";
  }
  curve_csv::write_curve_csv(files, temp.file("longa.csv"), classes);
  EXPECT_EQ(read_file(temp.file("longa.csv")), expected);
}

TEST(CurveCsv, AFailedWriteLeavesTheOldFileAndNoTemporaryOne) {
  TempDir temp;
  platform::PosixFileSystem real;
  test_support::FaultyFileSystem files(real);
  write_file(temp.file("curva.csv"), "antigo\n");
  files.fail_writes_after(10, platform::io_code::disk_full);
  const std::vector<FrequencyClass> one_class = {{1, 1, 100, 100}};

  EXPECT_THROW_MSG(curve_csv::write_curve_csv(files, temp.file("curva.csv"), one_class),
                   platform::InOutError, "Disk full");

  EXPECT_EQ(read_file(temp.file("curva.csv")), "antigo\n");
  // The old file must be the folder's single entry; a temporary file left beside it would make the
  // count 2.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()), {}), 1);
}

// The folder "nada" is never created, and the writer does not make it: the error goes on to the
// caller even for an empty table.
TEST(CurveCsv, AMissingFolderIsTheFileSystemsError) {
  TempDir temp;
  platform::PosixFileSystem files;
  EXPECT_THROW_MSG(curve_csv::write_curve_csv(files, temp.file("nada/curva.csv"), {}), platform::InOutError,
                   "Invalid filename");
}

}  // namespace
