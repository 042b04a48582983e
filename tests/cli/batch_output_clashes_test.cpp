// No output of a batch run replaces an input or another output: a dated
// input named *.TXT keeps its data (its report is NAME.relatorio.TXT), a
// report that would reach its own input through a link refuses that input,
// two options or an option and an input naming one file refuse the run,
// also where the file system ignores the letter case; a zip member's
// outputs are named without ":", and two members whose names coincide so
// are refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "cli/batch_options.h"
#include "cli/batch_run.h"
#include "dated_fixtures.h"
#include "support/batch_fixture.h"
#include "support/case_ignoring_file_system.h"

using namespace cp;

namespace {

using namespace std::chrono_literals;
using std::chrono::sys_days;
using test_support::read_file;
using test_support::write_file;

namespace fs = std::filesystem;

// Two days of December 2000: 4 and 2.
dated_fixtures::KnownSeries two_days() {
  return {2000y / 12, 2000y / 12, {{sys_days(2000y / 12 / 28), 4}, {sys_days(2000y / 12 / 29), 2}}};
}

const std::string hidroweb = dated_fixtures::consisted_hidroweb_of(two_days());

// A GRDC day file and a USGS RDB file of the same two days, written from
// their layouts (docs/grdc.md, docs/usgs_rdb.md).
const std::string grdc =
    "# Title:                 GRDC STATION DATA FILE\n"
    "# GRDC-No.:              3629000\n"
    "# Station:               OBIDOS - PORTO\n"
    "# Unit of measure:                  m\xC2\xB3/s\n"
    "# DATA\n"
    "YYYY-MM-DD;hh:mm; Value\n"
    "2000-12-28;--:--;      4.000\n"
    "2000-12-29;--:--;      2.000\n";
const std::string rdb =
    "# U.S. Geological Survey\n"
    "#    USGS 01646500 POTOMAC RIVER NEAR WASH, DC LITTLE FALLS PUMP STA\n"
    "agency_cd\tsite_no\tdatetime\t148114_00060_00003\t148114_00060_00003_cd\n"
    "5s\t15s\t20d\t14n\t10s\n"
    "USGS\t01646500\t2000-12-28\t100\tA\n"
    "USGS\t01646500\t2000-12-29\t50\tA\n";

// Runs with the current folder at `folder`, put back afterwards.
class InFolder {
 public:
  explicit InFolder(const std::string& folder) : saved_(fs::current_path()) { fs::current_path(folder); }
  ~InFolder() { fs::current_path(saved_); }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  fs::path saved_;
};

class BatchOutputClashes : public BatchFixture {
 protected:
  // The reason the options are refused, or "" when they are taken.
  std::string refusal(platform::FileSystem& seam, const std::vector<std::string>& arguments) {
    const auto parsed = cli::parse_batch_options(seam, arguments);
    const std::string* reason = std::get_if<std::string>(&parsed);
    return reason ? *reason : std::string();
  }

  // The first line of the report at `path`.
  std::string report_input_line(const std::string& path) {
    const std::string report = read_file(path);
    return report.substr(0, report.find('\r'));
  }
};

// A Hidroweb TXT, a GRDC day file or an RDB file saved as .TXT, in the
// current folder or in the folder -o names, keeps its bytes; the report is
// NAME.relatorio.TXT beside it.
TEST_F(BatchOutputClashes, ADatedTxtInputKeepsItsDataAndItsReportTakesAnotherName) {
  struct Case {
    const char* format;
    const char* input;
    const std::string& bytes;
    const char* report;
  };
  const Case cases[] = {
      {"Hidroweb", "VAZOES.TXT", hidroweb, "VAZOES.relatorio.TXT"},
      {"GRDC", "3629000_Q_Day.Cmd.TXT", grdc, "3629000_Q_Day.Cmd.relatorio.TXT"},
      {"RDB", "USGS.TXT", rdb, "USGS.relatorio.TXT"},
      {"Hidroweb in lower case", "vazoes_T_123.txt", hidroweb, "vazoes_T_123.relatorio.TXT"},
  };
  fs::create_directory(temp.file("dados"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    const std::string input = temp.file("dados/") + c.input;
    const std::string report = temp.file("dados/") + c.report;
    write_file(input, c.bytes);

    BatchResult here;
    {
      const InFolder in_dados(temp.file("dados"));
      here = run({c.input});
    }
    EXPECT_EQ(here.status, 0) << here.err;
    EXPECT_EQ(read_file(input), c.bytes);
    EXPECT_EQ(report_input_line(report), "Arquivo de Entrada: " + input);

    fs::remove(report);
    const BatchResult into_folder = run({"-o", temp.file("dados/"), input});
    EXPECT_EQ(into_folder.status, 0) << into_folder.err;
    EXPECT_EQ(read_file(input), c.bytes);
    EXPECT_EQ(report_input_line(report), "Arquivo de Entrada: " + input);
    fs::remove(input);
    fs::remove(report);
  }
}

// Where the proposed report name is a link to the input (symbolic or hard),
// that input is refused with the message and keeps its bytes; the others
// run.
TEST_F(BatchOutputClashes, AReportThatWouldReachItsOwnInputRefusesThatInputOnly) {
  write_file(temp.file("vazoes.csv"), hidroweb);
  fs::create_symlink("vazoes.csv", temp.file("vazoes.TXT"));
  const std::string station = read_file(worked_example_station("POSTO.DSC"));
  fs::create_hard_link(temp.file("POSTO.DSC"), temp.file("POSTO.TXT"));
  worked_example_station("OUTRO.DSC");

  BatchResult result;
  {
    const InFolder in_temp(temp.path());
    result = run({"vazoes.csv", "POSTO.DSC", "OUTRO.DSC"});
  }

  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "vazoes.csv: o relatório vazoes.TXT seria gravado sobre a própria entrada; use -o\n"
            "POSTO.DSC: o relatório POSTO.TXT seria gravado sobre a própria entrada; use -o\n");
  EXPECT_EQ(read_file(temp.file("vazoes.csv")), hidroweb);
  EXPECT_EQ(read_file(temp.file("POSTO.DSC")), station);
  EXPECT_EQ(report_input_line(temp.file("OUTRO.TXT")), "Arquivo de Entrada: " + temp.file("OUTRO.DSC"));

  // Into a folder of -o, the same; a report file of -o is the run's choice.
  const BatchResult folder = run({"-o", temp.path(), temp.file("vazoes.csv")});
  EXPECT_EQ(folder.status, 1);
  EXPECT_EQ(folder.err, temp.file("vazoes.csv") + ": o relatório " + temp.file("vazoes.TXT") +
                            " seria gravado sobre a própria entrada; use -o\n");
  EXPECT_EQ(read_file(temp.file("vazoes.csv")), hidroweb);
}

// Two outputs of one file, or an output that is an input, refuse the run
// before any work, naming both; "-", devices and outputs a station file
// does not write never clash.
TEST_F(BatchOutputClashes, OutputsOfOneFileOrOverAnInputRefuseTheRun) {
  const std::string in = temp.file("in.csv");
  write_file(in, dated_fixtures::date_value_csv_of(two_days()));
  const std::string station = worked_example_station("POSTO.DSC");
  write_file(temp.file("POSTO.TXT"), hidroweb);
  fs::create_directory(temp.file("dados"));
  fs::create_directory(temp.file("sub"));
  fs::create_directory(temp.file("tab"));
  write_file(temp.file("dados/vazoes.csv"), hidroweb);
  fs::create_symlink("in.csv", temp.file("ligado.csv"));
  const std::string x = temp.file("x.csv");

  struct Case {
    std::vector<std::string> arguments;
    std::string reason;
  };
  const Case cases[] = {
      {{"--falhas", x, "--vazoes-minimas", x, in},
       "as opções --falhas e --vazoes-minimas gravariam o mesmo arquivo " + x},
      {{"--csv", x, "--csv-resumo", temp.file("sub/../x.csv"), in},
       "as opções --csv e --csv-resumo gravariam o mesmo arquivo " + temp.file("sub/../x.csv")},
      {{"--csv", temp.file("tab/"), "--curvas-mensais", temp.file("tab/in.csv"), in},
       "as opções --csv e --curvas-mensais gravariam o mesmo arquivo " + temp.file("tab/in.csv")},
      {{"--falhas", in, in}, "a opção --falhas gravaria " + in + " sobre a entrada " + in},
      {{"-o", in, in}, "a opção -o gravaria " + in + " sobre a entrada " + in},
      {{"--minimas-anuais", temp.file("ligado.csv"), in},
       "a opção --minimas-anuais gravaria " + temp.file("ligado.csv") + " sobre a entrada " + in},
      {{"--csv", temp.file("dados/"), temp.file("dados/vazoes.csv")},
       "a opção --csv gravaria " + temp.file("dados/vazoes.csv") + " sobre a entrada " + temp.file("dados/vazoes.csv")},
      {{"--csv-resumo", station, station}, "a opção --csv-resumo gravaria " + station + " sobre a entrada " + station},
      {{"-o", temp.path(), station, temp.file("POSTO.TXT")},
       "a opção -o gravaria " + temp.file("POSTO.TXT") + " sobre a entrada " + temp.file("POSTO.TXT")},
      {{"-o", "-", "--csv", "/dev/null", "--falhas", "/dev/null", in}, ""},
      {{"--falhas", x, "--csv", x, station}, ""},
      {{"--csv", temp.file("X.csv"), "--falhas", x, in}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments[0] + " " + c.arguments[1]);
    EXPECT_EQ(refusal(files, c.arguments), c.reason);
  }
  // Without -o the report goes to the current folder.
  {
    const InFolder in_temp(temp.path());
    EXPECT_EQ(refusal(files, {"POSTO.DSC", "POSTO.TXT"}),
              "o relatório de POSTO.DSC seria gravado sobre a entrada POSTO.TXT; use -o");
  }
  EXPECT_EQ(refusal(files, {station, temp.file("POSTO.TXT")}), "");
  EXPECT_FALSE(fs::exists(x));
  EXPECT_EQ(read_file(temp.file("POSTO.TXT")), hidroweb);
}

// On a file system that ignores case (a FAT stick, a Windows share),
// vazoes_T_123.txt keeps its data, and names alike but for the case are
// one file.
TEST_F(BatchOutputClashes, WhereCaseIsIgnoredNamesAlikeButForCaseAreOneFile) {
  test_support::CaseIgnoringFileSystem case_ignoring(files);
  const std::string input = temp.file("vazoes_T_123.txt");
  write_file(input, hidroweb);

  const auto parsed = cli::parse_batch_options(case_ignoring, {"-o", temp.path(), input});
  ASSERT_TRUE(std::holds_alternative<cli::BatchOptions>(parsed));
  std::ostringstream out, err;
  EXPECT_EQ(cli::run_batch(std::get<cli::BatchOptions>(parsed), out, err, case_ignoring, '.', engine_root.path()), 0)
      << err.str();
  EXPECT_EQ(read_file(input), hidroweb);
  EXPECT_EQ(report_input_line(temp.file("vazoes_T_123.relatorio.TXT")), "Arquivo de Entrada: " + input);

  const std::vector<std::string> arguments = {"--falhas", temp.file("x.csv"), "--vazoes-minimas",
                                              temp.file("X.CSV"), input};
  EXPECT_EQ(refusal(case_ignoring, arguments),
            "as opções --falhas e --vazoes-minimas gravariam o mesmo arquivo " + temp.file("X.CSV"));
  EXPECT_EQ(refusal(files, arguments), "");
  EXPECT_EQ(refusal(case_ignoring, {"--csv", temp.file("VAZOES_t_123.TXT"), input}),
            "a opção --csv gravaria " + temp.file("VAZOES_t_123.TXT") + " sobre a entrada " + input);
}

// A zip of one station names every output after the zip and its member,
// given or not; never with ":".
TEST_F(BatchOutputClashes, AZipMembersOutputsAreNamedWithoutAColon) {
  write_file(temp.file("jacarei.zip"), dated_fixtures::zip_of({{"vazoes_C_58096000.csv", hidroweb}}));
  for (const std::string& input : {temp.file("jacarei.zip"), temp.file("jacarei.zip:vazoes_C_58096000.csv")}) {
    SCOPED_TRACE(input);
    const std::string out = temp.file("saida/");
    fs::create_directory(out);
    const BatchResult result =
        run({"-o", out, "--csv", out, "--falhas", out, "--vazoes-minimas", out, "--curvas-anuais", out, input});
    EXPECT_EQ(result.status, 0) << result.err;
    std::vector<std::string> written;
    for (const auto& entry : fs::directory_iterator(out)) written.push_back(entry.path().filename());
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, (std::vector<std::string>{
                           "jacarei_vazoes_C_58096000.TXT", "jacarei_vazoes_C_58096000.csv",
                           "jacarei_vazoes_C_58096000.curvas-anuais.csv", "jacarei_vazoes_C_58096000.falhas.csv",
                           "jacarei_vazoes_C_58096000.vazoes-minimas.csv"}));
    fs::remove_all(out);
  }
}

// Members whose output names coincide cannot hide one another: a member
// named "vazoes_x.zip:vazoes_1.csv" beside a nested zip vazoes_x.zip of
// vazoes_1.csv, or one file name in two folders of the zip, refuse the run.
TEST_F(BatchOutputClashes, MembersOfOneOutputNameAreRefused) {
  const std::string zip = temp.file("d.zip");
  write_file(zip, dated_fixtures::zip_of({{"vazoes_x.zip:vazoes_1.csv", hidroweb},
                                          {"vazoes_x.zip", dated_fixtures::zip_of({{"vazoes_1.csv", hidroweb}})}}));
  EXPECT_EQ(refusal(files, {"--csv", "tab/", zip}),
            "as entradas " + zip + ":vazoes_x.zip:vazoes_1.csv e " + zip +
                ":vazoes_x.zip:vazoes_1.csv gravariam o mesmo arquivo tab/d_vazoes_x_vazoes_1.csv");

  write_file(zip, dated_fixtures::zip_of({{"vazoes_1.csv", hidroweb}, {"pasta/vazoes_1.csv", hidroweb}}));
  EXPECT_EQ(refusal(files, {"-o", "tab/", zip}), "as entradas " + zip + ":vazoes_1.csv e " + zip +
                                                     ":pasta/vazoes_1.csv gravariam o mesmo arquivo tab/d_vazoes_1.TXT");
  EXPECT_EQ(refusal(files, {"--resumo", zip}), "");
}

}  // namespace
