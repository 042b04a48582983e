// curva-permanencia: the flow-duration curve of a river-flow series, in its
// desktop window. Takes one file to load, --help and --version, read before
// Qt starts; its one setting is the import's last choices (ImportMemory).
#include <QApplication>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/window_command_line.h"
#include "gui/desktop_run.h"
#include "gui/display_start.h"
#include "gui/qt_translations.h"
#include "gui/widget_dialogs.h"
#include "platform/files/file_system.h"
#include "platform/numbers/float_text.h"
#include "platform/interrupts/interrupt_watch.h"

namespace cp::gui {
namespace {

const char* environment_variable(const char* name) { return std::getenv(name); }

// Writes `text` to standard output: 0, or 1 with a message when it could
// not be written.
int print(const std::string& text) {
  std::cout << text << std::flush;
  if (std::cout) return 0;
  std::cerr << "curva-permanencia: não foi possível escrever na saída padrão.\n";
  return 1;
}

}  // namespace
}  // namespace cp::gui

int main(int argc, char** argv) {
  namespace command_line = cp::app::window_command_line;
  const auto parsed = command_line::parse(std::vector<std::string>(argv + 1, argv + argc));
  if (const auto* reason = std::get_if<std::string>(&parsed)) {
    std::cerr << "curva-permanencia: " << *reason << "\nUse --help para ver as opções.\n";
    return 2;
  }
  const command_line::WindowRequest& request = std::get<command_line::WindowRequest>(parsed);
  if (request.action == command_line::WindowRequest::Action::help) return cp::gui::print(command_line::usage());
  if (request.action == command_line::WindowRequest::Action::version)
    return cp::gui::print(command_line::version_text() + "\n");
  if (!command_line::has_display(cp::gui::environment_variable)) {
    std::cerr << command_line::no_display_message << '\n';
    return 1;
  }
  // Before any thread, Qt's included.
  cp::platform::InterruptWatch interrupts;
  // Qt sees only the program's name: the arguments are ours, read above.
  int qt_argc = 1;
  char* qt_argv[] = {argv[0], nullptr};
  std::optional<cp::gui::DisplayStartGuard> display_start(std::in_place,
                                                          command_line::display_failed_message(cp::gui::environment_variable));
  QApplication application(qt_argc, qt_argv);
  display_start.reset();
  cp::gui::prepare_application();
  cp::gui::install_qt_translations(QLocale::system());
  cp::gui::WidgetDialogs dialogs;
  cp::platform::PosixFileSystem files;
  return cp::gui::run_desktop(dialogs, files, cp::platform::decimal_separator_from_environment(), {}, &interrupts,
                              request.file);
}
