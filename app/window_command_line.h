// The desktop program's command line and the display it needs, both read
// before Qt starts, so that --help, --version and a wrong argument are
// answered on the terminal without a display, and a missing display is said
// in one line instead of ending in Qt's abort.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace cp::app::window_command_line {

// What the command line asks for.
struct WindowRequest {
  enum class Action { open_window, help, version };
  Action action = Action::open_window;
  std::optional<std::string> file;  // the file to load once the window is open
};

// Reads `arguments` (the program's name left out): at most one file name,
// and the options --help (or -h) and --version; "--" ends the options, and
// "-" alone is a file name. --help wins over --version, and either over
// the file. Returns the request, or the reason it is refused, in
// Portuguese: "opção desconhecida: X", or "argumentos demais: ..." for a
// second file name.
std::variant<WindowRequest, std::string> parse(const std::vector<std::string>& arguments);

// The usage text --help writes, in Portuguese, ending with a line end.
std::string usage();

// "curva-permanencia X.Y", the version of CMake's project(VERSION).
std::string version_text();

// The one line said on standard error when there is no display, without
// its line end.
inline constexpr const char* no_display_message =
    "curva-permanencia: não há tela disponível (defina DISPLAY ou WAYLAND_DISPLAY)";

// The one line said when Qt cannot open the display it was given (a server
// that does not answer, a platform that does not load), without its line
// end: "curva-permanencia: não foi possível abrir a tela (DISPLAY=:9)",
// naming each of DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM that is set.
// `variable` as for has_display.
std::string display_failed_message(const std::function<const char*(const char*)>& variable);

// The variables that name where the window is shown.
inline constexpr const char* display_variables[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};

// True when the environment names a display or a Qt platform to show the
// window on: DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM set and not empty.
// `variable` returns a variable's value, or null when it is not set (as
// std::getenv does).
bool has_display(const std::function<const char*(const char*)>& variable);

}  // namespace cp::app::window_command_line
