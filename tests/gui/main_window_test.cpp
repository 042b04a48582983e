// The desktop window end to end: the real window, menu, grid and close, with
// the dialogs and boxes answered by the test.
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/design.h"
#include "gui/desktop_run.h"
#include "platform/errors.h"
#include "support/station_file.h"
#include "support/zip_builder.h"
#include "window_rig.h"

using namespace cp;

using platform::Button;

namespace {

// The caption with no file loaded. The tests of cancelled and failed loads compare against it to
// show that the window still counts as empty; after a load the caption is a longer text that names
// the file.
const QString start_caption = QStringLiteral("Cálculo da Curva de Permanência");
// The application's title, which is also the caption of the boxes for unhandled errors. Boxes the
// program words itself use "Error", "Information" or "Confirm" instead, so comparing the caption
// tells the two kinds apart.
const QString title = QStringLiteral("Curva de Permanência");

bool exists(const std::string& path) { return std::filesystem::exists(path); }

// The engine's message when the observations table's file is refused, with
// the default handler's full stop.
QString access_denied_message(const std::string& folder) {
  // The last full stop belongs to the sentence and not to the file name: for the folder /tmp/x the
  // text ends in "/tmp/x/arqtmp1.dbf.".
  return QStringLiteral("File access denied. File: ") + QString::fromStdString(folder) +
         QStringLiteral("/arqtmp1.dbf.");
}

// A Hidroweb download of the station `code` (56425000 unless said),
// "SÃO JOÃO" (ISO 8859-1), written from the format: lines of text, the
// header, one row per month and consistency level, each ending with ';'.
// January 2001 has a consisted row (30th: 5, 31st: 10) and a raw one (30th:
// 6, 31st: 11); February 2001 only a raw one (1st: 20,25, 2nd: 10, 3rd:
// 40); every other day is empty.
std::string hidroweb_download(const std::string& code = "56425000") {
  // The column names here and the fields built by `row` must stay in step: three leading columns,
  // then one for each of 31 days.
  std::string header = "EstacaoCodigo;NivelConsistencia;Data;";
  // The day is padded to two digits with zeros, which gives Vazao01 to Vazao31.
  for (int day = 1; day <= 31; ++day) header += QStringLiteral("Vazao%1;").arg(day, 2, 10, QLatin1Char('0')).toStdString();
  // Builds one month's line. `flows` maps a day of the month to its value as text, with a decimal
  // comma as in "20,25"; a day missing from the map becomes an empty field.
  auto row = [&code](const char* level, const char* month, const std::map<int, std::string>& flows) {
    std::string line = code + ";" + level + ";" + month + ";";
    // Each line gets 31 day fields whatever the month, so February's days 29 to 31 are present and
    // empty. The map is const, which rules out operator[]; hence contains() before at().
    for (int day = 1; day <= 31; ++day) line += (flows.contains(day) ? flows.at(day) : std::string()) + ";";
    return line + "\r\n";
  };
  // The literal is split after \xF5 because a hex escape takes in every hex digit that follows,
  // and the "e" of "es" is one. The rows are out of date order on purpose of the data: February
  // comes before January, so a reader can't rely on the order of lines.
  return "Sistema de Informa\xE7\xF5" "es Hidrol\xF3gicas\r\n"
         "Nome: S\xC3O JO\xC3O\r\n"
         "\r\n" +
         header + "\r\n" + row("1", "01/02/2001", {{1, "20,25"}, {2, "10"}, {3, "40"}}) +
         row("2", "01/01/2001", {{30, "5"}, {31, "10"}}) + row("1", "01/01/2001", {{30, "6"}, {31, "11"}});
}

using test_support::zip_of;

}  // namespace

// Qt Test runs each private slot as a test, with init() and cleanup() around it, so no test sees
// another's window or work tables. A test first queues the answers in rig->dialogs, then runs a
// menu item with rig->choose, and afterwards reads back which dialogs and boxes were shown, with
// their texts, and what the grid and the core hold. A dialog that finds no queued answer counts as
// cancelled.
class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  // Owns the window, the engine, the scripted dialogs and the temporary files of the running test.
  // It is empty between tests.
  std::unique_ptr<WindowRig> rig;

 private slots:
  void initTestCase() {
    // Runs once, when QTEST_MAIN has already built the QApplication and before the first rig makes
    // a window.
    gui::prepare_application();
    // Closing the window must not end the test run's own event loop.
    QApplication::setQuitOnLastWindowClosed(false);
  }
  // The rig is built but not started: start() is left to each test, because some must set up a
  // failure that has to be in place when the creation handler runs.
  void init() { rig = std::make_unique<WindowRig>(); }
  // Destroys the old rig before the next init(). Without this, make_unique would build the new rig
  // while the old one was still alive, and two windows would exist at once.
  void cleanup() { rig.reset(); }

  void startsWithTheDesignedCaptionTitlePlaceAndIcon() {
    rig->start();
    // The frame's geometry is dependable once the platform has shown the window, so the comparison
    // of the frame below has to wait for it.
    QVERIFY(QTest::qWaitForWindowExposed(&rig->window));

    QCOMPARE(rig->window.windowTitle(), start_caption);
    QCOMPARE(QString::fromStdString(rig->window.application().Title()), title);
    // The place and size are those of the outer frame, caption and borders included; the window's
    // own size() is smaller.
    QCOMPARE(rig->window.frameGeometry(), QRect(200, 112, 440, 300));
    QVERIFY(rig->window.windowIcon().availableSizes().contains(QSize(32, 32)));
    QVERIFY(QGuiApplication::windowIcon().availableSizes().contains(QSize(32, 32)));
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QVERIFY(rig->dialogs.boxes.empty());
    QCOMPARE(rig->window.centralWidget(), &rig->window.grid());
    QCOMPARE(rig->window.grid().objectName(), QStringLiteral("DBGrid1"));
  }

  // The whole caption is the title however long; the window starts as
  // designed and is resized both ways, the grid filling it, down to a
  // minimum that still shows every menu and a few rows.
  void resizableWithTheWholeCaptionAsItsTitle() {
    gui::MainWindow& window = rig->window;
    rig->start();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A station other than the default one, so the code in the caption must come from this file.
    // Both answers are queued before choose(), which uses them up while it runs.
    rig->dialogs.file_answers.push_back(rig->fixture("vazoes_T_56110005.csv", hidroweb_download("56110005")));
    rig->dialogs.import_answers.push_back(click_ok);
    rig->choose("Importar1");

    QCOMPARE(window.windowTitle(), QStringLiteral("Cálculo da Curva de Permanência Diária - Arquivo "
                                                  "vazoes_T_56110005.csv (estação 56110005)"));
    QCOMPARE(window.frameGeometry(), QRect(200, 112, 440, 300));
    const QMenuBar& bar = *window.menuBar();
    const QTableView& grid = window.grid();
    // The client size, without the frame, taken before any resize. The end of the test compares
    // the minimum with it.
    const QSize designed = window.size();

    // One size larger than designed and one impossibly small. expandedTo takes the larger of each
    // dimension, so 1x1 turns into the window's minimum size. The small size comes last because
    // the checks after the loop need the window at its minimum.
    for (const QSize wanted : {QSize(900, 620), QSize(1, 1)}) {
      window.resize(wanted);
      const QSize size = wanted.expandedTo(window.minimumSize());
      // A shown window may take its new size only after events from the platform, so the
      // comparison is retried.
      QTRY_COMPARE(window.size(), size);
      // The grid must start right at the menu bar's bottom and reach the window's other edges,
      // with no gap and no overlap.
      QCOMPARE(grid.geometry(), QRect(0, bar.height(), size.width(), size.height() - bar.height()));
    }
    QVERIFY(window.width() < designed.width() && window.height() < designed.height());
    // Each menu title must fit inside the bar at the minimum width; a title pushed into the bar's
    // overflow would have a rectangle outside it or none.
    for (QAction* item : bar.actions()) QVERIFY(bar.rect().contains(bar.actionGeometry(item)));
    QVERIFY(grid.viewport()->height() >= 3 * grid.verticalHeader()->defaultSectionSize());
    // QWIDGETSIZE_MAX is Qt's value for a widget without an upper limit.
    QCOMPARE(window.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
  }

  void menuBarAsDesigned() {
    rig->start();
    const QList<QAction*> bar = rig->window.menuBar()->actions();
    QCOMPARE(bar.size(), 4);
    QCOMPARE(bar[0]->text(), QStringLiteral("&Arquivos"));
    QCOMPARE(bar[1]->text(), QStringLiteral("&Frequência"));
    QCOMPARE(bar[2]->text(), QStringLiteral("&Gráfico"));
    QCOMPARE(bar[3]->text(), QStringLiteral("&Sair"));
    QVERIFY(bar[0]->menu() != nullptr);
    // Without a menu of their own, these three items act as soon as they are chosen, while
    // "&Arquivos" opens a list.
    QCOMPARE(bar[1]->menu(), nullptr);
    QCOMPARE(bar[2]->menu(), nullptr);
    QCOMPARE(bar[3]->menu(), nullptr);

    const QList<QAction*> arquivos = bar[0]->menu()->actions();
    QCOMPARE(arquivos.size(), 3);
    QCOMPARE(arquivos[0]->text(), QStringLiteral("A&brir"));
    QCOMPARE(arquivos[1]->text(), QStringLiteral("&Importar..."));
    QCOMPARE(arquivos[2]->text(), QStringLiteral("&Salvar"));

    // Covers seven actions, the four of the bar and the three of the first menu. An empty shortcut
    // does not exclude the access letters, which come from the "&" in the text.
    for (QAction* action : bar + arquivos) {
      QVERIFY2(action->shortcut().isEmpty(), qPrintable(action->text()));
      QVERIFY(action->isEnabled());
      QVERIFY(action->isVisible());
      QVERIFY(!action->isCheckable());
      QVERIFY(!action->isSeparator());
    }
  }

  void gridAtStartShowsTheEmptyObservationsTableForTyping() {
    rig->start();
    gui::GridModel& model = rig->window.grid_model();
    QCOMPARE(rig->column_titles(), QStringList{QStringLiteral("vazao")});
    // No record exists, yet the grid has one row, the one for inserting. That is why row 0 is
    // editable below and why its indicator is "*" rather than the current record's mark.
    QCOMPARE(model.record_rows(), 0);
    QVERIFY(model.has_insert_row());
    QVERIFY(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
    QCOMPARE(model.headerData(0, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("*"));
  }

  void aValueTypedIntoTheGridIsAppended() {
    rig->start();
    // Qt reports a focus widget only for an active window, so without this step focusWidget()
    // below could be null and the typing would have no editor.
    QApplication::setActiveWindow(&rig->window);
    QVERIFY(QTest::qWaitForWindowActive(&rig->window));
    QTableView& grid = rig->window.grid();
    grid.setFocus();
    grid.setCurrentIndex(grid.model()->index(0, 0));

    // The first key does two things: it opens the cell's editor and becomes its first character.
    // With ".5" typed after it the value is 7.5.
    QTest::keyClick(&grid, Qt::Key_7);
    QWidget* editor = QApplication::focusWidget();
    // Makes sure that the focus has moved from the grid into an editor; otherwise the remaining
    // keys would go to the wrong widget and the failure would show up far from its cause.
    QVERIFY(editor != nullptr && editor != &grid);
    QTest::keyClicks(editor, QStringLiteral(".5"));
    QTest::keyClick(editor, Qt::Key_Return);

    // The grid's delegate commits the edit from the event loop.
    QTRY_COMPARE(rig->window.principal().Frequencia.record_count(), 1);
    QCOMPARE(rig->rows(), QStringList{QStringLiteral("7.5")});
    // Once the typed row has become a record, a fresh insert row must follow it, so that more
    // values can be typed.
    QVERIFY(rig->window.grid_model().has_insert_row());
    QVERIFY(rig->dialogs.boxes.empty());
  }

  // Before the first load: a value corrected in place and rows deleted with
  // Ctrl+Del (Yes deletes, No keeps), the indicator on the row the user
  // moves to; "&Frequência" then counts what the table holds.
  void valuesOfTheWritableTableAreEditedAndDeletedInTheGrid() {
    rig->start();
    QApplication::setActiveWindow(&rig->window);
    QVERIFY(QTest::qWaitForWindowActive(&rig->window));
    gui::GridModel& model = rig->window.grid_model();
    QTableView& grid = rig->window.grid();
    // The row at record_rows() is the insert row. It moves down with each append, so the three
    // values land in rows 0, 1 and 2 in the order given.
    for (const char* value : {"5", "7", "1"})
      QVERIFY(model.setData(model.index(model.record_rows(), 0), QString::fromLatin1(value), Qt::EditRole));
    // Finds the row marked as the current record, or -1 when none is. The insert row's "*" does
    // not match.
    auto indicator_row = [&model] {
      for (int row = 0; row < model.rowCount(); ++row)
        if (model.headerData(row, Qt::Vertical, Qt::DisplayRole).toString() == QStringLiteral("\u25BA")) return row;
      return -1;
    };
    // The last value appended is the current record.
    QCOMPARE(indicator_row(), 2);

    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(model.index(0, 0)).center());
    QCOMPARE(indicator_row(), 0);
    QTest::keyClick(&grid, Qt::Key_Down);
    QCOMPARE(indicator_row(), 1);
    // The mark is more than decoration: the table's own cursor has moved along, so reading field 0
    // gives the 7 of row 1.
    QCOMPARE(rig->window.principal().Frequencia.as_float(0), 7.0);

    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(editor != nullptr && editor != &grid);
    // Selects the old text first, so that "8.5" replaces the 7 instead of being joined to it.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral("8.5"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(rig->rows(), (QStringList{QStringLiteral("5"), QStringLiteral("8.5"), QStringLiteral("1")}));
    QCOMPARE(indicator_row(), 1);

    QTest::keyClick(&grid, Qt::Key_Down);
    // Now on row 2, the value 1. The first question is answered No and must leave three rows; the
    // second, with Yes, removes the row.
    rig->dialogs.box_answers = {Button::no};
    QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(rig->rows().size(), 3);
    rig->dialogs.box_answers = {Button::yes};
    QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(rig->rows(), (QStringList{QStringLiteral("5"), QStringLiteral("8.5")}));
    // The deleted record was the last one, so the mark falls back to the new last row, 1.
    QCOMPARE(indicator_row(), 1);

    QCOMPARE(rig->dialogs.boxes.size(), std::size_t{2});
    for (const ScriptedDialogs::ShownBox& shown : rig->dialogs.boxes) {
      QCOMPARE(shown.request.text, QStringLiteral("Delete record?"));
      QCOMPARE(shown.request.caption, QStringLiteral("Confirm"));
      QCOMPARE(shown.request.icon, QMessageBox::Question);
      QVERIFY(shown.request.buttons == (std::vector<Button>{Button::yes, Button::no}));
    }

    rig->choose("Frequncia1");
    // Two different values out of two observations: each is 1/2, or 50 %, and the accumulated
    // share runs 50, then 100, from the largest value down.
    QCOMPARE(rig->rows(), (QStringList{QStringLiteral("8.5|1|50|50"), QStringLiteral("5|1|50|100")}));
    // A Yes is queued although no question is expected. If the read-only table did ask, the row
    // would be deleted and both checks below would fail.
    rig->dialogs.box_answers = {Button::yes};
    QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);  // read-only: nothing asked
    QCOMPARE(rig->dialogs.boxes.size(), std::size_t{2});
    QCOMPARE(rig->rows().size(), 2);
  }

  void aTypedTextThatIsNoNumberShowsTheConversionMessage() {
    rig->start();
    gui::GridModel& model = rig->window.grid_model();

    // The grid takes a decimal point, so a comma makes the text invalid. setData returns false,
    // and the box is already recorded when it does.
    QVERIFY(!model.setData(model.index(0, 0), QStringLiteral("12,5"), Qt::EditRole));

    QCOMPARE(rig->dialogs.boxes.size(), std::size_t{1});
    const gui::MessageBoxRequest& box = rig->dialogs.boxes[0].request;
    QCOMPARE(box.text, QStringLiteral("'12,5' is not a valid floating point value for field 'vazao'."));
    QCOMPARE(box.caption, title);
    QCOMPARE(box.icon, QMessageBox::Critical);
    QVERIFY(box.buttons == std::vector<Button>{Button::ok});
    // The refused value was meant for the insert row; no half-made record may stay behind in the
    // table.
    QCOMPARE(rig->window.principal().Frequencia.record_count(), 0);
  }

  // A text series value of NUL bytes: the box shows it whole.
  void aValueOfNulBytesIsShownWholeInTheBox() {
    rig->start();
    // The NUL bytes come from the count-and-character constructor, since a string literal
    // converted to std::string would stop at the first NUL. Ten more values follow, each six
    // characters wide, so the line has eleven and the first one is bad.
    std::string line = "010101 " + std::string(5, '\0');
    for (int value = 2; value <= 11; ++value) line += "     1";
    rig->dialogs.file_answers.push_back(rig->fixture("NULOS.DES", "serie\r\n" + line + "\r\n"));

    rig->choose("Abrir1");

    // The expected text has each NUL written as a backslash and a zero, five pairs in all. A box
    // that cut the message at the first NUL would show just the opening quote.
    QCOMPARE(rig->dialogs.boxes.size(), std::size_t{1});
    QCOMPARE(rig->dialogs.boxes[0].request.text,
             QStringLiteral("'\\0\\0\\0\\0\\0' is not a valid floating point value for field 'vazao'."));
  }

  void abrirLoadsTheDailyValuesLargestFirst() {
    rig->start();
    // Filled while the grid's model is being reset, which happens inside the load. It stays empty
    // if no reset comes or if no override cursor is set at that moment, so the later comparison
    // with WaitCursor proves both.
    std::optional<Qt::CursorShape> cursor_while_shown;
    connect(&rig->window.grid_model(), &QAbstractItemModel::modelReset, this, [&] {
      const QCursor* cursor = QGuiApplication::overrideCursor();
      if (cursor != nullptr) cursor_while_shown = cursor->shape();
    });

    const QString path = rig->load_station_file();

    QCOMPARE(rig->dialogs.file_dialogs.size(), std::size_t{1});
    const ScriptedDialogs::ShownFileDialog& dialog = rig->dialogs.file_dialogs[0];
    QCOMPARE(dialog.parent, &rig->window);
    QCOMPARE(dialog.request.mode, gui::FileDialogMode::open);
    // Qt takes the patterns from the last pair of parentheses; the earlier pair is part of the
    // label. The patterns list both letter cases because file names can be case-sensitive.
    QCOMPARE(dialog.request.name_filters,
             (QStringList{QStringLiteral("MSDHD (*.DSC) (*.DSC *.dsc)"),
                          QStringLiteral("TEXTO (*.TXT) (*.TXT *.txt)"),
                          QStringLiteral("DUVEK (*.DES)  (*.DES *.des)")}));
    QCOMPARE(dialog.request.selected_filter, 0);
    QCOMPARE(dialog.request.file_name, QString());

    QCOMPARE(rig->dialogs.boxes.size(), std::size_t{1});
    const gui::MessageBoxRequest& question = rig->dialogs.boxes[0].request;
    QCOMPARE(question.text, QStringLiteral("Tomar como base os dados Diários ?"));
    QCOMPARE(question.caption, QStringLiteral("Confirm"));
    QCOMPARE(question.icon, QMessageBox::Question);
    QVERIFY(question.buttons == (std::vector<Button>{Button::yes, Button::no, Button::cancel}));
    // Yes is the default, but Escape means Cancel and not No: leaving the question must load
    // nothing, whereas No would be an answer to it.
    QCOMPARE(question.default_button, Button::yes);
    QCOMPARE(question.escape_button, Button::cancel);

    QCOMPARE(rig->column_titles(), QStringList{QStringLiteral("vazao")});
    // Equal values are kept as separate rows: 12.5 was observed twice and is listed twice. Merging
    // them is left to "&Frequência".
    QCOMPARE(rig->rows(), (QStringList{QStringLiteral("40"), QStringLiteral("12.5"), QStringLiteral("12.5"),
                                       QStringLiteral("3.25")}));
    gui::GridModel& model = rig->window.grid_model();
    // A loaded table is read-only. The insert row is gone, so rowCount() equals the four records,
    // and the mark stands on the first, largest value.
    QVERIFY(!model.has_insert_row());
    QCOMPARE(model.rowCount(), 4);
    QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));
    QCOMPARE(model.headerData(0, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("\u25BA"));
    QCOMPARE(model.headerData(1, Qt::Vertical, Qt::DisplayRole).toString(), QString());
    QCOMPARE(rig->window.windowTitle(),
             QStringLiteral("Cálculo da Curva de Permanência Diária - Arquivo POSTO.DSC"));
    QCOMPARE(cursor_while_shown, std::optional<Qt::CursorShape>(Qt::WaitCursor));
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QCOMPARE(QString::fromStdString(rig->window.principal().input_path()), path);
  }

  void abrirOpensWithTheNameChosenLast() {
    rig->start();
    const QString path = rig->load_station_file();
    // No second answer is queued, so this dialog is cancelled; the test needs just the request it
    // was opened with, which carries the full path chosen before.
    rig->choose("Abrir1");
    QCOMPARE(rig->dialogs.file_dialogs.size(), std::size_t{2});
    QCOMPARE(rig->dialogs.file_dialogs[1].request.file_name, path);
    QCOMPARE(rig->dialogs.file_dialogs[1].request.selected_filter, 0);
  }

  void abrirCancelledChangesNothing() {
    rig->start();
    // With no file answer queued the dialog counts as cancelled, and the question about daily data
    // must not follow it.
    rig->choose("Abrir1");
    QCOMPARE(rig->dialogs.file_dialogs.size(), std::size_t{1});
    QVERIFY(rig->dialogs.boxes.empty());
    QCOMPARE(rig->window.windowTitle(), start_caption);
    QVERIFY(rig->window.grid_model().has_insert_row());
  }

  void abrirCancelledQuestionLoadsNothing() {
    rig->start();
    rig->dialogs.file_answers.push_back(rig->fixture("POSTO.DSC", station_file()));
    // The file is chosen and valid, so what stops the load here is the answer to the question
    // alone.
    rig->dialogs.box_answers.push_back(Button::cancel);
    rig->choose("Abrir1");
    QCOMPARE(rig->dialogs.boxes.size(), std::size_t{1});
    QCOMPARE(rig->window.windowTitle(), start_caption);
    QCOMPARE(rig->window.grid_model().record_rows(), 0);
  }

  void abrirOfAMissingFileShowsTheTwoLineErrorBox() {
    rig->start();
    // The rig supplies a path inside its temporary folder, but no file is written there.
    const QString path = QString::fromStdString(rig->temp.file("FALTA.DSC"));
    rig->dialogs.file_answers.push_back(path);
    rig->choose("Abrir1");

    QCOMPARE(rig->dialogs.boxes.size(), std::size_t{1});
    const gui::MessageBoxRequest& box = rig->dialogs.boxes[0].request;
    QCOMPARE(box.text, QStringLiteral("Arquivo ") + path + QStringLiteral("\n não existe."));
    QCOMPARE(box.caption, QStringLiteral("Error"));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QVERIFY(box.buttons == std::vector<Button>{Button::ok});
    QCOMPARE(box.default_button, Button::ok);
    QCOMPARE(box.escape_button, Button::ok);
    QCOMPARE(rig->window.windowTitle(), start_caption);
  }

  void abrirOfATextFileSaysNotImplemented() {
    rig->start();
    // The dialog offers this type, and choosing it leads to an information box instead of a load;
    // the caption must stay as at the start.
    rig->dialogs.file_answers.push_back(rig->fixture("SERIE.TXT", "1.5\r\n"));
    rig->choose("Abrir1");

    QCOMPARE(rig->dialogs.boxes.size(), std::size_t{1});
    const gui::MessageBoxRequest& box = rig->dialogs.boxes[0].request;
    QCOMPARE(box.text, QStringLiteral("não implementado."));
    QCOMPARE(box.caption, QStringLiteral("Information"));
    QCOMPARE(box.icon, QMessageBox::Information);
    QVERIFY(box.buttons == std::vector<Button>{Button::ok});
    QCOMPARE(rig->window.windowTitle(), start_caption);
  }

  // "&Importar..." on a Hidroweb file, the days from 31/01/2001 to
  // 02/02/2001 of the raw rows only: 11, 20,25 and 10 are loaded; the
  // report names the file and counts them.
  void importarLoadsTheChosenDaysOfAHidrowebFileForFrequenciaAndSalvar() {
    rig->start();
    const QString input = rig->fixture("vazoes_T_56425000.csv", hidroweb_download());
    rig->dialogs.file_answers.push_back(input);
    QStringList shown;
    // The callback runs while the import dialog is open, inside choose(), so it can read the
    // labels and set the fields as a user would. It captures `shown` by reference, which is valid
    // because choose() returns before this test does.
    rig->dialogs.import_answers.push_back([&shown](gui::ImportDialog& dialog) {
      for (const char* name : {"arquivo", "estacao", "periodo"}) {
        const QLabel* label = dialog.findChild<QLabel*>(QString::fromLatin1(name));
        // A missing label is recorded as a text, so it fails the comparison below instead of
        // crashing on a null pointer.
        shown << (label != nullptr ? label->text() : QStringLiteral("(none)"));
      }
      dialog.findChild<QDateEdit*>(QStringLiteral("inicio"))->setDate(QDate(2001, 1, 31));
      dialog.findChild<QDateEdit*>(QStringLiteral("fim"))->setDate(QDate(2001, 2, 2));
      // Index 2 selects the raw rows alone, as the report's consistency line confirms. It is set
      // before click_ok, which accepts the dialog.
      if (auto* levels = dialog.findChild<QComboBox*>(QStringLiteral("nivel"))) levels->setCurrentIndex(2);
      click_ok(dialog);
    });

    rig->choose("Importar1");

    QCOMPARE(rig->dialogs.file_dialogs.size(), std::size_t{1});
    QCOMPARE(rig->dialogs.file_dialogs[0].request.mode, gui::FileDialogMode::open);
    QCOMPARE(rig->dialogs.file_dialogs[0].request.name_filters, gui::qt_name_filters(app::design::import_filter));
    QCOMPARE(rig->dialogs.imports.size(), std::size_t{1});
    QCOMPARE(rig->dialogs.imports[0].parent, &rig->window);
    // The period spans whole months, 1 January to 28 February, although the first value is on 30
    // January and the last on 3 February.
    QCOMPARE(shown, (QStringList{QStringLiteral("vazoes_T_56425000.csv"), QStringLiteral("56425000 - SÃO JOÃO"),
                                 QStringLiteral("01/01/2001 a 28/02/2001")}));
    QVERIFY(rig->dialogs.boxes.empty());
    // 31 January gives 11 from the raw row, not the consisted 10. The 40 of 3 February lies
    // outside the chosen days. The rest is sorted from the largest down.
    QCOMPARE(rig->rows(), (QStringList{QStringLiteral("20.25"), QStringLiteral("11"), QStringLiteral("10")}));
    QCOMPARE(rig->window.windowTitle(),
             QStringLiteral("Cálculo da Curva de Permanência Diária - Arquivo vazoes_T_56425000.csv (estação 56425000)"));

    // "&Salvar" writes from the frequency table, so this step must come first.
    rig->choose("Frequncia1");
    const std::string report = rig->temp.file("RELATO.TXT");
    rig->dialogs.file_answers.push_back(QString::fromStdString(report));
    rig->choose("Salvar1");

    QVERIFY(rig->dialogs.boxes.empty());
    // Percentages take eight characters, so " 33.3333" starts with a blank and "100.0000" does
    // not. One value in three is 33.3333 %, two are 66.6667 %.
    const std::string third = " 33.3333";
    // The whole file is compared byte for byte, in ISO 8859-1 with CR LF. The reference flows
    // follow from the table: Q10 is 20.25 because the first class already reaches 33.3333 %, Q50
    // is 11.00 because 66.6667 is the first share of at least 50, and Q90 needs the last class.
    QCOMPARE(test_support::read_file(report),
             "Arquivo de Entrada: " + input.toStdString() + "\r\n" +
                 "\r\n"
                 "  Vaz\xE3o    N\xFAmero de Obs.  Freq. Relativa  Freq. Acumulada\r\n"
                 "   20.25         1            " + third + "        " + " 33.3333\r\n" +
                 "   11.00         1            " + third + "        " + " 66.6667\r\n" +
                 "   10.00         1            " + third + "        " + "100.0000\r\n" +
                 "\r\n"
                 "N\xFAmero de classes: 3\r\n"
                 "N\xFAmero de dados analisados: 3\r\n"
                 // The study: one hydrological year of 3 days, all taken raw;
                 // too short for a 7-day minimum, so no Q7,10.
                 "\r\n"
                 "Registro do estudo\r\n"
                 "Esta\xE7\xE3o: 56425000\r\n"
                 "Nome da esta\xE7\xE3o: S\xC3O JO\xC3O\r\n"
                 "Arquivo: " + input.toStdString() + "\r\n" +
                 "Per\xEDodo do arquivo: 2001-01-01 a 2001-02-28\r\n"
                 "Per\xEDodo contado: 2001-01-31 a 2001-02-02\r\n"
                 "Ano hidrol\xF3gico: a partir de janeiro\r\n"
                 "Meses: todos\r\n"
                 "N\xEDvel de consist\xEAncia: s\xF3 bruto\r\n"
                 "Dias consistidos: 0; brutos: 3 (ano 2001)\r\n"
                 "Dias por situa\xE7\xE3o: estimados: 0; duvidosos: 0; r\xE9gua seca: 0; provis\xF3rios: 0\r\n"
                 "M\xE1ximo de falhas por ano: padr\xE3o (curva: todos os anos; vaz\xF5" "es m\xEDnimas: 5 %)\r\n"
                 "Dias com vaz\xE3o: 3\r\n"
                 "Dias sem vaz\xE3o: 0\r\n"
                 "Anos descartados da curva: nenhum\r\n"
                 "Vaz\xF5" "es de refer\xEAncia (sem interpola\xE7\xE3o: vaz\xE3o da primeira classe com frequ\xEAncia "
                 "acumulada >= p%):\r\n"
                 "  Q5: 20.25 m\xB3/s\r\n"
                 "  Q10: 20.25 m\xB3/s\r\n"
                 "  Q50: 11.00 m\xB3/s\r\n"
                 "  Q90: 10.00 m\xB3/s\r\n"
                 "  Q95: 10.00 m\xB3/s\r\n"
                 "  Q98: 10.00 m\xB3/s\r\n"
                 "Vaz\xF5" "es m\xEDnimas Q7,10 (7 dias, 10 anos): S\xE3o necess\xE1rios pelo menos 10 anos com "
                 "m\xEDnimas para Q7,10 (h\xE1 0).\r\n"
                 "Anos sem m\xEDnima: 2001 (dados ausentes na estiagem)\r\n");
  }

  // A file of dates and values has no consistency level to choose; the
  // dialog cancelled, or left unanswered, loads nothing.
  void importarCancelledLoadsNothing() {
    rig->start();
    const QString input = rig->fixture("serie.csv", "data;vazao\n2001-01-01;1,5\n2001-01-03;3\n");
    // The same file is queued twice for two attempts, but just one dialog answer follows: the
    // first import is cancelled by a click, the second is left unanswered.
    rig->dialogs.file_answers = {input, input};
    // Starts as true so that the check below also fails if the callback is not run.
    bool levels_offered = true;
    rig->dialogs.import_answers.push_back([&levels_offered](gui::ImportDialog& dialog) {
      levels_offered = dialog.findChild<QComboBox*>(QStringLiteral("nivel")) != nullptr;
      click_cancel(dialog);
    });

    rig->choose("Importar1");
    rig->choose("Importar1");

    QCOMPARE(rig->dialogs.imports.size(), std::size_t{2});
    const app::ImportPreview& preview = rig->dialogs.imports[0].preview;
    QCOMPARE(preview.file_name, std::string("serie.csv"));
    QVERIFY(preview.format == input::dated::Format::date_value_csv);
    // Here the period is the first and last date in the file, not whole months. The missing 2
    // January does not cut it short.
    QVERIFY(preview.first_day == std::chrono::sys_days(std::chrono::year(2001) / 1 / 1));
    QVERIFY(preview.last_day == std::chrono::sys_days(std::chrono::year(2001) / 1 / 3));
    QVERIFY(!levels_offered);
    QVERIFY(rig->dialogs.boxes.empty());
    QCOMPARE(rig->window.windowTitle(), start_caption);
    QCOMPARE(rig->window.grid_model().record_rows(), 0);
    QVERIFY(rig->window.grid_model().has_insert_row());
  }

  // The portal's zip of two stations, one in a zip of its own: the list
  // names both, each with its station and period; cancelled it loads
  // nothing, the second chosen is loaded with the default choices.
  void importarOfAZipAsksWhichStation() {
    rig->start();
    // One CSV sits in an inner zip and the other directly in the outer one, so the list has to
    // look inside nested archives.
    const QString input = rig->fixture(
        "download.zip", zip_of({{"56425000.zip", zip_of({{"vazoes_T_56425000.csv", hidroweb_download()}})},
                                {"vazoes_T_56500000.csv", hidroweb_download("56500000")}}));
    rig->dialogs.file_answers = {input, input};
    // No value cancels the choice; 1 is a zero-based index and picks the second station. The
    // single import answer queued next is for that second attempt.
    rig->dialogs.series_answers = {std::nullopt, 1};
    rig->dialogs.import_answers.push_back(click_ok);

    rig->choose("Importar1");
    // Cancelling the list must end the import before its own dialog opens, so the OK queued above
    // is still there for the second try.
    QVERIFY(rig->dialogs.imports.empty());
    rig->choose("Importar1");

    QCOMPARE(rig->dialogs.series_choices.size(), std::size_t{2});
    const ScriptedDialogs::ShownSeriesChoice& shown = rig->dialogs.series_choices[0];
    QCOMPARE(shown.parent, &rig->window);
    QCOMPARE(shown.request.caption, QStringLiteral("Importar"));
    QCOMPARE(shown.request.label,
             QStringLiteral("O arquivo download.zip tem vários arquivos de vazões. Escolha o que será importado:"));
    // A name inside an archive is joined to the archive's name with ":", which tells apart files
    // of the same name in different inner zips.
    QCOMPARE(shown.request.names, (QStringList{QStringLiteral("56425000.zip:vazoes_T_56425000.csv"),
                                               QStringLiteral("vazoes_T_56500000.csv")}));
    QCOMPARE(shown.request.items,
             (QStringList{QStringLiteral("56425000 - SÃO JOÃO, 01/01/2001 a 28/02/2001 (56425000.zip:vazoes_T_56425000.csv)"),
                          QStringLiteral("56500000 - SÃO JOÃO, 01/01/2001 a 28/02/2001 (vazoes_T_56500000.csv)")}));
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QCOMPARE(rig->dialogs.imports.size(), std::size_t{1});
    const app::ImportPreview& preview = rig->dialogs.imports[0].preview;
    QCOMPARE(preview.file_name, std::string("download.zip:vazoes_T_56500000.csv"));
    QCOMPARE(preview.station_code, std::string("56500000"));
    QVERIFY(preview.format == input::dated::Format::hidroweb);
    QVERIFY(rig->dialogs.boxes.empty());
    // The default choices take the consisted row where there is one: 30 and 31 January give 5 and
    // 10 instead of the raw 6 and 11. February has raw values only, 20.25, 10 and 40, so 10
    // appears twice.
    QCOMPARE(rig->rows(), (QStringList{QStringLiteral("40"), QStringLiteral("20.25"), QStringLiteral("10"),
                                       QStringLiteral("10"), QStringLiteral("5")}));
    QCOMPARE(QString::fromStdString(rig->window.principal().input_path()),
             input + QStringLiteral(":vazoes_T_56500000.csv"));
    QCOMPARE(rig->window.windowTitle(), QStringLiteral("Cálculo da Curva de Permanência Diária - Arquivo "
                                                       "download.zip:vazoes_T_56500000.csv (estação 56500000)"));
  }

  void frequenciaShowsTheFrequencyTable() {
    rig->start();
    rig->load_station_file();
    const QString caption = rig->window.windowTitle();

    rig->choose("Frequncia1");

    QCOMPARE(rig->column_titles(), (QStringList{QStringLiteral("vazao"), QStringLiteral("nobs"),
                                                QStringLiteral("frel"), QStringLiteral("facu")}));
    // Four observations in three classes: 40 is 1/4, or 25 %; 12.5 occurs twice, 50 %, which
    // brings the accumulated share to 75; 3.25 adds the last 25.
    QCOMPARE(rig->rows(), (QStringList{QStringLiteral("40|1|25|25"), QStringLiteral("12.5|2|50|75"),
                                       QStringLiteral("3.25|1|25|100")}));
    QVERIFY(!rig->window.grid_model().has_insert_row());
    QCOMPARE(rig->window.windowTitle(), caption);
    // The one box is the question asked by the load; counting the frequencies shows none.
    QVERIFY(rig->dialogs.boxes.size() == 1);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
  }

  void frequenciaByItsAccessLetter() {
    rig->start();
    QApplication::setActiveWindow(&rig->window);
    // Access letters work through Qt's shortcut handling, which requires the window to be active.
    QVERIFY(QTest::qWaitForWindowActive(&rig->window));
    rig->load_station_file();

    QTest::keyClick(&rig->window, Qt::Key_F, Qt::AltModifier);

    // Four columns mean that the frequency table is shown; the loaded series has one.
    QCOMPARE(rig->column_titles().size(), 4);
  }

  void salvarWritesTheReportToTheChosenPath() {
    rig->start();
    const QString input = rig->load_station_file();
    rig->choose("Frequncia1");
    const std::string report = rig->temp.file("RELATO.TXT");
    rig->dialogs.file_answers.push_back(QString::fromStdString(report));

    rig->choose("Salvar1");

    QCOMPARE(rig->dialogs.file_dialogs.size(), std::size_t{2});
    const gui::FileDialogRequest& dialog = rig->dialogs.file_dialogs[1].request;
    QCOMPARE(dialog.mode, gui::FileDialogMode::save);
    QCOMPARE(dialog.name_filters, QStringList{QStringLiteral("TEXTO (*.TXT) (*.TXT)")});
    QCOMPARE(dialog.selected_filter, 0);
    // The suggested name is the input file's, with the extension changed to TXT and without its
    // folder.
    QCOMPARE(dialog.file_name, QStringLiteral("POSTO.TXT"));
    QCOMPARE(rig->dialogs.boxes.size(), std::size_t{1});

    const std::string bytes = test_support::read_file(report);
    const std::string first_line = "Arquivo de Entrada: " + input.toStdString() + "\r\n";
    // Three classes but four values, since 12.5 counts twice. Here the report ends with these
    // lines, whereas an import's report goes on with the record of the study.
    const std::string last_lines = "N\xFAmero de classes: 3\r\nN\xFAmero de dados analisados: 4\r\n";
    QVERIFY(bytes.starts_with(first_line));
    QVERIFY(bytes.ends_with(last_lines));
    QVERIFY(bytes.find("12.5") != std::string::npos);
  }

  void salvarBeforeFrequenciaShowsTheClosedDatasetError() {
    rig->start();
    rig->load_station_file();
    // A path is queued so that the save gets past its dialog and reaches the frequency table,
    // which is still closed.
    rig->dialogs.file_answers.push_back(QString::fromStdString(rig->temp.file("RELATO.TXT")));

    rig->choose("Salvar1");

    QCOMPARE(rig->dialogs.boxes.size(), std::size_t{2});
    // Box 0 is the question asked by the load, so the error is box 1.
    const ScriptedDialogs::ShownBox& shown = rig->dialogs.boxes[1];
    QCOMPARE(shown.parent, &rig->window);
    QCOMPARE(shown.request.text, QStringLiteral("Cannot perform this operation on a closed dataset."));
    QCOMPARE(shown.request.caption, title);
    QCOMPARE(shown.request.icon, QMessageBox::Critical);
    QVERIFY(shown.request.buttons == std::vector<Button>{Button::ok});
    // The error ends the command but not the program: the window stays open and the hourglass is
    // not left behind.
    QVERIFY(rig->window.isVisible());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
  }

  void sairClosesTheWindowAndDeletesTheWorkTables() {
    rig->start();
    rig->load_station_file();
    // The path is copied before the close, so that it can still be checked once the folder has
    // been deleted.
    const std::string folder = rig->engine.private_directory();
    QVERIFY(exists(folder));

    rig->choose("Sair1");

    QVERIFY(!rig->window.isVisible());
    QVERIFY(!exists(folder));
    // The load's question is the one box shown; closing asks for no confirmation.
    QCOMPARE(rig->dialogs.boxes.size(), std::size_t{1});
  }

  // What the platform sends for the frame's close button, Alt+F4 and the
  // session's end.
  void aCloseFromThePlatformRunsTheSameClose() {
    rig->start();
    QVERIFY(QTest::qWaitForWindowExposed(&rig->window));
    const std::string folder = rig->engine.private_directory();

    QCloseEvent event;
    // The event goes to the native window behind the widget, not to the widget itself, so it takes
    // the path of a close that comes from outside the program.
    QCoreApplication::sendEvent(rig->window.windowHandle(), &event);

    // An accepted event tells the platform that the close went through; a refused one would leave
    // the window open.
    QVERIFY(event.isAccepted());
    QVERIFY(!rig->window.isVisible());
    QVERIFY(!exists(folder));
  }

  void aFailingCloseHandlerKeepsTheWindowOpen() {
    rig->start();
    const std::string folder = rig->engine.private_directory();
    // Set after start(), so the window opens normally and the failure hits the deletion of the
    // work tables during the close.
    rig->files.fail_remove(platform::io_code::access_denied);

    rig->choose("Sair1");

    // The close is abandoned when its handler fails: the window and the folder both remain, and
    // the message names the table that could not be removed.
    QVERIFY(rig->window.isVisible());
    QVERIFY(exists(folder));
    QCOMPARE(rig->dialogs.boxes.size(), std::size_t{1});
    QCOMPARE(rig->dialogs.boxes[0].request.caption, title);
    QCOMPARE(rig->dialogs.boxes[0].request.icon, QMessageBox::Critical);
    QCOMPARE(rig->dialogs.boxes[0].request.text, access_denied_message(folder));
  }

  void anErrorOfTheCreationHandlerIsShownAndTheWindowOpens() {
    // Must come before start(), because the creation handler opens the work tables in there.
    rig->files.fail_open(platform::io_code::access_denied);
    rig->start();

    QCOMPARE(rig->dialogs.boxes.size(), std::size_t{1});
    QCOMPARE(rig->dialogs.boxes[0].request.caption, title);
    QCOMPARE(rig->dialogs.boxes[0].request.text, access_denied_message(rig->engine.private_directory()));
    // The error is reported once and does not stop the start: the window still opens, with its
    // usual caption.
    QVERIFY(rig->window.isVisible());
    QCOMPARE(rig->window.windowTitle(), start_caption);
  }

  void theCursorFollowsTheCore() {
    rig->start();
    // Calls the window directly, without a load, to check the mapping itself: the hourglass is
    // Qt's WaitCursor, and going back to normal removes the override cursor rather than putting an
    // arrow in its place.
    rig->window.set_cursor(platform::Cursor::hourglass);
    QVERIFY(QGuiApplication::overrideCursor() != nullptr);
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    rig->window.set_cursor(platform::Cursor::normal);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
  }
};

// Creates a full QApplication, which widgets need, and runs the slots in the order of their
// declaration. The .moc include after it is required because a class with Q_OBJECT is defined in
// this source file.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
