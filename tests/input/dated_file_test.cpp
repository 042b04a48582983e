// The dated files through the file system: recognised by their content,
// and a portal zip's daily-flow members (one nested zip per station) listed
// and read as series of their own.
#include "input/dated_file.h"

#include <gtest/gtest.h>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "input/dated_error.h"
#include "support/counting_files.h"
#include "support/expect_error.h"
#include "support/faulty_file_system.h"
#include "support/temp_dir.h"
#include "support/zip_builder.h"

using namespace cp;

namespace {

using namespace std::chrono;
using input::dated::DatedFileError;
using input::dated::Format;
using test_support::write_file;

using test_support::zip_of;

// Two dated lines around an absent 2 January, so it reads as three flows: 10.5, empty, 7. The
// tests below that expect a size of 3 rest on this.
const std::string date_value_csv = "Data;Vazao\n2000-01-01;10,5\n2000-01-03;7\n";

TEST(DatedFile, RecognisesByContent) {
  struct Case {
    // Owns its bytes, because zip_of builds them on the spot and one row holds zero bytes.
    std::string bytes;
    // Empty when the bytes belong to no known format.
    std::optional<Format> format;
  };
  // The second row is a zip without entries: just the 22-byte record that ends an archive. Its
  // length is passed explicitly because the literal contains zero bytes, and a plain conversion to
  // std::string would stop after the first four. The row "PK\x01\x02" shows that the letters PK
  // alone do not make a zip.
  const Case cases[] = {
      {zip_of({{"vazoes_1.csv", date_value_csv}}), Format::zip},
      {std::string("PK\x05\x06\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 22), Format::zip},
      {date_value_csv, Format::date_value_csv},
      {"Data,Vazao\r\n01/02/2000,3.5\r\n", Format::date_value_csv},
      {"PK\x01\x02", std::nullopt},
      {"um texto qualquer\n", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(input::dated::recognise(c.bytes), c.format) << c.bytes;
}

// A series inside a nested zip is named "zip:member", and a CSV lying directly in the download
// keeps its bare name. The names come in the order of the archive.
TEST(DatedFile, APortalZipIsOneSeriesPerDailyFlowMember) {
  test_support::TempDir folder;
  const std::string path = folder.file("download.zip");
  write_file(path, zip_of({{"12345.zip", zip_of({{"cotas_C_12345.csv", "x"}, {"vazoes_C_12345.csv", date_value_csv}})},
                           {"67890.zip", zip_of({{"vazoes_C_67890.csv", "Data;Vazao\n2001-05-02;1\n"}})},
                           {"vazoes_C_ruim.csv", "Data;Vazao\n2001-01-01;1\n2001-13-01;1\n"}}));
  platform::PosixFileSystem files;
  EXPECT_TRUE(input::dated::is_dated_file(files, path));
  EXPECT_EQ(
      input::dated::series_names(files, path),
      (std::vector<std::string>{"12345.zip:vazoes_C_12345.csv", "67890.zip:vazoes_C_67890.csv", "vazoes_C_ruim.csv"}));

  const input::dated::DailySeries first = input::dated::read_series(files, path, "12345.zip:vazoes_C_12345.csv", {});
  EXPECT_EQ(first.first_day, sys_days(2000y / January / 1));
  EXPECT_EQ(first.flows, (std::vector<std::optional<double>>{10.5, std::nullopt, 7.0}));
  const input::dated::DailySeries second = input::dated::read_series(files, path, "67890.zip:vazoes_C_67890.csv", {});
  EXPECT_EQ(second.first_day, sys_days(2001y / May / 2));
  EXPECT_EQ(second.flows, (std::vector<std::optional<double>>{1.0}));

  // The message starts with the download's file name, without its folder, followed by the series
  // name, so the line number is the one inside the member.
  EXPECT_THROW_MSG(input::dated::read_series(files, path, "vazoes_C_ruim.csv", {}), DatedFileError,
                   "download.zip:vazoes_C_ruim.csv, linha 3: data inválida \"2001-13-01\" "
                   "(esperava AAAA-MM-DD ou DD/MM/AAAA)");
  // The empty name stands for the single series of a plain file; for a zip it is refused, not
  // taken as the first member.
  EXPECT_THROW_MSG(input::dated::read_series(files, path, "", {}), DatedFileError,
                   "download.zip: arquivo zip: escolha um dos arquivos de vazões dentro dele");
  EXPECT_THROW_MSG(input::dated::read_series(files, path, "12345.zip:vazoes_C_1.csv", {}), DatedFileError,
                   "download.zip: o zip não tem o arquivo \"12345.zip:vazoes_C_1.csv\"");
}

// The file is called .txt, so it is the content that makes it a CSV. The empty name it is listed
// under is also the one that reads it.
TEST(DatedFile, APlainCsvIsOneUnnamedSeries) {
  test_support::TempDir folder;
  const std::string path = folder.file("posto.txt");
  write_file(path, date_value_csv);
  platform::PosixFileSystem files;
  EXPECT_EQ(input::dated::series_names(files, path), (std::vector<std::string>{""}));
  EXPECT_EQ(input::dated::read_series(files, path, "", {}).flows.size(), 3u);
}

// Bytes that deflate does not shrink.
std::string incompressible(std::size_t size, unsigned seed) {
  // The standard fixes the output of mt19937 for a given seed, so the bytes, and the zip sizes
  // that the limits below depend on, are the same on each run.
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
  return bytes;
}

// A series of a download is read in one opening of the file, without the
// other stations' zips; a plain file is read once, whole.
TEST(DatedFile, ASeriesIsReadOnceAndAloneFromItsFile) {
  test_support::TempDir folder;
  const std::string zip_path = folder.file("download.zip");
  // 1 MiB for each neighbouring station. It stays about that size when zipped, so reading even one
  // neighbour would break the limits below.
  const std::string other = incompressible(1 << 20, 1);
  // The wanted station lies between the two large ones, so a scan from either end of the file
  // would have to cross one of them.
  write_file(zip_path, zip_of({{"11111.zip", zip_of({{"vazoes_C_11111.csv", other}})},
                               {"12345.zip", zip_of({{"vazoes_C_12345.csv", date_value_csv}})},
                               {"67890.zip", zip_of({{"vazoes_C_67890.csv", other}})}}));
  const std::string csv_path = folder.file("posto.csv");
  write_file(csv_path, date_value_csv);
  platform::PosixFileSystem real;

  test_support::CountingFiles files(real);
  const input::dated::DailySeries series =
      input::dated::read_series(files, zip_path, "12345.zip:vazoes_C_12345.csv", {});
  EXPECT_EQ(series.flows.size(), 3u);
  EXPECT_EQ(files.opens.load(), 1);
  // 256 KiB, a quarter of one neighbour: enough for the directories and the small nested zip, too
  // little for any other station.
  EXPECT_LT(files.bytes_read.load(), 256u * 1024);

  test_support::CountingFiles checking(real);
  for (const auto& [member, has] : {std::pair{"12345.zip:vazoes_C_12345.csv", true},
                                    std::pair{"12345.zip:vazoes_C_1.csv", false}}) {
    // Made anew for each member, so nothing kept from the first question helps the second. Each
    // answer then costs one opening, which gives the total of 2 below.
    input::zip_archive::OpenZips zips(checking);
    EXPECT_EQ(input::dated::has_series(zips, zip_path, member), has) << member;
  }
  EXPECT_EQ(checking.opens.load(), 2);
  EXPECT_LT(checking.bytes_read.load(), 2u * 256 * 1024);

  test_support::CountingFiles plain(real);
  input::zip_archive::OpenZips plain_zips(plain);
  const input::dated::SeriesText text = input::dated::read_series_text(plain_zips, csv_path, "");
  // The series itself is unnamed, so the text takes the file's name, without the folder, for use
  // in messages.
  EXPECT_EQ(text.name, "posto.csv");
  EXPECT_EQ(text.format, Format::date_value_csv);
  EXPECT_EQ(text.bytes, date_value_csv);
  EXPECT_EQ(input::dated::parse_series(text, {}).flows.size(), 3u);
  // Checked after parse_series, which works on the text alone and must not open the file again.
  EXPECT_EQ(plain.opens.load(), 1);
  // Exactly the file's size: recognising the format must not cost a second read of its first
  // bytes.
  EXPECT_EQ(plain.bytes_read.load(), date_value_csv.size());
}

// The file's input/output error reaches the caller as it is, whichever read
// of a zip fails.
TEST(DatedFile, AFailingReadOfAZipRaisesTheFilesError) {
  test_support::TempDir folder;
  const std::string path = folder.file("download.zip");
  write_file(path, zip_of({{"12345.zip", zip_of({{"vazoes_C_12345.csv", date_value_csv}})},
                           {"vazoes_C_2.csv", date_value_csv}}));
  platform::PosixFileSystem real;
  // Each value puts the failure at a later point, from the very first read onwards, so that
  // different stages of reading the zip are hit.
  for (const std::uint64_t allowed : {0u, 4u, 100u, 300u}) {
    SCOPED_TRACE(allowed);
    test_support::FaultyFileSystem files(real);
    files.fail_reads_after(allowed, 5);
    // The type matters as much as the text: a failing disk must not be reported as a
    // DatedFileError, which would blame the file's content.
    EXPECT_THROW_MSG(input::dated::series_names(files, path), platform::InOutError, "File access denied");
    EXPECT_THROW_MSG(input::dated::read_series(files, path, "12345.zip:vazoes_C_12345.csv", {}), platform::InOutError,
                     "File access denied");
    input::zip_archive::OpenZips zips(files);
    // Asks for the member lying directly in the download, while read_series above goes through the
    // nested zip. A plain false would be wrong here, as it would mean that the member is absent.
    EXPECT_THROW_MSG(input::dated::has_series(zips, path, "vazoes_C_2.csv"), platform::InOutError,
                     "File access denied");
  }
}

// A flow the work tables' six-byte reals cannot hold (2^127 ≈ 1.7014e38 and
// above, either sign; in m³/s, so a USGS file's ft³/s are converted first)
// stops every reader at its line, with the text and the value: the largest
// one they hold still loads.
TEST(DatedFile, AFlowPastTheSixByteRealNamesItsLineAndValue) {
  const std::string hidroweb_header = "EstacaoCodigo;NivelConsistencia;Data;Vazao01;Vazao02;Vazao03;Vazao04;Vazao05;Vazao06;Vazao07;Vazao08;Vazao09;Vazao10;Vazao11;Vazao12;Vazao13;Vazao14;Vazao15;Vazao16;Vazao17;Vazao18;Vazao19;Vazao20;Vazao21;Vazao22;Vazao23;Vazao24;Vazao25;Vazao26;Vazao27;Vazao28;Vazao29;Vazao30;Vazao31\n";
  const auto hidroweb_row = [](const std::string& first_day) {
    return "1;1;01/01/2000;" + first_day + std::string(30, ';') + "\n";
  };
  const std::string rdb_head = "agency_cd\tsite_no\tdatetime\t1_00060_00003\n5s\t15s\t20d\t14n\n";
  const std::string grdc_head = "# GRDC-No.: 1\n# DATA\nYYYY-MM-DD;hh:mm; Value\n";
  const struct {
    Format format;
    std::string bytes;
    const char* refused;  // the flow's text, empty when it loads
    std::size_t line;
  } cases[] = {
      {Format::date_value_csv, "data;vazao\n2000-01-01;1\n2000-01-02;1e39\n", "1e39", 3},
      {Format::date_value_csv, "data;vazao\n2000-01-01;-1,8e38\n", "-1,8e38", 2},
      {Format::date_value_csv, "data;vazao\n2000-01-01;1,7e38\n", "", 0},
      {Format::hidroweb, hidroweb_header + hidroweb_row("2e38"), "2e38", 2},
      {Format::hidroweb, hidroweb_header + hidroweb_row("1,7e38"), "", 0},
      {Format::grdc, grdc_head + "2000-01-01;--:--;1.8e38\n", "1.8e38", 4},
      {Format::usgs_rdb, rdb_head + "USGS\t1\t2000-01-01\t6.1e39\n", "6.1e39", 3},
      {Format::usgs_rdb, rdb_head + "USGS\t1\t2000-01-01\t6e39\n", "", 0},  // 1.699e38 m³/s
  };
  for (const auto& flow_case : cases) {
    SCOPED_TRACE(flow_case.bytes);
    // Built by hand with its format given, so neither a file nor recognition takes part.
    const input::dated::SeriesText text{"f.txt", flow_case.format, flow_case.bytes};
    if (*flow_case.refused == '\0') {
      const input::dated::DailySeries series = input::dated::parse_series(text, {});
      // Stops the test before front() is called on an empty vector, which would be undefined.
      ASSERT_FALSE(series.flows.empty());
      // Just below the accepted flows of 1.7e38 and 1.699e38, leaving room for rounding in the
      // conversion; an empty first flow counts as 0 and fails.
      EXPECT_GT(series.flows.front().value_or(0), 1.6e38);
      continue;
    }
    // The flow is quoted as the file writes it, in the file's own unit: 6.1e39 ft³/s is refused
    // because it makes about 1.727e38 m³/s, but the message still says 6.1e39.
    EXPECT_THROW_MSG(input::dated::parse_series(text, {}), DatedFileError,
                     "f.txt, linha " + std::to_string(flow_case.line) + ": Floating point overflow: vazão \"" +
                         flow_case.refused + "\" (a maior que o programa guarda é 1,7e38)");
  }
}

}  // namespace
