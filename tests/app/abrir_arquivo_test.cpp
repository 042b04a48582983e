// A file named on the window's command line, loaded as the menu's command
// for it loads it once its dialog has named the file: a station file or a
// text series by its extension as "A&brir" does, a file of a dated format
// by its content as "&Importar..." does, anything else as "A&brir" does,
// which says why it cannot read it.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "input/open_input.h"
#include "support/station_file.h"
#include "support/temp_dir.h"
#include "support/window_fixture.h"
#include "support/zip_builder.h"

using namespace cp;

namespace {

using platform::Button;
using platform::MessageKind;

// A station file of one record: the daily flows 12.5 and 40, the monthly
// value 7 of March.
std::string station_file() {
  StationRecord record;
  record.set_daily(1, 1, 12.5).set_daily(2, 3, 40).set_monthly(3, 7);
  return record.bytes();
}

// A text series of one line: the values 8, 0 and 2 of 1 January 1901 on.
std::string text_series() {
  std::string line = "010101     8     0     2";
  line += std::string(72 - line.size(), ' ');
  return "CABECALHO\r\n" + line + "\r\n";
}

// Three days of a CSV of dates and flows.
constexpr std::string_view three_days = "data;vazao\n2001-01-01;1,5\n2001-01-02;2\n2001-01-03;3\n";

// The observations `window` loaded, smallest first.
std::vector<double> observations(app::TPrincipal& window) {
  std::vector<double> values;
  for (std::int64_t row = 0; row < window.Frequencia.record_count(); ++row)
    values.push_back(window.Frequencia.float_at(row, 0));
  std::sort(values.begin(), values.end());
  return values;
}

class AbrirArquivo : public WindowFixture {
 protected:
  AbrirArquivo() { application.create_main_window(window); }

  // Abrir_Arquivo on `name` under the default exception handler, as the
  // window runs it; `bytes`, when given, are written there first.
  bool open(const std::string& name, std::optional<std::string_view> bytes) {
    if (bytes) test_support::write_file(fixture(name), *bytes);
    return application.run([&] { window.Abrir_Arquivo(fixture(name)); });
  }

};

TEST(AbrirArquivoKinds, EachKindOfFileGoesWhereItsMenuCommandTakesIt) {
  const std::string missing_tail = std::string("\r") + input::open_input::missing_file_tail;
  struct Case {
    std::string name;
    std::optional<std::string> bytes;  // nullopt: no such file
    std::optional<Button> answer;      // to the daily/monthly question
    std::vector<std::string> boxes;    // every box's text; "@" stands for the path
    bool imported;                     // the import's dialog was shown
    std::vector<double> values;
    std::string member = {};  // the zip's member imported
  };
  const Case cases[] = {
      {"POSTO.DSC", station_file(), Button::yes, {input::open_input::daily_question}, false, {12.5, 40}},
      {"POSTO.DSC", station_file(), Button::no, {input::open_input::daily_question}, false, {7}},
      {"POSTO.DSC", station_file(), Button::cancel, {input::open_input::daily_question}, false, {}},
      {"posto.dsc", station_file(), Button::yes, {input::open_input::daily_question}, false, {12.5, 40}},
      {"SERIE.DES", text_series(), std::nullopt, {}, false, {0, 2, 8}},
      {"serie.csv", std::string(three_days), std::nullopt, {}, true, {1.5, 2, 3}},
      // A dated file is known by its content, whatever its extension.
      {"vazoes.TXT", std::string(three_days), std::nullopt, {}, true, {1.5, 2, 3}},
      {"download.zip",
       test_support::zip_of({{"vazoes_C_1.csv", std::string(three_days)}}),
       std::nullopt,
       {},
       true,
       {1.5, 2, 3},
       "vazoes_C_1.csv"},
      {"SERIE.TXT", std::string("1.5\r\n"), std::nullopt, {input::open_input::not_implemented}, false, {}},
      {"notas.xyz",
       std::string("nada\n"),
       std::nullopt,
       {"Arquivo @\r" + std::string(input::open_input::unknown_type_tail)},
       false,
       {}},
      {"FALTA.csv", std::nullopt, std::nullopt, {"Arquivo @" + missing_tail}, false, {}},
      {"FALTA.DSC", std::nullopt, std::nullopt, {"Arquivo @" + missing_tail}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + (c.answer ? " answered " + std::to_string(static_cast<int>(*c.answer)) : ""));
    test_support::TempDir folder;
    const std::string path = folder.file(c.name);
    if (c.bytes) test_support::write_file(path, *c.bytes);
    platform::PosixFileSystem files;
    platform::Engine engine(files, '.', folder.path());
    ScriptedHost host;
    app::Application application(host);
    app::TPrincipal window(host, engine);
    application.create_main_window(window);
    if (c.answer) host.box_answers.push_back(*c.answer);
    host.import_answers.push_back(analysis::ImportChoices());

    EXPECT_TRUE(application.run([&] { window.Abrir_Arquivo(path); }));

    std::vector<std::string> expected_boxes;
    for (std::string text : c.boxes) {
      if (const std::size_t at = text.find('@'); at != std::string::npos) text.replace(at, 1, path);
      expected_boxes.push_back(text);
    }
    std::vector<std::string> boxes;
    for (const ShownBox& box : host.boxes) boxes.push_back(box.text);
    EXPECT_EQ(boxes, expected_boxes);
    EXPECT_TRUE(host.errors.empty());
    EXPECT_EQ(host.import_previews_shown.size(), c.imported ? 1u : 0u);
    EXPECT_TRUE(host.open_dialogs_shown.empty());
    EXPECT_EQ(observations(window), c.values);
    EXPECT_EQ(c.imported ? window.Importar.file_name : window.Abrir.file_name, path);
    EXPECT_EQ(window.input_path(), c.member.empty() ? path : path + ":" + c.member);
  }
}

TEST_F(AbrirArquivo, TheNextDialogOpensWithTheFileNamed) {
  ASSERT_TRUE(open("serie.csv", three_days));
  EXPECT_EQ(window.Abrir.file_name, "");

  host.open_answers.push_back(std::nullopt);
  ASSERT_TRUE(choose(window.Importar1));

  ASSERT_EQ(host.open_dialogs_shown.size(), 1u);
  EXPECT_EQ(host.open_dialogs_shown[0].file_name, fixture("serie.csv"));
}

TEST_F(AbrirArquivo, AFileThatCannotBeReadToKnowItGivesItsErrorAndLoadsNothing) {
  test_support::write_file(fixture("serie.csv"), three_days);
  files.faults_only_for(fixture("serie.csv"));
  files.fail_reads_after(0, 23);

  EXPECT_FALSE(open("serie.csv", std::nullopt));

  ASSERT_EQ(host.errors.size(), 1u);
  EXPECT_EQ(host.errors[0].text, "I/O error 23.");
  EXPECT_TRUE(host.import_previews_shown.empty());
  EXPECT_EQ(window.Frequencia.record_count(), 0);
}

}  // namespace
