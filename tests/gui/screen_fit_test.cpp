// fit_in: a window's frame kept, moved or shrunk to lie inside a screen's
// available area, on the desktops the curve's window meets (a panel at the
// top or the bottom, a second screen to the right); place_under_menus: the
// curve's window beside the main window on a 1366x768 laptop screen and on
// others, the main window's caption and menus left uncovered.
#include <QTest>

#include "gui/screen_fit.h"

using namespace cp;

class ScreenFitTest : public QObject {
  Q_OBJECT

 private slots:
  void theFrameEndsInsideTheAvailableArea_data() {
    QTest::addColumn<QRect>("wanted");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("fitted");
    // 1366x768 less a 28-pixel panel at the bottom: moved up, as tall as it can be.
    QTest::newRow("too low and too tall") << QRect(-130, 275, 1100, 780) << QRect(0, 0, 1366, 740)
                                          << QRect(0, 0, 1100, 740);
    // 1440x900 less a 32-pixel panel at the top: only moved up.
    QTest::newRow("past the bottom") << QRect(170, 275, 1100, 670) << QRect(0, 32, 1440, 868)
                                     << QRect(170, 230, 1100, 670);
    QTest::newRow("inside already") << QRect(100, 50, 1100, 670) << QRect(0, 0, 1920, 1050)
                                    << QRect(100, 50, 1100, 670);
    QTest::newRow("above and left of it") << QRect(-300, -58, 1100, 670) << QRect(0, 32, 1440, 868)
                                          << QRect(0, 32, 1100, 670);
    QTest::newRow("wider and taller") << QRect(10, 10, 1100, 640) << QRect(0, 0, 800, 600)
                                      << QRect(0, 0, 800, 600);
    // A second screen to the right of a first one of 1920 pixels.
    QTest::newRow("second screen") << QRect(3000, 100, 1100, 670) << QRect(1920, 0, 1280, 1000)
                                   << QRect(2100, 100, 1100, 670);
    QTest::newRow("exactly the area") << QRect(0, 32, 1440, 868) << QRect(0, 32, 1440, 868)
                                      << QRect(0, 32, 1440, 868);
  }
  void theFrameEndsInsideTheAvailableArea() {
    QFETCH(QRect, wanted);
    QFETCH(QRect, available);
    QFETCH(QRect, fitted);

    QCOMPARE(gui::fit_in(wanted, available), fitted);
    QVERIFY(available.contains(fitted));
  }

  // The main window as designed: its frame at (200, 112), 440x300, its
  // caption and menu bar down to y = 166. The curve's window asks for a
  // frame of 1102x671 and needs at least 760x420.
  void theCurvesWindowLeavesTheMainWindowsMenusInSight_data() {
    QTest::addColumn<QRect>("owner_frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("placed");
    const QRect designed(200, 112, 440, 300);
    // 1366x768 less a 28-pixel panel at the bottom: under the menus, as tall as the rest.
    QTest::newRow("1366x768, panel at the bottom") << designed << QRect(0, 0, 1366, 740) << QRect(0, 167, 1102, 573);
    // The same screen with a 27-pixel bar at the top.
    QTest::newRow("1366x768, bar at the top") << designed << QRect(0, 27, 1366, 741) << QRect(0, 167, 1102, 601);
    QTest::newRow("1920x1080") << designed << QRect(0, 0, 1920, 1050) << QRect(0, 167, 1102, 671);
    // The main window moved near the bottom of the screen: the room under
    // its menus (295 pixels) is too low, so the window goes above it.
    QTest::newRow("main window low on the screen")
        << QRect(1400, 700, 440, 300) << QRect(0, 0, 1920, 1050) << QRect(818, 29, 1102, 671);
  }
  void theCurvesWindowLeavesTheMainWindowsMenusInSight() {
    QFETCH(QRect, owner_frame);
    QFETCH(QRect, available);
    QFETCH(QRect, placed);
    const QRect owner_top(owner_frame.topLeft(), QSize(owner_frame.width(), 55));

    const QRect frame = gui::place_under_menus(owner_frame, owner_top, QSize(1102, 671), QSize(760, 420), available);

    QCOMPARE(frame, placed);
    QVERIFY(available.contains(frame));
    QVERIFY(!frame.intersects(owner_top));
    QVERIFY(frame.width() >= 760 && frame.height() >= 420);
  }

  // A screen with no room above or below the main window for the smallest
  // frame: fitted into the whole screen, as large as it can be.
  void aScreenTooSmallForBothTakesTheWholeArea() {
    const QRect owner_frame(200, 112, 440, 300);
    const QRect owner_top(200, 112, 440, 55);
    QCOMPARE(gui::place_under_menus(owner_frame, owner_top, QSize(1102, 671), QSize(760, 420), QRect(0, 0, 1024, 500)),
             QRect(0, 0, 1024, 500));
  }
};

QTEST_MAIN(ScreenFitTest)
#include "screen_fit_test.moc"
