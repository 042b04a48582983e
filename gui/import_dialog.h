// The choices of an import ("&Importar..."): the file, its station and the
// period it covers, then the period counted, the calendar months, the month
// the hydrological year begins, the largest share of missing days a year
// may have and, for a Hidroweb file, the consistency levels read. Shown
// modally by WidgetDialogs; its fields are found by object name in tests.
#pragma once

#include <QDialog>
#include <vector>

#include "app/window_host.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDialogButtonBox;
class QDoubleSpinBox;

namespace cp::gui {

class ImportDialog final : public QDialog {
  Q_OBJECT

 public:
  // The Hidroweb consistency choices as the dialog offers them, in order:
  // "Consistido, senão bruto" {2, 1}, "Só consistido" {2}, "Só bruto" {1}.
  static const std::vector<std::vector<int>>& level_choices();

  // The fields defaulted from `choices`, the period from the days `preview`
  // covers (a chosen end outside them is brought inside). Shown, by object
  // name: the labels "arquivo" (the file's name), "estacao" ("code - name",
  // only when the file names either) and "periodo" ("dd/MM/aaaa a
  // dd/MM/aaaa"); the fields "inicio" and "fim" (the period, each limited to
  // the days covered, Início never after Fim), "mes1" ... "mes12",
  // "anoHidrologico" (index 0: janeiro), "maxFalhas" (0 to 100, and below
  // 0 the default, the limit not given: "padrão (curva: todos os anos;
  // mínimas: até 5 %)"), "nivel"
  // (level_choices(), only for a Hidroweb file); the buttons "botoes" (OK,
  // enabled while a month is checked, and Cancelar).
  ImportDialog(const app::ImportPreview& preview, const analysis::ImportChoices& choices, QWidget* parent = nullptr);

  // The choices given with the fields' values in their place (the period
  // always set); the levels as given unless the file is a Hidroweb file.
  analysis::ImportChoices choices() const;

 private:
  void follow_months();

  analysis::ImportChoices given_;
  QDateEdit* first_;
  QDateEdit* last_;
  std::vector<QCheckBox*> months_;
  QComboBox* year_start_;
  QDoubleSpinBox* max_missing_;
  QComboBox* levels_ = nullptr;  // a Hidroweb file's only
  QDialogButtonBox* buttons_;
};

}  // namespace cp::gui
