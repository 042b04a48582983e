// The dated files through the file system: recognised by their content,
// and a portal zip's daily-flow members (one nested zip per station) listed
// and read as series of their own.
#include "input/dated_file.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "input/dated_error.h"
#include "support/expect_error.h"
#include "support/temp_dir.h"

namespace {

using namespace std::chrono;
using dated::DatedFileError;
using dated::Format;
using test_support::write_file;

struct SourceFree {
  void operator()(zip_source_t* source) const { zip_source_free(source); }
};

// The bytes of a zip holding the (name, bytes) members in this order,
// written by libzip.
std::string zip_of(const std::vector<std::pair<std::string, std::string>>& members) {
  std::unique_ptr<zip_source_t, SourceFree> target(zip_source_buffer_create(nullptr, 0, 0, nullptr));
  zip_source_keep(target.get());
  zip_t* archive = zip_open_from_source(target.get(), ZIP_TRUNCATE, nullptr);
  if (!archive) throw std::runtime_error("zip_open_from_source");
  for (const auto& [name, bytes] : members) {
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    if (zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
      zip_source_free(source);
      zip_discard(archive);
      throw std::runtime_error("adding " + name);
    }
  }
  if (zip_close(archive) != 0) {
    zip_discard(archive);
    throw std::runtime_error("zip_close");
  }
  zip_stat_t stat;
  if (zip_source_stat(target.get(), &stat) != 0 || zip_source_open(target.get()) != 0)
    throw std::runtime_error("reading the zip back");
  std::string zip(stat.size, '\0');
  const zip_int64_t got = zip_source_read(target.get(), zip.data(), zip.size());
  zip_source_close(target.get());
  if (got != static_cast<zip_int64_t>(zip.size())) throw std::runtime_error("reading the zip back");
  return zip;
}

const std::string date_value_csv = "Data;Vazao\n2000-01-01;10,5\n2000-01-03;7\n";

TEST(DatedFile, RecognisesByContent) {
  struct Case {
    std::string bytes;
    std::optional<Format> format;
  };
  const Case cases[] = {
      {zip_of({{"vazoes_1.csv", date_value_csv}}), Format::zip},
      {std::string("PK\x05\x06\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 22), Format::zip},
      {date_value_csv, Format::date_value_csv},
      {"Data,Vazao\r\n01/02/2000,3.5\r\n", Format::date_value_csv},
      {"PK\x01\x02", std::nullopt},
      {"um texto qualquer\n", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(dated::recognise(c.bytes), c.format) << c.bytes;
}

TEST(DatedFile, APortalZipIsOneSeriesPerDailyFlowMember) {
  test_support::TempDir folder;
  const std::string path = folder.file("download.zip");
  write_file(path, zip_of({{"12345.zip", zip_of({{"cotas_C_12345.csv", "x"}, {"vazoes_C_12345.csv", date_value_csv}})},
                           {"67890.zip", zip_of({{"vazoes_C_67890.csv", "Data;Vazao\n2001-05-02;1\n"}})},
                           {"vazoes_C_ruim.csv", "Data;Vazao\n2001-01-01;1\n2001-13-01;1\n"}}));
  platform::PosixFileSystem files;
  EXPECT_TRUE(dated::is_dated_file(files, path));
  EXPECT_EQ(dated::series_names(files, path),
            (std::vector<std::string>{"12345.zip:vazoes_C_12345.csv", "67890.zip:vazoes_C_67890.csv",
                                      "vazoes_C_ruim.csv"}));

  const dated::DailySeries first = dated::read_series(files, path, "12345.zip:vazoes_C_12345.csv", {});
  EXPECT_EQ(first.first_day, sys_days(2000y / January / 1));
  EXPECT_EQ(first.flows, (std::vector<std::optional<double>>{10.5, std::nullopt, 7.0}));
  const dated::DailySeries second = dated::read_series(files, path, "67890.zip:vazoes_C_67890.csv", {});
  EXPECT_EQ(second.first_day, sys_days(2001y / May / 2));
  EXPECT_EQ(second.flows, (std::vector<std::optional<double>>{1.0}));

  EXPECT_THROW_MSG(dated::read_series(files, path, "vazoes_C_ruim.csv", {}), DatedFileError,
                   "download.zip:vazoes_C_ruim.csv, linha 3: data inválida \"2001-13-01\" "
                   "(esperava AAAA-MM-DD ou DD/MM/AAAA)");
  EXPECT_THROW_MSG(dated::read_series(files, path, "", {}), DatedFileError,
                   "download.zip: arquivo zip: escolha um dos arquivos de vazões dentro dele");
  EXPECT_THROW_MSG(dated::read_series(files, path, "12345.zip:vazoes_C_1.csv", {}), DatedFileError,
                   "download.zip: o zip não tem o arquivo \"12345.zip:vazoes_C_1.csv\"");
}

TEST(DatedFile, APlainCsvIsOneUnnamedSeries) {
  test_support::TempDir folder;
  const std::string path = folder.file("posto.txt");
  write_file(path, date_value_csv);
  platform::PosixFileSystem files;
  EXPECT_EQ(dated::series_names(files, path), (std::vector<std::string>{""}));
  EXPECT_EQ(dated::read_series(files, path, "", {}).flows.size(), 3u);
}

}  // namespace
