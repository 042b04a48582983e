// The workbook of --planilha-xlsx read back by openpyxl (Debian's
// python3-openpyxl, a reader independent of ours, run by
// check_workbook.py): each sheet holds, cell by cell, the CSV output of the
// same name written by the same run, every cell a number, a date or a text
// as its column says; an input without dates has only the sheets that need
// none; a folder takes one workbook per input; a workbook that cannot be
// written says why and leaves nothing behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

#include "cli/batch_options.h"
#include "dated_fixtures.h"
#include "platform/errors.h"
#include "support/batch_fixture.h"
#include "support/child_process.h"
#include "support/faulty_file_system.h"

using namespace cp;

namespace {

using dated_fixtures::KnownSeries;
using std::chrono::sys_days;
using test_support::read_file;
using test_support::write_file;

// The interpreter Debian's python3-openpyxl is installed for.
constexpr const char* python = "/usr/bin/python3";

// Twelve years of daily flows from 1990, each year's dry season lower than
// the last but one, with the whole of June 1995 missing (that year above
// --max-falhas 5, left out of the minima) and a few days of 1998 missing.
KnownSeries twelve_years() {
  const std::chrono::year first{1990}, last{2001};
  KnownSeries series{first / 1, last / 12, {}};
  int index = 0;
  for (sys_days day = sys_days(first / 1 / 1); day <= sys_days(last / 12 / 31); day += std::chrono::days(1), ++index) {
    const std::chrono::year_month_day date(day);
    const unsigned month = static_cast<unsigned>(date.month());
    const int year = static_cast<int>(date.year()) - 1990;
    if (year == 5 && month == 6) continue;
    if (year == 8 && month == 3 && static_cast<unsigned>(date.day()) <= 4) continue;
    const double dry = month >= 7 && month <= 9 ? 2.5 + 0.25 * (year % 7) + 0.125 * (index % 5) : 0;
    series.flows[day] = dry > 0 ? dry : 40 + (index % 17) * 1.75 + (month % 4) * 10.5;
  }
  return series;
}

// The sheets of a dated input's workbook, each with the CSV option that
// writes its table.
const std::pair<const char*, const char*> dated_sheets[] = {
    {"resumo", "--csv-resumo"},           {"curva", "--csv"},
    {"falhas", "--falhas"},               {"minimas", "--minimas-anuais"},
    {"vazoes_minimas", "--vazoes-minimas"}, {"curvas_mensais", "--curvas-mensais"},
    {"curvas_anuais", "--curvas-anuais"},
};

class BatchWorkbook : public BatchFixture {
 protected:
  // The arguments that write the workbook `workbook` and, beside it, each
  // of the first `sheets` of dated_sheets as its CSV file for scripts.
  std::vector<std::string> with_csv_files(const std::string& workbook, std::size_t sheets) {
    std::vector<std::string> arguments = {"--planilha-xlsx", workbook};
    for (std::size_t i = 0; i < sheets; ++i) {
      arguments.push_back(dated_sheets[i].second);
      arguments.push_back(csv_of(dated_sheets[i].first));
    }
    return arguments;
  }

  std::string csv_of(const std::string& sheet) const { return temp.file(sheet + ".csv"); }

  // check_workbook.py's verdict on `workbook` against the CSV files of its
  // first `sheets` sheets.
  test_support::ChildOutcome check(const std::string& workbook, std::size_t sheets) {
    std::vector<std::string> arguments = {python, CP_CHECK_WORKBOOK_SCRIPT, workbook};
    for (std::size_t i = 0; i < sheets; ++i)
      arguments.push_back(std::string(dated_sheets[i].first) + "=" + csv_of(dated_sheets[i].first));
    return test_support::run_child(arguments, {});
  }

  void expect_checked(const std::string& workbook, std::size_t sheets) {
    const test_support::ChildOutcome checked = check(workbook, sheets);
    ASSERT_TRUE(checked.started) << checked.err;
    ASSERT_EQ(checked.err.find("No module named 'openpyxl'"), std::string::npos)
        << "python3-openpyxl is missing: scripts/setup.sh installs it";
    EXPECT_EQ(checked.exit_status, 0) << checked.out << checked.err;
    EXPECT_EQ(checked.out.rfind("ok: ", 0), 0u) << checked.out;
  }

  // The dated fixture as a Hidroweb file of a station whose code starts
  // with zeros, which must stay a text.
  std::string hidroweb_input() {
    const std::string path = temp.file("vazoes_00123456.csv");
    write_file(path, dated_fixtures::hidroweb_of({{2, twelve_years()}}, "00123456"));
    return path;
  }
};

TEST_F(BatchWorkbook, EveryCellOfADatedInputsSheetsIsItsCsvField) {
  const std::string workbook = temp.file("estacao.xlsx");
  std::vector<std::string> arguments = with_csv_files(workbook, std::size(dated_sheets));
  for (const char* option : {"--q7-10", "--max-falhas", "5", "--metodo", "weibull", "--quantis", "7,5;50;95"})
    arguments.push_back(option);
  arguments.push_back(hidroweb_input());
  const BatchResult result = run(arguments);
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  // The fixture reaches every kind of cell: Q(D,T) by each method, a year
  // left out with its reason, the gap report's dates.
  EXPECT_NE(read_file(csv_of("minimas")).find("1995;;;;"), std::string::npos);
  EXPECT_NE(read_file(csv_of("resumo")).find(";00123456;1990-01-01;"), std::string::npos);
  expect_checked(workbook, std::size(dated_sheets));
}

TEST_F(BatchWorkbook, AnInputWithoutDatesHasTheSummaryAndTheCurve) {
  const std::string workbook = temp.file("posto.xlsx");
  std::vector<std::string> arguments = with_csv_files(workbook, 2);
  arguments.push_back(worked_example_station());
  const BatchResult result = run(arguments);
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  expect_checked(workbook, 2);
}

// The checker is no rubber stamp: a workbook against another run's CSV
// files (other days counted) is refused.
TEST_F(BatchWorkbook, TheCheckerRefusesAWorkbookOfOtherFigures) {
  const std::string input = hidroweb_input();
  const std::string workbook = temp.file("estacao.xlsx");
  std::vector<std::string> arguments = with_csv_files(workbook, std::size(dated_sheets));
  arguments.push_back(input);
  ASSERT_EQ(run(arguments).status, 0);
  arguments = with_csv_files(temp.file("outra.xlsx"), std::size(dated_sheets));
  for (const std::string& option : {std::string("--inicio"), std::string("1991-01-01"), input})
    arguments.push_back(option);
  ASSERT_EQ(run(arguments).status, 0);
  const test_support::ChildOutcome checked = check(workbook, std::size(dated_sheets));
  ASSERT_TRUE(checked.started) << checked.err;
  EXPECT_EQ(checked.exit_status, 1) << checked.out << checked.err;
}

TEST_F(BatchWorkbook, AFolderTakesOneWorkbookPerInput) {
  std::filesystem::create_directory(temp.file("planilhas"));
  const BatchResult result = run({"--planilha-xlsx", temp.file("planilhas/"), hidroweb_input(), worked_example_station()});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_TRUE(std::filesystem::is_regular_file(temp.file("planilhas/vazoes_00123456.xlsx")));
  EXPECT_TRUE(std::filesystem::is_regular_file(temp.file("planilhas/POSTO.xlsx")));

  const auto refused = cli::parse_batch_options(files, {"--planilha-xlsx", temp.file("uma.xlsx"), "a.csv", "b.csv"});
  ASSERT_TRUE(std::holds_alternative<std::string>(refused));
  EXPECT_EQ(std::get<std::string>(refused), "com várias entradas, --planilha-xlsx deve ser uma pasta (terminada em \"/\")");
  const auto clash = cli::parse_batch_options(files, {"--planilha-xlsx", "x.xlsx", "--csv", "x.xlsx", "a.csv"});
  ASSERT_TRUE(std::holds_alternative<std::string>(clash));
  EXPECT_EQ(std::get<std::string>(clash), "as opções --csv e --planilha-xlsx gravariam o mesmo arquivo x.xlsx");
}

// A full disk under the workbook (the one file this run writes through
// the file system): the input fails with the reason, the
// workbook there before is unchanged, and neither a temporary file beside
// it nor the scratch folder is left.
TEST_F(BatchWorkbook, AWorkbookThatCannotBeWrittenLeavesNothingBehind) {
  const std::string input = worked_example_station();
  std::filesystem::create_directory(temp.file("saida"));
  const std::string workbook = temp.file("saida/posto.xlsx");
  write_file(workbook, "antes");
  test_support::FaultyFileSystem faulty(files);
  faulty.fail_writes_after(100, platform::io_code::disk_full);
  const auto parsed = cli::parse_batch_options(faulty, {"--planilha-xlsx", workbook, input});
  ASSERT_TRUE(std::holds_alternative<cli::BatchOptions>(parsed));
  std::ostringstream out, err;
  const int status = cli::run_batch(std::get<cli::BatchOptions>(parsed), out, err, faulty, '.', engine_root.path());
  EXPECT_EQ(status, 1);
  EXPECT_EQ(err.str(), input + ": Não foi possível gravar a planilha " + workbook + ": Disk full.\n");
  EXPECT_EQ(read_file(workbook), "antes");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.file("saida")), {}), 1);
  EXPECT_TRUE(std::filesystem::is_empty(engine_root.path()));
}

}  // namespace
