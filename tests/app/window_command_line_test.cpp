// The window's command line, read before Qt starts: one file, --help and
// --version, "--" before a file that starts with "-", and the refusals; and
// whether the environment names a display.
#include "app/window_command_line.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <variant>
#include <vector>

using namespace cp;

namespace {

using app::window_command_line::WindowRequest;
using Action = WindowRequest::Action;

// A lone "-" is a file name, and so is anything after "--", even "--help". Help wins over version,
// and version wins over a file, which is then not kept in the request.
TEST(WindowCommandLine, ReadsOneFileHelpAndVersion) {
  struct Case {
    std::vector<std::string> arguments;
    Action action;
    std::optional<std::string> file;
  };
  const Case cases[] = {
      {{}, Action::open_window, std::nullopt},
      {{"/dados/POSTO.DSC"}, Action::open_window, "/dados/POSTO.DSC"},
      {{"nome com espaço.DES"}, Action::open_window, "nome com espaço.DES"},
      {{"-"}, Action::open_window, "-"},
      {{"--", "-estranho.DSC"}, Action::open_window, "-estranho.DSC"},
      {{"--", "--help"}, Action::open_window, "--help"},
      {{"--help"}, Action::help, std::nullopt},
      {{"-h"}, Action::help, std::nullopt},
      {{"--version"}, Action::version, std::nullopt},
      {{"--version", "--help"}, Action::help, std::nullopt},
      {{"POSTO.DSC", "--version"}, Action::version, std::nullopt},
  };
  // Each case is parsed on its own, and the trace names its arguments when a check fails.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const auto parsed = app::window_command_line::parse(c.arguments);
    // The refusal's text is fetched only if the assertion fails. When it holds, the variant has no
    // string and the get would throw.
    ASSERT_TRUE(std::holds_alternative<WindowRequest>(parsed)) << std::get<std::string>(parsed);
    EXPECT_EQ(std::get<WindowRequest>(parsed).action, c.action);
    EXPECT_EQ(std::get<WindowRequest>(parsed).file, c.file);
  }
}

// One bad argument refuses the whole line, even after a valid "--help". "--help=x" is not taken as
// "--help", and Qt's own "-platform" is unknown here. "--" does not restart the count of files, so
// "B.DSC" is one too many with or without it.
TEST(WindowCommandLine, RefusesAnUnknownOptionAndASecondFile) {
  struct Case {
    std::vector<std::string> arguments;
    std::string reason;
  };
  const Case cases[] = {
      {{"--nada"}, "opção desconhecida: --nada"},
      {{"POSTO.DSC", "-platform"}, "opção desconhecida: -platform"},
      {{"--help=x"}, "opção desconhecida: --help=x"},
      {{"--help", "--nada"}, "opção desconhecida: --nada"},
      {{"A.DSC", "B.DSC"}, "argumentos demais: a janela abre um só ARQUIVO (a mais: \"B.DSC\")"},
      {{"A.DSC", "--", "B.DSC"}, "argumentos demais: a janela abre um só ARQUIVO (a mais: \"B.DSC\")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const auto parsed = app::window_command_line::parse(c.arguments);
    // This must stop the test on failure, since getting the string from a parsed request would
    // throw.
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
    EXPECT_EQ(std::get<std::string>(parsed), c.reason);
  }
}

// Unset and empty differ in the message but not in the answer. An unset variable is left out, an
// empty one is printed as "DISPLAY=", and neither names a display.
TEST(WindowCommandLine, ADisplayIsNamedByAnyOfItsVariablesSetAndNotEmpty) {
  struct Case {
    std::map<std::string, std::string> environment;
    bool display;
    std::string failure;
  };
  // The message lists the variables in a fixed order, DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM,
  // whatever order the case gives them in. Others, such as HOME, are ignored in both results.
  const Case cases[] = {
      {{}, false, "curva-permanencia: não foi possível abrir a tela"},
      {{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}},
       false,
       "curva-permanencia: não foi possível abrir a tela (DISPLAY= WAYLAND_DISPLAY= QT_QPA_PLATFORM=)"},
      {{{"HOME", "/root"}}, false, "curva-permanencia: não foi possível abrir a tela"},
      {{{"DISPLAY", ":0"}}, true, "curva-permanencia: não foi possível abrir a tela (DISPLAY=:0)"},
      {{{"WAYLAND_DISPLAY", "wayland-0"}}, true,
       "curva-permanencia: não foi possível abrir a tela (WAYLAND_DISPLAY=wayland-0)"},
      {{{"QT_QPA_PLATFORM", "offscreen"}, {"DISPLAY", ":1"}}, true,
       "curva-permanencia: não foi possível abrir a tela (DISPLAY=:1 QT_QPA_PLATFORM=offscreen)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failure);
    // Takes the place of getenv, with the same contract: null for an unset variable, otherwise a C
    // string. The pointer belongs to the case's map, which outlives both calls. Reading a map
    // keeps the test independent of the environment it runs in.
    const auto variable = [&c](const char* name) -> const char* {
      const auto found = c.environment.find(name);
      return found == c.environment.end() ? nullptr : found->second.c_str();
    };
    EXPECT_EQ(app::window_command_line::has_display(variable), c.display);
    // The message is checked for the cases with a display as well, since a named display may still
    // fail to open.
    EXPECT_EQ(app::window_command_line::display_failed_message(variable), c.failure);
  }
}

}  // namespace
