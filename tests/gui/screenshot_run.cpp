// screenshot_run <station file> <picture.png>: the real main window on the
// display it is given (a virtual X server in scripts/screenshot.sh), the
// station file opened through "A&brir" with its daily values, the frequency
// table made with "&Frequência", then the window as the X server shows it
// saved as PNG and the window closed. The dialogs are answered by the
// program (the path, then Yes); exit code 0 when the picture was saved
// after a load without any error box.
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <iostream>

#include "gui/desktop_run.h"
#include "gui/main_window.h"
#include "platform/table/engine.h"
#include "platform/files/file_system.h"
#include "scripted_dialogs.h"

using namespace cp;

namespace {

void choose(gui::MainWindow& window, const char* name) {
  if (QAction* action = window.findChild<QAction*>(QString::fromLatin1(name)); action != nullptr) action->trigger();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: screenshot_run <station file> <picture.png>\n";
    return 2;
  }
  QApplication application(argc, argv);
  gui::prepare_application();
  platform::PosixFileSystem files;
  platform::Engine engine(files, '.');
  ScriptedDialogs dialogs;
  dialogs.file_answers.push_back(QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath());
  dialogs.box_answers.push_back(platform::Button::yes);

  gui::MainWindow window(engine, dialogs);
  window.start();
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) {
    std::cerr << "screenshot_run: the window was not shown\n";
    return 1;
  }
  choose(window, "Abrir1");
  choose(window, "Frequncia1");
  QTest::qWait(200);

  const QPixmap picture = window.screen()->grabWindow(window.winId());
  const bool saved = !picture.isNull() && picture.save(QString::fromLocal8Bit(argv[2]), "PNG");
  const bool loaded = dialogs.boxes.size() == 1 && window.grid_model().columnCount() == 4;
  window.close();
  if (!saved) std::cerr << "screenshot_run: the picture could not be saved\n";
  if (!loaded) std::cerr << "screenshot_run: the station file did not load as expected\n";
  return saved && loaded ? 0 : 1;
}
