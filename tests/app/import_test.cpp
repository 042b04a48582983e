// "&Importar...": a daily-flow file chosen, its choices shown with the
// period it covers, and the flows counted loaded as any series is.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "support/temp_dir.h"
#include "support/window_fixture.h"

using namespace cp;

namespace {

using std::chrono::sys_days;
using namespace std::chrono_literals;

// The window is created in the constructor, so each test begins with open, empty work tables and
// no import.
class Import : public WindowFixture {
 protected:
  Import() { application.create_main_window(window); }

  // The observations loaded, smallest first.
  std::vector<double> loaded() {
    // A loaded table may be read through an index that sets its row order. Sorting the copy lets a
    // test compare values without depending on that order.
    std::vector<double> values;
    for (std::int64_t row = 0; row < window.Frequencia.record_count(); ++row)
      values.push_back(window.Frequencia.float_at(row, 0));
    std::sort(values.begin(), values.end());
    return values;
  }

  // Imports `bytes` written as `name`, confirming `choices`.
  bool import(const std::string& name, std::string_view bytes, const analysis::ImportChoices& choices = {}) {
    // The file and both answers must be in place before the command is chosen, since the dialogs
    // take their answers while it runs. The result is that of the command: false when it ended in
    // an error, but true when a dialog was cancelled.
    test_support::write_file(fixture(name), bytes);
    host.open_answers.push_back(fixture(name));
    host.import_answers.push_back(choices);
    return choose(window.Importar1);
  }
};

// Ten days of 2001, one missing (the 4th) and one absent (the 8th).
constexpr std::string_view ten_days =
    "data;vazao\n"
    "2001-01-01;1,5\n2001-01-02;2\n2001-01-03;3\n2001-01-04;\n2001-01-05;5\n"
    "2001-01-06;6\n2001-01-07;7\n2001-01-09;9\n2001-01-10;10\n";

TEST_F(Import, LoadsTheFlowsCountedAndSaysTheFileAndPeriodCovered) {
  analysis::ImportChoices choices;
  // From the 3rd to the 9th there are seven days. The 4th has an empty value and the 8th has no
  // line, which leaves the five flows 3, 5, 6, 7 and 9.
  choices.counting.first = sys_days(2001y / 1 / 3);
  choices.counting.last = sys_days(2001y / 1 / 9);
  ASSERT_TRUE(import("serie.csv", ten_days, choices));

  EXPECT_EQ(loaded(), (std::vector<double>{3, 5, 6, 7, 9}));
  EXPECT_EQ(window.Importar.filter, app::design::import_filter);
  ASSERT_EQ(host.import_previews_shown.size(), 1u);
  const app::ImportPreview& preview = host.import_previews_shown[0];
  EXPECT_EQ(preview.file_name, "serie.csv");
  // The preview gives the days the file covers, the 1st to the 10th, and not the shorter period
  // chosen.
  EXPECT_EQ(preview.first_day, sys_days(2001y / 1 / 1));
  EXPECT_EQ(preview.last_day, sys_days(2001y / 1 / 10));
  EXPECT_EQ(host.caption(), "Cálculo da Curva de Permanência Diária - Arquivo serie.csv");
  EXPECT_EQ(window.input_path(), fixture("serie.csv"));
  EXPECT_EQ(window.fonte.data_set(), &window.Frequencia);
  EXPECT_EQ(host.cursor(), platform::Cursor::normal);
  ASSERT_TRUE(window.import_facts());
  EXPECT_EQ(window.import_facts()->counted_first, sys_days(2001y / 1 / 3));
  EXPECT_EQ(window.import_facts()->counted_last, sys_days(2001y / 1 / 9));
  EXPECT_EQ(window.import_facts()->present, 5);
  ASSERT_TRUE(window.imported_series());
  // The series keeps one slot per day of the file, whatever the choices: nine lines were read, and
  // the absent 8th still takes a place, which makes ten.
  EXPECT_EQ(window.imported_series()->flows.size(), 10u);
  EXPECT_EQ(window.imported_choices().first, choices.counting.first);
  EXPECT_FALSE(window.missing_slots());
}

TEST_F(Import, FrequenciaAndSalvarWorkOnTheImportAndTheReportNamesTheFile) {
  ASSERT_TRUE(import("serie.csv", ten_days));
  ASSERT_TRUE(choose(window.Frequncia1));
  // Default choices count the whole file. Its eight flows are all different, so each makes a class
  // of its own and the table has eight rows.
  EXPECT_EQ(window.resultado.record_count(), 8);
  host.save_answers.push_back(fixture("relatorio.txt"));
  ASSERT_TRUE(choose(window.Salvar1));

  // Binary mode keeps the line ending as written. getline drops only the "\n", so the "\r" left at
  // the end shows that the report's lines end in CR LF.
  std::ifstream report(fixture("relatorio.txt"), std::ios::binary);
  std::string first_line;
  std::getline(report, first_line);
  EXPECT_EQ(first_line, "Arquivo de Entrada: " + fixture("serie.csv") + "\r");
}

TEST_F(Import, GraficoShowsTheCurveWithTheImportsUnit) {
  ASSERT_TRUE(import("serie.csv", ten_days));
  ASSERT_TRUE(choose(window.Frequncia1));
  ASSERT_TRUE(choose(window.Grafico1));
  ASSERT_EQ(host.curves.size(), 1u);
  EXPECT_EQ(host.curves[0].curve.unit, "m³/s");
  // Ten days less the empty 4th and the absent 8th.
  EXPECT_EQ(host.curves[0].curve.summary.observations, 8);
}

TEST_F(Import, CancellingADialogOrABadFileLoadsNothingAndKeepsTheLoadBefore) {
  // A good import comes first, so that there is a load for the three attempts below to leave
  // untouched.
  ASSERT_TRUE(import("serie.csv", ten_days));
  const std::vector<double> before = loaded();

  // An empty answer cancels the file dialog. No choices are queued here, because the command ends
  // before it would ask for them.
  host.open_answers.push_back(std::nullopt);
  EXPECT_TRUE(choose(window.Importar1));
  test_support::write_file(fixture("outra.csv"), ten_days);
  host.open_answers.push_back(fixture("outra.csv"));
  // This time a file is chosen and the choices are cancelled. outra.csv is a valid file, so only
  // the cancelling can keep it from being loaded.
  host.import_answers.push_back(std::nullopt);
  EXPECT_TRUE(choose(window.Importar1));
  EXPECT_FALSE(import("ruim.csv", "data;vazao\n2001-01-01;1\n2001-13-01;2\n"));

  // Only the file with month 13 reports an error. The two cancelled commands are silent and count
  // as having succeeded.
  ASSERT_EQ(host.errors.size(), 1u);
  EXPECT_EQ(host.errors[0].text,
            "ruim.csv, linha 3: data inválida \"2001-13-01\" (esperava AAAA-MM-DD ou DD/MM/AAAA).");
  EXPECT_EQ(loaded(), before);
  EXPECT_EQ(window.input_path(), fixture("serie.csv"));
  EXPECT_EQ(host.cursor(), platform::Cursor::normal);
  EXPECT_TRUE(window.import_facts());
}

TEST_F(Import, ALegacyLoadAfterAnImportForgetsTheImport) {
  ASSERT_TRUE(import("serie.csv", ten_days));
  std::string line = "01 01 01";
  // Each value takes six characters, five spaces and one digit. The remainder keeps 10 and 11 to a
  // single digit, as 0 and 1, so the columns stay aligned.
  for (int value = 1; value <= 11; ++value) line += "     " + std::to_string(value % 10);
  test_support::write_file(fixture("SERIE.DES"), "cabecalho\r\n" + line + "\r\n");
  host.open_answers.push_back(fixture("SERIE.DES"));
  ASSERT_TRUE(choose(window.Abrir1));
  // The facts and the series of an import must go when a station file replaces its flows, or they
  // would describe data no longer in the table.
  EXPECT_FALSE(window.import_facts());
  EXPECT_FALSE(window.imported_series());
}

}  // namespace
