// fit_in: a window's frame kept, moved or shrunk to lie inside a screen's
// available area, on the desktops the curve's window meets (a panel at the
// top or the bottom, a second screen to the right).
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
};

QTEST_MAIN(ScreenFitTest)
#include "screen_fit_test.moc"
