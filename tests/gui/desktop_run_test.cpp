// The program's start-up: a database engine that cannot start stops the run
// with the fatal box and exit code 1 before any window; otherwise the window
// opens with its work tables and the run ends with 0 once it is closed, the
// tables gone.
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "gui/desktop_run.h"
#include "gui/main_window.h"
#include "platform/files/file_system.h"
#include "scripted_dialogs.h"
#include "support/temp_dir.h"

using namespace cp;

namespace {

gui::MainWindow* shown_main_window() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* window = qobject_cast<gui::MainWindow*>(widget); window != nullptr && window->isVisible()) return window;
  }
  return nullptr;
}

}  // namespace

class DesktopRunTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { gui::prepare_application(); }

  void anEngineThatCannotStartEndsTheRunWithTheFatalBox() {
    test_support::TempDir temp;
    platform::PosixFileSystem files;
    ScriptedDialogs dialogs;

    const int exit_code = gui::run_desktop(dialogs, files, '.', temp.file("no-such-folder"));

    QCOMPARE(exit_code, 1);
    QCOMPARE(dialogs.boxes.size(), std::size_t{1});
    const gui::MessageBoxRequest& box = dialogs.boxes[0].request;
    QCOMPARE(box.caption, QStringLiteral("Application Error"));
    QCOMPARE(box.text, QStringLiteral(
                           "An error occurred while attempting to initialize the database engine (error $2108)"));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(dialogs.boxes[0].parent, nullptr);
    QCOMPARE(shown_main_window(), nullptr);
  }

  // The event loop runs here, so this case comes last.
  void theWindowOpensWithItsWorkTablesAndItsCloseEndsTheRunWithZero() {
    test_support::TempDir temp;
    platform::PosixFileSystem files;
    ScriptedDialogs dialogs;
    bool tables_while_open = false;
    QTimer::singleShot(0, [&] {
      gui::MainWindow* window = shown_main_window();
      if (window == nullptr) {
        QApplication::exit(2);
        return;
      }
      const std::string folder = window->principal().engine().private_directory();
      tables_while_open = std::filesystem::exists(folder + "/arqtmp1.dbf") &&
                          std::filesystem::exists(folder + "/arqtmp2.dbf");
      window->close();
    });

    const int exit_code = gui::run_desktop(dialogs, files, '.', temp.path());

    QCOMPARE(exit_code, 0);
    QVERIFY(tables_while_open);
    QVERIFY(dialogs.boxes.empty());
    QVERIFY(std::filesystem::is_empty(temp.path()));
  }
};

QTEST_MAIN(DesktopRunTest)
#include "desktop_run_test.moc"
