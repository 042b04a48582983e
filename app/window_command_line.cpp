/*
 * Turns the arguments into a request or a refusal text, and builds the messages for the terminal.
 * Nothing here prints or reads the environment: texts are returned, and variables come through the
 * caller's `variable` function. Both display functions walk `display_variables` in its order, but
 * they treat an empty value differently.
 */
#include "app/window_command_line.h"

namespace cp::app::window_command_line {

// A refusal returns from inside the loop, while help and version are settled after it, so
// {"--help", "-x"} is refused rather than answered with the help.
std::variant<WindowRequest, std::string> parse(const std::vector<std::string>& arguments) {
  WindowRequest request;
  bool help = false, version = false, only_files = false;
  for (const std::string& argument : arguments) {
    // An empty argument counts as a file name, as does everything after "--", a second "--"
    // included.
    if (only_files || argument == "-" || argument.empty() || argument[0] != '-') {
      // Tests whether a name was given, not its text, so even an empty first name makes a second
      // one excess.
      if (request.file) return "argumentos demais: a janela abre um só ARQUIVO (a mais: \"" + argument + "\")";
      request.file = argument;
    } else if (argument == "--") {
      only_files = true;
    } else if (argument == "--help" || argument == "-h") {
      help = true;
    } else if (argument == "--version") {
      version = true;
    } else {
      return "opção desconhecida: " + argument;
    }
  }
  // A fresh request drops any file name already read.
  if (help) return WindowRequest{WindowRequest::Action::help, std::nullopt};
  if (version) return WindowRequest{WindowRequest::Action::version, std::nullopt};
  return request;
}

std::string usage() {
  return "Uso: curva-permanencia [ARQUIVO]\n"
         "     curva-permanencia --help | --version\n"
         "\n"
         "Abre a janela \"Cálculo da Curva de Permanência\". Com ARQUIVO, carrega-o\n"
         "como o menu carregaria: um arquivo de posto MSDHD .DSC (a janela pergunta se\n"
         "usa os valores diários ou os mensais) ou uma série de texto DUVEK .DES, pela\n"
         "extensão, como \"Abrir\"; um arquivo datado de vazões diárias, reconhecido\n"
         "pelo conteúdo (Hidroweb .csv, .txt ou .zip, USGS RDB, GRDC, CSV de datas e\n"
         "vazões), como \"Importar...\". Um erro é mostrado numa caixa, e a janela\n"
         "continua aberta.\n"
         "\n"
         "  --help      mostra esta ajuda\n"
         "  --version   escreve a versão, como \"" + version_text() + "\"\n"
         "  --          termina as opções: o argumento seguinte é o ARQUIVO\n"
         "\n"
         "A janela precisa de uma tela: DISPLAY ou WAYLAND_DISPLAY (ou\n"
         "QT_QPA_PLATFORM). Código de saída: 0 quando a janela se fecha; 1 sem tela,\n"
         "quando a tela não abre ou quando as tabelas de trabalho não podem ser\n"
         "criadas; 2 para argumentos inválidos; 128 + o sinal para SIGINT, SIGTERM e\n"
         "SIGHUP.\n";
}

// The std::string on the left makes + a concatenation; two plain literals could not be added.
std::string version_text() { return std::string("curva-permanencia ") + CP_VERSION; }

bool has_display(const std::function<const char*(const char*)>& variable) {
  for (const char* name : display_variables) {
    const char* value = variable(name);
    // The null test must come first, since the value is dereferenced next.
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

std::string display_failed_message(const std::function<const char*(const char*)>& variable) {
  std::string settings;
  for (const char* name : display_variables) {
    const char* value = variable(name);
    // Skips only unset variables: one set to nothing still appears, as "DISPLAY=".
    if (value == nullptr) continue;
    // With DISPLAY at ":9" and QT_QPA_PLATFORM at "xcb", `settings` becomes "DISPLAY=:9
    // QT_QPA_PLATFORM=xcb".
    if (!settings.empty()) settings += ' ';
    settings.append(name).append("=").append(value);
  }
  std::string message = "curva-permanencia: não foi possível abrir a tela";
  if (!settings.empty()) message.append(" (").append(settings).append(")");
  return message;
}

}  // namespace cp::app::window_command_line
