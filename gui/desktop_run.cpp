/*
 * Runs the desktop session from engine start to the end of the event loop, with the window icon
 * and numeric locale set by a separate step. Both failure and normal closing come back as an exit
 * code.
 */
#include "gui/desktop_run.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>
#include <clocale>
#include <optional>

#include "gui/interrupt_close.h"
#include "gui/main_window.h"
#include "platform/table/engine.h"
#include "platform/errors.h"

namespace cp::gui {

namespace {

constexpr const char* fatal_error_caption = "Application Error";

}  // namespace

void prepare_application() {
  std::setlocale(LC_NUMERIC, "C");
  QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/curva-permanencia.xpm")));
}

int run_desktop(QtDialogs& dialogs, platform::FileSystem& files, char decimal_separator,
                const std::string& temp_root, platform::InterruptWatch* interrupts,
                const std::optional<std::string>& file) {
  // Locals are destroyed in reverse order: the interrupt closer goes before the window it refers
  // to, and the window before the engine it uses.
  std::optional<platform::Engine> engine;
  try {
    engine.emplace(files, decimal_separator, temp_root);
  } catch (const platform::EngineInitError& error) {
    dialogs.run_message_box(nullptr, error_box_request(error.what(), fatal_error_caption));
    return 1;
  }
  MainWindow window(*engine, dialogs);
  std::optional<InterruptClose> interrupt_close;
  if (interrupts != nullptr) interrupt_close.emplace(*interrupts, window);
  window.start();
  window.show();
  // The zero timer fires only once exec() runs; the lambda holds its own copy of the path.
  if (file) QTimer::singleShot(0, &window, [&window, path = *file] { window.open_file(path); });
  return QApplication::exec();
}

}  // namespace cp::gui
