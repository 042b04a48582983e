// The desktop program's start-up once its QApplication exists, in the
// order of the design: the database engine, the application title, the main
// window with its creation handler, then the event loop until the window's
// close ends the run.
#pragma once

#include <optional>
#include <string>

#include "gui/qt_dialogs.h"
#include "platform/files/file_system.h"
#include "platform/interrupts/interrupt_watch.h"

namespace cp::gui {

// Settings the Qt application needs before any window: the C library's
// numbers back to the full stop (QApplication adopts the user's locale, and
// the core writes the report's numbers with the C library) and the icon of
// every window. The application title stays with the core's app::Application (the
// error boxes' caption): Qt's display name would be appended to the frame's
// caption, which the window keeps exactly as the core sets it.
void prepare_application();

// Starts the engine in `temp_root` (the system's temporary folder when
// empty); when it cannot, shows its message in the fatal box "Application
// Error" and returns 1 before any window exists. Otherwise creates the main
// window, runs FormCreate under the default handler (an error is shown and
// the window opens all the same), shows the window, runs the event loop and
// returns its exit code, 0 once the window has closed. With `file`, the
// event loop's first work is to load it (MainWindow::open_file), in the
// window shown. With `interrupts`, SIGINT, SIGTERM and SIGHUP close the
// window while it is open and the run ends with 128 + the signal
// (interrupt_close.h).
// Requires: a QApplication exists.
int run_desktop(QtDialogs& dialogs, platform::FileSystem& files, char decimal_separator,
                const std::string& temp_root = {}, platform::InterruptWatch* interrupts = nullptr,
                const std::optional<std::string>& file = std::nullopt);

}  // namespace cp::gui
