// The main window and the curve's window together on a laptop's screen of
// 1366x768 (the offscreen platform with window frames): the curve's window
// opens inside the screen below the main window's caption and menu bar,
// its chart at least 480x320 and its side table whole; a table with a long
// text widens the window rather than the table scrolling.
#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <memory>

#include "gui/desktop_run.h"
#include "hidroweb_station.h"
#include "window_rig.h"

using namespace cp;

namespace {

// The main window's frame from its top down to its menu bar's bottom, in
// screen coordinates.
QRect caption_and_menus(const gui::MainWindow& window) {
  const QWidget& menus = *window.menuBar();
  const int bottom = menus.mapToGlobal(QPoint(0, menus.height())).y();
  const QRect frame = window.frameGeometry();
  return {frame.left(), frame.top(), frame.width(), bottom - frame.top()};
}

}  // namespace

class LaptopScreenTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<WindowRig> rig;

  // Both windows as they open: the curve's inside the screen, under the
  // main window's caption and menus, its chart no smaller than 480x320,
  // its table without a sideways scroll bar.
  void check_both_windows(const gui::CurveWindow& curve_window) {
    const QRect screen(0, 0, 1366, 768);
    QCOMPARE(rig->window.screen()->availableGeometry(), screen);
    QVERIFY(screen.contains(rig->window.frameGeometry()));
    const QRect frame = curve_window.frameGeometry();
    QVERIFY(screen.contains(frame));
    QVERIFY(!frame.intersects(caption_and_menus(rig->window)));
    const auto* chart = curve_window.findChild<QWidget*>(QStringLiteral("grafico"));
    const auto* table = curve_window.findChild<QTableWidget*>(QStringLiteral("resumo"));
    QVERIFY(chart != nullptr && table != nullptr);
    QVERIFY(chart->width() >= gui::chart_minimum_width && chart->height() >= gui::chart_minimum_height);
    QTRY_COMPARE(table->horizontalScrollBar()->maximum(), 0);
  }

 private slots:
  void initTestCase() {
    gui::prepare_application();
    QApplication::setQuitOnLastWindowClosed(false);
  }
  void init() { rig = std::make_unique<WindowRig>(); }
  void cleanup() { rig.reset(); }

  void aStationFilesCurveOpensAtItsDesignedSizeUnderTheMenus() {
    rig->start();
    QVERIFY(QTest::qWaitForWindowExposed(&rig->window));
    rig->load_station_file();
    rig->choose("Frequncia1");
    rig->choose("Grafico1");
    gui::CurveWindow* curve_window = rig->window.curve_window();
    QVERIFY(curve_window != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(curve_window));

    check_both_windows(*curve_window);
    QCOMPARE(curve_window->width(), 1100);
    // As tall as the screen leaves under the menus, less its frame.
    const int below_menus = 768 - caption_and_menus(rig->window).bottom() - 1;
    const int caption_and_borders = curve_window->frameGeometry().height() - curve_window->height();
    QCOMPARE(curve_window->frameGeometry().height(), std::min(below_menus, 640 + caption_and_borders));
  }

  // A Hidroweb import's side table has the day counts by status, a long
  // text: the window opens wider than designed, the chart keeping 640
  // pixels of width.
  void anImportsLongerTableWidensTheWindow() {
    rig->start();
    QVERIFY(QTest::qWaitForWindowExposed(&rig->window));
    rig->dialogs.file_answers.push_back(rig->fixture(
        "vazoes_T_11111111.csv", hidroweb_station("11111111", "RIO DAS ANTAS", std::chrono::year(2001) / 1, 24,
                                                  [](int month, int day) { return 10.0 + month + day / 10.0; })));
    rig->dialogs.import_answers.push_back(click_ok);
    rig->choose("Importar1");
    rig->choose("Frequncia1");
    rig->choose("Grafico1");
    gui::CurveWindow* curve_window = rig->window.curve_window();
    QVERIFY(curve_window != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(curve_window));

    check_both_windows(*curve_window);
    QVERIFY(curve_window->width() > 1100);
    QVERIFY(curve_window->findChild<QWidget*>(QStringLiteral("grafico"))->width() >= 640);
  }
};

QTEST_MAIN(LaptopScreenTest)
#include "laptop_screen_test.moc"
