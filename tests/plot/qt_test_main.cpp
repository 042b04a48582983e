// The main of the plot's tests: Qt Charts draws with widgets, so a
// QApplication exists for the whole run, on the offscreen platform unless
// QT_QPA_PLATFORM says otherwise, with the C library's numbers left as the
// core expects them.
#include <gtest/gtest.h>

#include <QApplication>
#include <clocale>
#include <cstdlib>

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
