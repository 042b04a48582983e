// --vazao-de-base: a Hidroweb file's base flow of every day, in its file or
// in a folder with each input's name; a station file has none and says so;
// with several inputs the value must be a folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "dated_fixtures.h"
#include "support/batch_fixture.h"

using namespace cp;

namespace {

using namespace std::chrono_literals;
using dated_fixtures::KnownSeries;
using std::chrono::sys_days;
using test_support::read_file;
using test_support::write_file;

// January 2001 at 9 a day but 2 on the 6th, 4 from the 7th to the 10th and
// 3 on the 16th. Blocks of 5 days: minima 9, 2, 9, 3, 9, 9 (the 31st is no
// whole block); turning points 2 (6th) and 3 (16th), worked by hand: the
// base flow rises 0.1 a day between them.
KnownSeries january() {
  KnownSeries series{2001y / 1, 2001y / 1, {}};
  for (unsigned day = 1; day <= 31; ++day) series.flows[sys_days(2001y / 1 / std::chrono::day(day))] = 9;
  series.flows[sys_days(2001y / 1 / 6)] = 2;
  for (unsigned day = 7; day <= 10; ++day) series.flows[sys_days(2001y / 1 / std::chrono::day(day))] = 4;
  series.flows[sys_days(2001y / 1 / 16)] = 3;
  return series;
}

const std::string expected_january =
    "data;vazao;vazao_de_base\n"
    "2001-01-01;9;\n2001-01-02;9;\n2001-01-03;9;\n2001-01-04;9;\n2001-01-05;9;\n"
    "2001-01-06;2;2\n2001-01-07;4;2.1\n2001-01-08;4;2.2\n2001-01-09;4;2.3\n2001-01-10;4;2.4\n"
    "2001-01-11;9;2.5\n2001-01-12;9;2.6\n2001-01-13;9;2.7\n2001-01-14;9;2.8\n2001-01-15;9;2.9\n"
    "2001-01-16;3;3\n2001-01-17;9;\n2001-01-18;9;\n2001-01-19;9;\n2001-01-20;9;\n"
    "2001-01-21;9;\n2001-01-22;9;\n2001-01-23;9;\n2001-01-24;9;\n2001-01-25;9;\n"
    "2001-01-26;9;\n2001-01-27;9;\n2001-01-28;9;\n2001-01-29;9;\n2001-01-30;9;\n2001-01-31;9;\n";

class BatchBaseFlow : public BatchFixture {};

TEST_F(BatchBaseFlow, EveryDayOfAHidrowebFile) {
  write_file(temp.file("vazoes_56110005.csv"), dated_fixtures::consisted_hidroweb_of(january()));
  const BatchResult result = run({"--vazao-de-base", temp.file("base.csv"), temp.file("vazoes_56110005.csv")});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(read_file(temp.file("base.csv")), expected_january);
}

TEST_F(BatchBaseFlow, AFolderTakesEachDatedInputsFileAndAStationFileSaysItHasNone) {
  write_file(temp.file("vazoes_56110005.csv"), dated_fixtures::consisted_hidroweb_of(january()));
  const std::string station = worked_example_station();
  std::filesystem::create_directory(temp.file("saida"));
  const BatchResult result =
      run({"--vazao-de-base", temp.file("saida/"), "--csv", temp.file("saida/"), temp.file("vazoes_56110005.csv"), station});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err,
            station + ": --vazao-de-base só para arquivos datados (os arquivos .DSC e .DES não têm datas).\n");
  EXPECT_EQ(read_file(temp.file("saida/vazoes_56110005.vazao-de-base.csv")), expected_january);
  EXPECT_FALSE(std::filesystem::exists(temp.file("saida/POSTO.vazao-de-base.csv")));
}

TEST_F(BatchBaseFlow, SeveralInputsNeedAFolder) {
  const auto parsed =
      cli::parse_batch_options(files, {"--vazao-de-base", temp.file("base.csv"), "a.csv", "b.csv"});
  ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
  EXPECT_EQ(std::get<std::string>(parsed), "com várias entradas, --vazao-de-base deve ser uma pasta (terminada em \"/\")");
}

}  // namespace
