// A file named on the window's command line, loaded in the shown window as
// its menu command would: a station file after the daily/monthly question,
// a text series, an agency's file through the import's dialog, and a
// missing file or a failing load in the usual boxes, the window running on.
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <memory>
#include <optional>

#include "gui/desktop_run.h"
#include "window_rig.h"

using namespace cp;

using platform::Button;

// Lets Button travel in a QVariant, which addColumn and QFETCH need; the macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(cp::platform::Button)

namespace {

const QString title = QStringLiteral("Curva de Permanência");

// A text series of one line: the values 8, 0 and 2 of 1 January 1901 on.
std::string text_series() {
  // The date takes 6 characters and each value a field of 6, 24 in all; the next line adds 48
  // spaces to reach 72. A line already longer than 72 would make that subtraction wrap.
  std::string line = "010101     8     0     2";
  line += std::string(72 - line.size(), ' ');
  return "CABECALHO\r\n" + line + "\r\n";
}

// Three days of a CSV of dates and flows.
constexpr std::string_view three_days = "data;vazao\n2001-01-01;1,5\n2001-01-02;2\n2001-01-03;3\n";

// Finds the window through Qt's list of top-level widgets, since run_desktop makes its own and
// hands out no pointer. Gives null while no main window is visible, so callers must check.
gui::MainWindow* shown_main_window() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* window = qobject_cast<gui::MainWindow*>(widget); window != nullptr && window->isVisible()) return window;
  }
  return nullptr;
}

}  // namespace

// Qt Test runs the private slots in the order declared, with init and cleanup around each case, so
// each starts on a fresh WindowRig. The cases script the dialog answers, call open_file and then
// compare the recorded dialogs and the grid's rows.
class CommandLineOpenTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<WindowRig> rig;

 private slots:
  void initTestCase() {
    gui::prepare_application();
    // Closing one rig's window must not ask the application to quit while later cases still need
    // it.
    QApplication::setQuitOnLastWindowClosed(false);
  }
  void init() { rig = std::make_unique<WindowRig>(); }
  void cleanup() { rig.reset(); }

  // Qt Test pairs this table with the case of the same name without _data, which then runs once
  // per row.
  void aStationFileAsksTheDailyQuestionAsAbrirDoes_data() {
    QTest::addColumn<Button>("answer");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("Yes: the daily values")
        << Button::yes
        << QStringList{QStringLiteral("40"), QStringLiteral("12.5"), QStringLiteral("12.5"), QStringLiteral("3.25")};
    QTest::newRow("Cancel: nothing") << Button::cancel << QStringList{};
  }

  void aStationFileAsksTheDailyQuestionAsAbrirDoes() {
    QFETCH(Button, answer);
    QFETCH(QStringList, rows);
    rig->start();
    const QString path = rig->fixture("POSTO.DSC", station_file());
    // The answer is queued before open_file, because the question comes up and is answered inside
    // that call.
    rig->dialogs.box_answers.push_back(answer);

    rig->window.open_file(path.toStdString());

    // The path is already known, so no file dialog may appear.
    QVERIFY(rig->dialogs.file_dialogs.empty());
    QCOMPARE(rig->dialogs.boxes.size(), std::size_t{1});
    const gui::MessageBoxRequest& question = rig->dialogs.boxes[0].request;
    QCOMPARE(question.text, QStringLiteral("Tomar como base os dados Diários ?"));
    QCOMPARE(question.caption, QStringLiteral("Confirm"));
    QVERIFY(question.buttons == (std::vector<Button>{Button::yes, Button::no, Button::cancel}));
    QCOMPARE(rig->dialogs.boxes[0].parent, &rig->window);
    QCOMPARE(rig->rows(), rows);
    // After Cancel nothing is loaded, so the title is checked only for the row that expects
    // values.
    if (!rows.isEmpty())
      QCOMPARE(rig->window.windowTitle(), QStringLiteral("Cálculo da Curva de Permanência Diária - Arquivo POSTO.DSC"));

    // "A&brir" then opens with the file named.
    rig->choose("Abrir1");
    QCOMPARE(rig->dialogs.file_dialogs.size(), std::size_t{1});
    QCOMPARE(rig->dialogs.file_dialogs[0].request.file_name, path);
  }

  void aTextSeriesLoads() {
    rig->start();
    const QString path = rig->fixture("SERIE.DES", text_series());

    rig->window.open_file(path.toStdString());

    QVERIFY(rig->dialogs.boxes.empty());
    // The grid lists the values in descending order, not in the file's order of 8, 0, 2.
    QCOMPARE(rig->rows(), (QStringList{QStringLiteral("8"), QStringLiteral("2"), QStringLiteral("0")}));
    QCOMPARE(rig->window.windowTitle(), QStringLiteral("Cálculo da Curva de Permanência diária - Arquivo SERIE.DES"));
  }

  void anAgencyFileOpensTheImportDialog() {
    rig->start();
    const QString path = rig->fixture("vazoes.txt", three_days);
    // Accepts the import dialog when it comes up inside open_file.
    rig->dialogs.import_answers.push_back(click_ok);

    rig->window.open_file(path.toStdString());

    QVERIFY(rig->dialogs.file_dialogs.empty());
    QCOMPARE(rig->dialogs.imports.size(), std::size_t{1});
    QCOMPARE(rig->dialogs.imports[0].parent, &rig->window);
    QCOMPARE(rig->dialogs.imports[0].preview.file_name, std::string("vazoes.txt"));
    QVERIFY(rig->dialogs.boxes.empty());
    // Descending again, with the file's decimal comma in 1,5 shown as a point.
    QCOMPARE(rig->rows(), (QStringList{QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1.5")}));
  }

  void aMissingFileGivesTheErrorBoxAndTheWindowRunsOn() {
    rig->start();
    // No fixture is written under this name, so the path leads to no file.
    const QString path = QString::fromStdString(rig->temp.file("FALTA.csv"));

    rig->window.open_file(path.toStdString());

    QCOMPARE(rig->dialogs.boxes.size(), std::size_t{1});
    const gui::MessageBoxRequest& box = rig->dialogs.boxes[0].request;
    QCOMPARE(box.text, QStringLiteral("Arquivo ") + path + QStringLiteral("\n não existe."));
    QCOMPARE(box.caption, QStringLiteral("Error"));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QVERIFY(rig->window.isVisible());
    QVERIFY(rig->window.grid_model().has_insert_row());

    // A normal load after the error shows that the window still works, beyond merely being
    // visible.
    rig->load_station_file();
    QCOMPARE(rig->rows().size(), 4);
  }

  void aFailingLoadGivesTheApplicationsErrorBox() {
    rig->start();
    // Puts xxxxx where the first value belongs, right-aligned in its field of 6, so the load fails
    // on converting it.
    std::string line = "010101 " + std::string(5, 'x');
    line += std::string(72 - line.size(), ' ');
    const QString path = rig->fixture("RUIM.DES", "serie\r\n" + line + "\r\n");

    rig->window.open_file(path.toStdString());

    QCOMPARE(rig->dialogs.boxes.size(), std::size_t{1});
    const gui::MessageBoxRequest& box = rig->dialogs.boxes[0].request;
    QCOMPARE(box.text, QStringLiteral("'xxxxx' is not a valid floating point value for field 'vazao'."));
    // This box carries the application's title, whereas the one for a missing file is captioned
    // Error.
    QCOMPARE(box.caption, title);
    QVERIFY(rig->window.isVisible());
  }

  // The program's run: the file is loaded once the window is shown. The
  // event loop runs here, so this case comes last.
  void theRunLoadsTheFileInTheShownWindow() {
    // The rig's window has to go first, so that shown_main_window can find only the one
    // run_desktop makes.
    rig.reset();
    // As in the program: the window's close ends the event loop.
    QApplication::setQuitOnLastWindowClosed(true);
    const test_support::TempDir temp;
    const std::string path = temp.file("SERIE.DES");
    test_support::write_file(path, text_series());
    platform::PosixFileSystem files;
    ScriptedDialogs dialogs;
    // Starts at -1 so that a run in which the poll never saw rows cannot pass for a load.
    int rows_loaded = -1;
    bool shown_when_loaded = false;
    QTimer poll;
    int polls = 0;
    // Connected before run_desktop, which does not return until the event loop ends; the timer is
    // how the test acts meanwhile. It waits for a visible window with rows, notes what it sees and
    // closes the window, which ends the loop.
    connect(&poll, &QTimer::timeout, this, [&] {
      gui::MainWindow* window = shown_main_window();
      // At 10 ms a poll this gives up after about 10 seconds; exit code 2 then fails the
      // comparison with 0 below instead of hanging.
      if (++polls > 1000) QApplication::exit(2);
      if (window == nullptr || window->grid_model().record_rows() == 0) return;
      rows_loaded = window->grid_model().record_rows();
      shown_when_loaded = window->isVisible();
      window->close();
    });
    poll.start(10);

    const int exit_code = gui::run_desktop(dialogs, files, '.', temp.path(), nullptr, path);

    QCOMPARE(exit_code, 0);
    QCOMPARE(rows_loaded, 3);
    QVERIFY(shown_when_loaded);
    QVERIFY(dialogs.boxes.empty());
  }
};

// Supplies main with a QApplication. The moc include after it is needed because the Q_OBJECT class
// is defined in a .cpp file.
QTEST_MAIN(CommandLineOpenTest)
#include "command_line_open_test.moc"
