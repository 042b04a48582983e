/*
 * Checks the frequency report from the name proposed for it to the bytes on disk. The name
 * functions are tested directly, the save command through a window whose dialogs take their
 * answers from queues filled beforehand, and the writer on bare tables. A window test loads a
 * station, shows the frequency table and then saves, in that order, because a save that goes ahead
 * needs the table open. Reports are compared as bytes, with CR LF line ends and one-byte accented
 * letters.
 */
#include "output/report_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "analysis/frequency_table.h"
#include "platform/errors.h"
#include "support/bare_tables.h"
#include "support/station_file.h"
#include "support/window_fixture.h"
#include "support/zip_builder.h"

using namespace cp;

namespace {

namespace fs = std::filesystem;
using test_support::read_file;
using test_support::write_file;

// The accented letters are single bytes, \xE3 and \xFA, as in the report itself; typed directly in
// this UTF-8 source they would be two bytes each and never match.
const std::string header = "  Vaz\xE3o    N\xFAmero de Obs.  Freq. Relativa  Freq. Acumulada\r\n";

TEST(ReportFile, ProposedNames) {
  struct Case {
    const char* input;
    const char* proposal;
  };
  // Only the last extension of the file name is replaced, so A.B.C gives A.B.TXT. The dot in the
  // folder "dados.v1" doesn't count, and an empty path leaves just the extension.
  const Case cases[] = {
      {"/dados/POSTO.DSC", "POSTO.TXT"}, {"/dados/SERIE.DES", "SERIE.TXT"},
      {"/dados/POSTO", "POSTO.TXT"},     {"/dados/A.B.C", "A.B.TXT"},
      {"/dados.v1/POSTO", "POSTO.TXT"},  {"", ".TXT"},
  };
  for (const Case& c : cases) EXPECT_EQ(output::report_file::proposed_name(c.input), c.proposal) << c.input;
}

// An imported series' report never takes its input's name: a *.txt file
// (a Hidroweb TXT, a GRDC day file, an RDB file saved as .TXT) gives
// NAME.relatorio.TXT, in a zip by the member's name.
TEST(ReportFile, ProposedImportNames) {
  struct Case {
    const char* path;
    const char* member;
    const char* proposal;
  };
  // The ending .txt is recognised in any case of its letters. For a zip it is the member's ending
  // that decides: "vazoes.txt.zip" holding a .csv gets no "relatorio". The .zip endings are
  // dropped, also that of a zip inside a zip, and the parts are joined by "_", which also replaces
  // the ":".
  const Case cases[] = {
      {"/dados/VAZOES.TXT", "", "VAZOES.relatorio.TXT"},
      {"/dados/3629000_Q_Day.Cmd.txt", "", "3629000_Q_Day.Cmd.relatorio.TXT"},
      {"/dados/vazoes_T_123.Txt", "", "vazoes_T_123.relatorio.TXT"},
      {"/dados/vazoes_56110005.csv", "", "vazoes_56110005.TXT"},
      {"/dados/USGS", "", "USGS.TXT"},
      {"/dados/jacarei.zip", "vazoes_C_58096000.csv", "jacarei_vazoes_C_58096000.TXT"},
      {"/dados/d.zip", "12345.zip:vazoes_C_12345.TXT", "d_12345_vazoes_C_12345.relatorio.TXT"},
      {"/dados/vazoes.txt.zip", "vazoes_1.csv", "vazoes.txt_vazoes_1.TXT"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(output::report_file::proposed_import_name(c.path, c.member), c.proposal) << c.path << " " << c.member;
}

// Window, dialogs and files for one save. A test queues the answers before it chooses the menu
// item that asks for them.
class SaveCommand : public WindowFixture {
 protected:
  SaveCommand() { application.create_main_window(window); }

  // Writes the flows on the first days of month 1, then queues the file for the open dialog and a
  // Yes for the message box before choosing the open command. The assertion leaves only this
  // helper, so a caller carries on after a failure here.
  void load_station(const std::string& name, std::initializer_list<double> flows) {
    StationRecord record;
    int day = 1;
    for (double flow : flows) record.set_daily(1, day++, flow);
    write_file(fixture(name), record.bytes());
    host.open_answers.push_back(fixture(name));
    host.box_answers.push_back(platform::Button::yes);
    ASSERT_TRUE(choose(window.Abrir1));
  }

  // An empty optional stands for a cancelled dialog. The result tells whether the command ended
  // without an error, so a cancelled save also gives true.
  bool save_as(const std::optional<std::string>& path) {
    host.save_answers.push_back(path);
    return choose(window.Salvar1);
  }

  // The engine's private directory is skipped, as it isn't something a save leaves behind. The
  // names are sorted because a directory is listed in no fixed order.
  std::vector<std::string> files_in_temp() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(temp.path()))
      if (entry.path() != engine.private_directory()) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
};

// No station is loaded, so the path after "Arquivo de Entrada: " is empty and the proposed name is
// just the extension. The six lines are the path, a blank, the header, a blank and the two counts.
TEST_F(SaveCommand, RightAfterStartTheReportHasItsSixLines) {
  ASSERT_TRUE(choose(window.Frequncia1));
  ASSERT_TRUE(save_as(fixture("R.TXT")));

  EXPECT_EQ(host.save_dialogs_shown.at(0).file_name, ".TXT");
  EXPECT_EQ(host.save_dialogs_shown.at(0).filter, "TEXTO (*.TXT)|*.TXT");
  EXPECT_EQ(read_file(fixture("R.TXT")), "Arquivo de Entrada: \r\n\r\n" + header +
                                             "\r\nN\xFAmero de classes: 0\r\n"
                                             "N\xFAmero de dados analisados: 0\r\n");
  EXPECT_EQ(window.report_path(), fixture("R.TXT"));
  EXPECT_EQ(host.cursor(), platform::Cursor::normal);
}

TEST_F(SaveCommand, WideValuesShiftTheirLine) {
  // Two equal flows make one class with count 2 and 100 % in both frequency columns. The value is
  // nine characters long and is printed whole, with the blanks after it kept, so the columns to
  // its right move.
  load_station("POSTO.DSC", {123456.5, 123456.5});
  ASSERT_TRUE(choose(window.Frequncia1));
  ASSERT_TRUE(save_as(fixture("R.TXT")));

  const std::string report = read_file(fixture("R.TXT"));
  EXPECT_EQ(host.save_dialogs_shown.at(0).file_name, "POSTO.TXT");
  EXPECT_NE(report.find("\r\n123456.50" + std::string(7, ' ') + "  2" + std::string(12, ' ') +
                        "100.0000" + std::string(8, ' ') + "100.0000\r\n"),
            std::string::npos)
      << report;
}

TEST_F(SaveCommand, CancelWritesNothing) {
  load_station("POSTO.DSC", {4});
  ASSERT_TRUE(choose(window.Frequncia1));
  // Counted after the load and the table, so that only changes made by the save itself would show.
  const std::size_t cursor_changes = host.cursor_changes.size();
  ASSERT_TRUE(save_as(std::nullopt));
  EXPECT_EQ(window.report_path(), "");
  EXPECT_EQ(window.salvar.file_name, "POSTO.TXT");
  EXPECT_EQ(files_in_temp(), std::vector<std::string>{"POSTO.DSC"});
  EXPECT_EQ(host.cursor_changes.size(), cursor_changes);
}

TEST_F(SaveCommand, AnExistingFileIsReplaced) {
  load_station("POSTO.DSC", {4});
  ASSERT_TRUE(choose(window.Frequncia1));
  // Much longer than the new report, so any old bytes kept after its end would show up in the
  // search for "xxxx".
  write_file(fixture("R.TXT"), std::string(10000, 'x'));
  ASSERT_TRUE(save_as(fixture("R.TXT")));
  EXPECT_EQ(read_file(fixture("R.TXT")).substr(0, 20), "Arquivo de Entrada: ");
  EXPECT_EQ(read_file(fixture("R.TXT")).find("xxxx"), std::string::npos);
}

// Whatever the cause, a failed save gives exactly one error, keeps the earlier report byte for
// byte, leaves no extra file in the folder, and puts the cursor and the table's controls back to
// normal.
TEST_F(SaveCommand, FailedSavesLeaveNoPartialReportAndTheOldOneUntouched) {
  struct Case {
    const char* name;
    std::function<void()> fault;
    std::string report;
    std::string message;
  };
  load_station("POSTO.DSC", {4, 5});
  const std::string old_report = "relatório anterior";
  // The first case loads the station again, which closes the frequency table shown just before.
  // The second makes the writes themselves fail, and the third asks for a folder that doesn't
  // exist.
  const Case cases[] = {
      {"frequency table closed", [&] { load_station("POSTO.DSC", {4, 5}); }, fixture("R.TXT"),
       "Cannot perform this operation on a closed dataset."},
      {"disk full", [&] { files.fail_writes_after(50, platform::io_code::disk_full); }, fixture("R.TXT"),
       "Disk full."},
      {"missing folder", [] {}, fixture("nada/R.TXT"), "Invalid filename."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Shown again in each round, since the first case leaves the table closed and the later ones
    // must fail for their own reason.
    ASSERT_TRUE(choose(window.Frequncia1));
    write_file(fixture("R.TXT"), old_report);
    host.errors.clear();
    // Runs last, once the table is open, the old report in place and the earlier errors cleared.
    c.fault();

    EXPECT_FALSE(save_as(c.report));

    // Lifts the write limit before the checks, so that it doesn't reach into the next case.
    files.fail_writes_after(UINT64_MAX, 0);
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_EQ(host.errors[0].text, c.message);
    EXPECT_EQ(read_file(fixture("R.TXT")), old_report);
    EXPECT_EQ(files_in_temp(), (std::vector<std::string>{"POSTO.DSC", "R.TXT"}));
    EXPECT_EQ(host.cursor(), platform::Cursor::normal);
    EXPECT_EQ(window.resultado.controls_disabled_count(), 0);
  }
}

TEST_F(SaveCommand, AfterAnOpenThatDidNotLoadTheReportNamesTheNewFile) {
  load_station("POSTO.DSC", {4});
  ASSERT_TRUE(choose(window.Frequncia1));
  // NADA.DES is never written, yet the command ends without an error. The window takes the new
  // name while the table still holds the 4.00 of POSTO.DSC, and the report shows both.
  host.open_answers.push_back(fixture("NADA.DES"));
  ASSERT_TRUE(choose(window.Abrir1));

  ASSERT_TRUE(save_as(fixture("R.TXT")));

  EXPECT_EQ(host.save_dialogs_shown.at(0).file_name, "NADA.TXT");
  const std::string report = read_file(fixture("R.TXT"));
  EXPECT_EQ(report.substr(0, report.find('\r')), "Arquivo de Entrada: " + fixture("NADA.DES"));
  EXPECT_NE(report.find("    4.00"), std::string::npos);
}

// After "&Importar..." the proposal never names the input itself: a
// series read from VAZOES.TXT proposes VAZOES.relatorio.TXT; a zip of one
// station is named by the zip and its member, without ":". "A&brir"
// proposes as before.
TEST_F(SaveCommand, AnImportedSeriesProposesANameOfItsOwn) {
  const std::string series = "data;vazao\n2001-01-01;1,5\n2001-01-02;2\n";
  write_file(fixture("VAZOES.TXT"), series);
  write_file(fixture("jacarei.zip"), test_support::zip_of({{"vazoes_C_58096000.csv", series}}));
  // Each save is cancelled, as only the proposed name matters here.
  for (const char* input : {"VAZOES.TXT", "jacarei.zip"}) {
    host.open_answers.push_back(fixture(input));
    host.import_answers.push_back(analysis::ImportChoices{});
    ASSERT_TRUE(choose(window.Importar1));
    ASSERT_TRUE(choose(window.Frequncia1));
    ASSERT_TRUE(save_as(std::nullopt));
  }
  // The frequency table isn't shown again after this load; the save is cancelled, so the closed
  // table causes no error.
  load_station("POSTO.DSC", {4});
  ASSERT_TRUE(save_as(std::nullopt));

  ASSERT_EQ(host.save_dialogs_shown.size(), 3u);
  EXPECT_EQ(host.save_dialogs_shown[0].file_name, "VAZOES.relatorio.TXT");
  EXPECT_EQ(host.save_dialogs_shown[1].file_name, "jacarei_vazoes_C_58096000.TXT");
  EXPECT_EQ(host.save_dialogs_shown[2].file_name, "POSTO.TXT");
  // The input's bytes are the same after the import and the cancelled saves.
  EXPECT_EQ(read_file(fixture("VAZOES.TXT")), series);
}

TEST_F(SaveCommand, TheInputPathIsWrittenInTheReportsEncoding) {
  // The name is UTF-8 on disk. In the report "ã" goes from two bytes to the single \xE3, and the
  // euro sign, which Latin-1 doesn't have, becomes "?".
  load_station("Regi\xC3\xA3o \xE2\x82\xAC.DSC", {4});
  ASSERT_TRUE(choose(window.Frequncia1));

  ASSERT_TRUE(save_as(fixture("R.TXT")));

  const std::string report = read_file(fixture("R.TXT"));
  EXPECT_EQ(report.substr(0, report.find('\r')), "Arquivo de Entrada: " + fixture("Regi\xE3o ?.DSC"));
}

// The report on its own: the tables and two paths, no window.
class ReportOfTables : public BareTables {};

TEST_F(ReportOfTables, WritesTheInputPathTheClassesAndTheirCounts) {
  // Three values in two classes, so that the two counts at the report's end differ and can't be
  // swapped unnoticed.
  for (double value : {6.0, 6.0, 1.0}) observations.append_record({value});
  analysis::build_frequency_table(observations, frequency_table);

  // The input path is only text for the first line; no such file exists in this test.
  output::report_file::write_report(files, temp.file("R.TXT"), "C:\\DADOS\\POSTO.DSC", frequency_table, observations);

  const std::string report = read_file(temp.file("R.TXT"));
  EXPECT_EQ(report.substr(0, report.find("\r\n\r\n") + 4), "Arquivo de Entrada: C:\\DADOS\\POSTO.DSC\r\n\r\n");
  const std::string tail = "\r\nN\xFAmero de classes: 2\r\nN\xFAmero de dados analisados: 3\r\n";
  // Without this a shorter report would make the unsigned subtraction below wrap round, and substr
  // would throw.
  ASSERT_GE(report.size(), tail.size());
  EXPECT_EQ(report.substr(report.size() - tail.size()), tail);
  // Three lines up to the header, one for each of the two classes, then a blank and the two
  // counts: eight in all.
  EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 3 + 2 + 3);
}

}  // namespace
