#include "app/principal.h"

#include "app/design.h"

TPrincipal::TPrincipal(WindowHost& host, platform::Engine& engine)
    : Frequencia(engine), resultado(engine), host_(host), engine_(engine), screen_(host) {
  Arquivo1 = {"Arquivo1", design::caption_arquivos, {&Abrir1, &Salvar1}, nullptr};
  Abrir1 = {"Abrir1", design::caption_abrir, {}, &TPrincipal::Abrir1Click};
  Salvar1 = {"Salvar1", design::caption_salvar, {}, &TPrincipal::Salvar1Click};
  Frequncia1 = {"Frequncia1", design::caption_frequencia, {}, &TPrincipal::Frequncia1Click};
  Grafico1 = {"Grafico1", design::caption_grafico, {}, &TPrincipal::Grafico1Click};
  Sair1 = {"Sair1", design::caption_sair, {}, &TPrincipal::Sair1Click};
  MainMenu1.Items = {&Arquivo1, &Frequncia1, &Grafico1, &Sair1};

  Abrir.filter = design::open_filter;
  salvar.filter = design::save_filter;

  fonte.set_data_set(&Frequencia);
  DBGrid1.DataSource = &fonte;
}

TPrincipal::~TPrincipal() {
  fonte.set_link(nullptr);
  fonte.set_data_set(nullptr);
}

void TPrincipal::Sair1Click() { host_.close_main_window(); }

void TPrincipal::Frequncia1Click() { Tab_frequencia(); }

bool TPrincipal::Close() {
  TCloseAction action = TCloseAction::caHide;
  FormClose(action);
  return action != TCloseAction::caNone;
}

void TPrincipal::click(const TMenuItem& item) {
  if (item.OnClick != nullptr) (this->*item.OnClick)();
}
