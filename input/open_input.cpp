#include "input/open_input.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "app/principal.h"
#include "common/path_text.h"

using platform::Button;
using platform::ButtonSet;
using platform::MessageKind;

namespace {

std::string upper_case(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

}  // namespace

void TPrincipal::Abrir1Click() {
  if (!host_.run_open_dialog(Abrir)) return;
  ArqEntrada = Abrir.file_name;
  if (!engine_.files().is_existing_file(ArqEntrada)) {
    host_.message_box("Arquivo " + ArqEntrada + "\r" + open_input::missing_file_tail,
                      MessageKind::error, ButtonSet::ok_only());
    return;
  }
  const std::string extension = upper_case(common::extension_of(ArqEntrada));
  if (extension == ".DSC") {
    const Button answer = host_.message_box(open_input::daily_question, MessageKind::confirmation,
                                            ButtonSet::yes_no_cancel());
    if (answer == Button::yes) Carregar_MSDHD_Diario();
    if (answer == Button::no) Carregar_MSDHD_Mensal();
  } else if (extension == ".TXT") {
    Carregar_TXT();
  } else if (extension == ".DES") {
    Carregar_DES();
  } else {
    host_.message_box("Arquivo " + ArqEntrada + "\r" + open_input::unknown_type_tail,
                      MessageKind::error, ButtonSet::ok_only());
  }
}

void TPrincipal::Carregar_TXT() {
  host_.message_box(open_input::not_implemented, MessageKind::information, ButtonSet::ok_only());
}
