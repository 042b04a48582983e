// The outline of each daily-flow series of a portal zip, for the list the
// window shows before one is imported: station code, name and the days
// covered, or the reader's message for a member it refuses.
#include "input/series_outline.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "support/zip_builder.h"

using namespace cp;

namespace {

using namespace std::chrono;
using test_support::zip_of;

// A Hidroweb download written from the format: the station 56425000,
// "SÃO JOÃO" (ISO 8859-1), one consisted row for March 2001 whose days 2
// and 5 flow and one raw row for February 2001, its 10th flowing: the
// series covers 1 February to 31 March 2001.
std::string hidroweb_member() {
  std::string header = "EstacaoCodigo;NivelConsistencia;Data;";
  std::string march = "56425000;2;01/03/2001;";
  std::string february = "56425000;1;01/02/2001;";
  for (int day = 1; day <= 31; ++day) {
    header += (day < 10 ? "Vazao0" : "Vazao") + std::to_string(day) + ";";
    march += day == 2 ? "3,5;" : day == 5 ? "4;" : ";";
    february += day == 10 ? "1,25;" : ";";
  }
  return "Sistema de Informa\xE7\xF5" "es Hidrol\xF3gicas\r\nNome: S\xC3O JO\xC3O\r\n\r\n" + header + "\r\n" +
         march + "\r\n" + february + "\r\n";
}

TEST(SeriesOutline, NamesEachMembersStationAndDaysOrWhyItIsNotRead) {
  test_support::TempDir folder;
  const std::string path = folder.file("download.zip");
  test_support::write_file(
      path, zip_of({{"56425000.zip", zip_of({{"vazoes_C_56425000.csv", hidroweb_member()}})},
                    {"vazoes_C_1.csv", "Data;Vazao\n2000-12-30;1\n2001-01-02;7\n"},
                    {"vazoes_C_ruim.csv", "Data;Vazao\n2001-01-01;1\n2001-13-01;1\n"}}));
  platform::PosixFileSystem files;
  input::zip_archive::OpenZips zips(files);

  const std::vector<input::dated::SeriesOutline> outlines = input::dated::outline_series(
      zips, path, {"56425000.zip:vazoes_C_56425000.csv", "vazoes_C_ruim.csv", "vazoes_C_1.csv"});

  ASSERT_EQ(outlines.size(), 3u);
  EXPECT_EQ(outlines[0].member, "56425000.zip:vazoes_C_56425000.csv");
  EXPECT_EQ(outlines[0].station_code, "56425000");
  EXPECT_EQ(outlines[0].station_name, "SÃO JOÃO");
  EXPECT_EQ(outlines[0].first_day, sys_days(2001y / February / 1));
  EXPECT_EQ(outlines[0].last_day, sys_days(2001y / March / 31));
  EXPECT_EQ(outlines[0].error, "");

  EXPECT_EQ(outlines[1].member, "vazoes_C_ruim.csv");
  EXPECT_EQ(outlines[1].first_day, std::nullopt);
  EXPECT_EQ(outlines[1].last_day, std::nullopt);
  EXPECT_EQ(outlines[1].error,
            "download.zip:vazoes_C_ruim.csv, linha 3: data inválida \"2001-13-01\" (esperava AAAA-MM-DD ou DD/MM/AAAA)");

  EXPECT_EQ(outlines[2].member, "vazoes_C_1.csv");
  EXPECT_EQ(outlines[2].station_code, "");
  EXPECT_EQ(outlines[2].station_name, "");
  EXPECT_EQ(outlines[2].first_day, sys_days(2000y / December / 30));
  EXPECT_EQ(outlines[2].last_day, sys_days(2001y / January / 2));
  EXPECT_EQ(outlines[2].error, "");
}

}  // namespace
