/*
 * Drives the open command through its decisions, using queued dialog answers and checking the
 * message boxes, path, caption and rows that result. A chosen path is remembered even when nothing
 * is loaded from it. The file must exist as a regular file, then its extension decides: station
 * files lead to the daily or monthly question, text series load directly, and other types end in a
 * message.
 */
#include "input/open_input.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/station_file.h"
#include "support/window_fixture.h"

using namespace cp;

namespace {

using platform::Button;
using platform::MessageKind;
using test_support::write_file;

class OpenCommand : public WindowFixture {
 protected:
  OpenCommand() {
    application.create_main_window(window);
    write_file(fixture("POSTO.DSC"), StationRecord().set_daily(1, 1, 10).set_monthly(1, 20).bytes());
  }

  void open(const std::optional<std::string>& path, std::optional<Button> answer = std::nullopt) {
    host.open_answers.push_back(path);
    // Leave the answer out where no question is expected. The command counts as handled even when
    // the dialog is cancelled or the file is refused, so the check below holds for those paths
    // too.
    if (answer) host.box_answers.push_back(*answer);
    ASSERT_TRUE(choose(window.Abrir1));
  }

  double first_observation() { return window.Frequencia.float_at(0, 0); }
};

TEST_F(OpenCommand, CancellingTheDialogChangesNothing) {
  open(fixture("POSTO.DSC"), Button::yes);
  open(std::nullopt);
  EXPECT_EQ(window.input_path(), fixture("POSTO.DSC"));
  EXPECT_EQ(host.boxes.size(), 1u);
  ASSERT_EQ(host.open_dialogs_shown.size(), 2u);
  // The second dialog starts from the path chosen in the first.
  EXPECT_EQ(host.open_dialogs_shown[1].file_name, fixture("POSTO.DSC"));
  EXPECT_EQ(host.open_dialogs_shown[1].filter_index, 1);
}

TEST_F(OpenCommand, StationFileAnswers) {
  struct Case {
    Button answer;
    std::int32_t loaded;
    double first;
  };
  const Case cases[] = {{Button::yes, 1, 10}, {Button::no, 1, 20}};
  for (const Case& c : cases) {
    open(fixture("POSTO.DSC"), c.answer);
    ASSERT_EQ(host.boxes.back().text, "Tomar como base os dados Diários ?");
    EXPECT_EQ(host.boxes.back().kind, MessageKind::confirmation);
    EXPECT_TRUE(host.boxes.back().buttons.yes && host.boxes.back().buttons.no &&
                host.boxes.back().buttons.cancel && !host.boxes.back().buttons.ok);
    // One row after the second pass as well shows that a load replaces the earlier series and does
    // not add to it.
    EXPECT_EQ(window.Frequencia.record_count(), c.loaded);
    EXPECT_EQ(first_observation(), c.first);
  }
}

TEST_F(OpenCommand, CancelAtTheQuestionLoadsNothingButKeepsThePath) {
  // The value 99 differs from the 10 already loaded, so a load despite the cancel would be
  // noticed.
  write_file(fixture("OUTRO.DSC"), StationRecord().set_daily(1, 1, 99).bytes());
  open(fixture("POSTO.DSC"), Button::yes);
  const std::string caption = host.caption();

  open(fixture("OUTRO.DSC"), Button::cancel);

  EXPECT_EQ(window.input_path(), fixture("OUTRO.DSC"));
  EXPECT_EQ(first_observation(), 10);
  EXPECT_EQ(host.caption(), caption);
  EXPECT_TRUE(host.errors.empty());
}

// Only a regular file is a series file: a link to a device counts as missing.
// (A FIFO too, which would block the test itself before the fix; the batch
// front end's tests run it under a deadline.)
TEST_F(OpenCommand, MissingFilesDirectoriesAndDevicesGetTheTwoLineBox) {
  std::filesystem::create_directory(fixture("PASTA.DSC"));
  std::filesystem::create_symlink("/dev/null", fixture("VAZIO.DES"));
  // The extensions are all known ones, so it is the kind of file, not its name, that brings up the
  // box.
  for (const std::string& path : {fixture("NADA.DSC"), fixture("PASTA.DSC"), fixture("VAZIO.DES")}) {
    SCOPED_TRACE(path);
    open(path);
    EXPECT_EQ(host.boxes.back().text, "Arquivo " + path + "\r não existe.");
    EXPECT_EQ(host.boxes.back().kind, MessageKind::error);
    EXPECT_TRUE(host.boxes.back().buttons.ok && !host.boxes.back().buttons.cancel);
    EXPECT_EQ(window.input_path(), path);
  }
  EXPECT_EQ(window.Frequencia.record_count(), 0);
}

TEST_F(OpenCommand, PlainTextIsNotImplemented) {
  write_file(fixture("serie.txt"), "1\r\n");
  open(fixture("serie.txt"));
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].text, "não implementado.");
  EXPECT_EQ(host.boxes[0].kind, MessageKind::information);
  EXPECT_TRUE(host.captions.empty());
}

TEST_F(OpenCommand, UnknownTypesAreSaidSo) {
  // The files are created first, or the box for missing files would come up instead. Only the last
  // extension counts: POSTO.DSC.BAK is no station file.
  for (const char* name : {"POSTO.DAT", "POSTO", "POSTO.DSC.BAK"}) {
    SCOPED_TRACE(name);
    write_file(fixture(name), "x");
    open(fixture(name));
    EXPECT_EQ(host.boxes.back().text,
              "Arquivo " + fixture(name) + "\r não é de um tipo conhecido (.DSC, .DES, .TXT).");
    EXPECT_EQ(host.boxes.back().kind, MessageKind::error);
  }
  EXPECT_EQ(window.Frequencia.record_count(), 0);
}

TEST_F(OpenCommand, LetterCaseOfTheExtensionDoesNotMatter) {
  // This needs a file system that tells letter case apart, as the copy sits beside POSTO.DSC.
  std::filesystem::copy_file(fixture("POSTO.DSC"), fixture("posto.dsc"));
  open(fixture("posto.dsc"), Button::yes);
  EXPECT_EQ(window.Frequencia.record_count(), 1);
  EXPECT_EQ(host.caption(), "Cálculo da Curva de Permanência Diária - Arquivo posto.dsc");

  // The first line is a heading and yields no row; the second is padded to 72 characters, 12 + 60.
  write_file(fixture("serie.Des"), "cabecalho\r\n010101     7" + std::string(60, ' ') + "\r\n");
  open(fixture("serie.Des"));
  EXPECT_EQ(window.Frequencia.record_count(), 1);
  // The caption for a text series has a small d in "diária", unlike the one for station files.
  EXPECT_EQ(host.caption(), "Cálculo da Curva de Permanência diária - Arquivo serie.Des");
  EXPECT_TRUE(host.errors.empty());
}

}  // namespace
