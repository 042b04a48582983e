// A user's whole session, by keyboard, on the real window with Qt's own
// dialogs and boxes: Alt+A, B opens a station file named in the open
// dialog, Enter answers Yes, Alt+F makes the frequency table, Alt+A, S saves
// the report under a name given in the save dialog, Alt+S closes the window.
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "gui/desktop_run.h"
#include "gui/main_window.h"
#include "gui/widget_dialogs.h"
#include "platform/table/engine.h"
#include "platform/files/file_system.h"
#include "support/station_file.h"
#include "support/temp_dir.h"

using namespace cp;

namespace {

// Runs `answer` on the next modal widget once its own event loop runs
// (looking again every 10 ms, for at most 5 s).
void when_modal(std::function<void(QWidget*)> answer, int tries = 500) {
  QTimer::singleShot(10, [answer, tries] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr && tries > 0) {
      when_modal(answer, tries - 1);
    } else {
      answer(modal);
    }
  });
}

// Puts `path` into the file dialog's name field, as pasting it does (typed
// letter by letter, the field's completion would rewrite it), and presses
// Enter on the dialog, its default button; runs `then` once the next modal
// widget is up.
void enter_file_name(const QString& path, std::function<void(QWidget*)> then = {}) {
  when_modal([path, then](QWidget* modal) {
    QLineEdit* name = modal != nullptr ? modal->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
    if (name == nullptr) return;
    if (then) when_modal(then);
    name->setText(path);
    QTest::keyClick(modal, Qt::Key_Return);
  });
}

// Opens the drop-down of the bar's first entry with Alt+A, then picks the
// entry whose access letter is `letter`.
void arquivos(gui::MainWindow& window, Qt::Key letter) {
  QTest::keyClick(&window, Qt::Key_A, Qt::AltModifier);
  QMenu* menu = window.menuBar()->actions().first()->menu();
  QTRY_VERIFY(menu->isVisible());
  QTest::keyClick(menu, letter);
}

// What a desktop's window manager does when a dialog or box has gone: the
// main window is active again (the offscreen platform has no manager).
void give_back_the_keyboard(gui::MainWindow& window) {
  QApplication::setActiveWindow(&window);
  QVERIFY(QTest::qWaitForWindowActive(&window));
}

}  // namespace

class EndToEndTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    gui::prepare_application();
    QApplication::setQuitOnLastWindowClosed(false);
  }

  void openFrequencySaveAndCloseByKeyboard() {
    test_support::TempDir temp;
    StationRecord record;
    record.set_daily(3, 1, 20).set_daily(3, 2, 10).set_daily(3, 3, 20);
    const std::string input = temp.file("POSTO.DSC");
    test_support::write_file(input, record.bytes());
    const std::string report = temp.file("POSTO.TXT");

    platform::PosixFileSystem files;
    platform::Engine engine(files, '.', temp.path());
    gui::WidgetDialogs dialogs;
    gui::MainWindow window(engine, dialogs);
    window.start();
    window.show();
    give_back_the_keyboard(window);

    bool question_asked = false;
    enter_file_name(QString::fromStdString(input), [&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      question_asked = box != nullptr && box->text() == QStringLiteral("Tomar como base os dados Diários ?");
      if (box != nullptr) QTest::keyClick(box, Qt::Key_Return);
    });
    arquivos(window, Qt::Key_B);
    QTRY_VERIFY(question_asked);
    QTRY_COMPARE(window.grid_model().record_rows(), 3);
    QCOMPARE(window.windowTitle(), QStringLiteral("Cálculo da Curva de Permanência Diária - Arquivo POSTO.DSC"));

    give_back_the_keyboard(window);
    QTest::keyClick(&window, Qt::Key_F, Qt::AltModifier);
    QCOMPARE(window.grid_model().columnCount(), 4);
    QCOMPARE(window.grid_model().record_rows(), 2);

    enter_file_name(QString::fromStdString(report));
    arquivos(window, Qt::Key_S);
    QTRY_VERIFY(std::filesystem::exists(report));

    const std::string folder = engine.private_directory();
    give_back_the_keyboard(window);
    QTest::keyClick(&window, Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY(!window.isVisible());
    QVERIFY(!std::filesystem::exists(folder));
  }
};

QTEST_MAIN(EndToEndTest)
#include "end_to_end_test.moc"
