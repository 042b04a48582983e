// curva-permanencia: the flow-duration curve of a river-flow series, in its
// desktop window. Takes no arguments and reads no configuration.
#include <QApplication>

#include "gui/desktop_run.h"
#include "gui/widget_dialogs.h"
#include "platform/files/file_system.h"
#include "platform/numbers/float_text.h"
#include "platform/interrupts/interrupt_watch.h"

int main(int argc, char** argv) {
  // Before any thread, Qt's included.
  platform::InterruptWatch interrupts;
  QApplication application(argc, argv);
  prepare_application();
  WidgetDialogs dialogs;
  platform::PosixFileSystem files;
  return run_desktop(dialogs, files, platform::decimal_separator_from_environment(), {}, &interrupts);
}
