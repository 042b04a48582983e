// Dialogs and message boxes for the GUI tests: each request the window
// makes is recorded, and answered from a queue the test fills, so a menu
// command runs end to end on the real window without a modal loop. The
// import's choices are answered on the real cp::gui::ImportDialog, never shown.
#pragma once

#include <QString>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "gui/import_dialog.h"
#include "gui/qt_dialogs.h"

class ScriptedDialogs final : public cp::gui::QtDialogs {
 public:
  // Answers of the next file dialogs: a path confirms, nullopt cancels; an
  // unanswered dialog cancels.
  std::deque<std::optional<QString>> file_answers;
  // Answers of the next boxes; an unanswered box answers cancel, as a box
  // closed by its frame does.
  std::deque<cp::platform::Button> box_answers;
  // Answers of the next lists of a zip's series: an entry confirms,
  // nullopt cancels; an unanswered list cancels.
  std::deque<std::optional<std::size_t>> series_answers;
  // Answers of the next import dialogs: each is given the real cp::gui::ImportDialog,
  // built as the window asked and not shown, to set its fields and click OK
  // or Cancelar; a dialog left without a click, or unanswered, cancels.
  std::deque<std::function<void(cp::gui::ImportDialog&)>> import_answers;
  // Answers of the next picture sizes: an answer confirms, nullopt
  // cancels; an unanswered one confirms the request's first size and its
  // resolution, as OK at once would.
  std::deque<std::optional<cp::gui::PictureSizeAnswer>> picture_size_answers;

  struct ShownFileDialog {
    cp::gui::FileDialogRequest request;
    QWidget* parent;
  };
  struct ShownBox {
    cp::gui::MessageBoxRequest request;
    QWidget* parent;
  };
  struct ShownSeriesChoice {
    cp::gui::SeriesChoiceRequest request;
    QWidget* parent;
  };
  struct ShownImport {
    cp::app::ImportPreview preview;
    cp::analysis::ImportChoices choices;  // as the window gave them
    QWidget* parent;
  };
  std::vector<ShownFileDialog> file_dialogs;
  std::vector<ShownBox> boxes;
  std::vector<ShownSeriesChoice> series_choices;
  std::vector<ShownImport> imports;
  std::vector<cp::gui::PictureSizeRequest> picture_sizes;

  std::optional<QString> run_file_dialog(QWidget* parent, const cp::gui::FileDialogRequest& request) override;
  cp::platform::Button run_message_box(QWidget* parent, const cp::gui::MessageBoxRequest& request) override;
  std::optional<std::size_t> run_series_choice(QWidget* parent, const cp::gui::SeriesChoiceRequest& request) override;
  bool run_import_choices(QWidget* parent, const cp::app::ImportPreview& preview,
                          cp::analysis::ImportChoices& choices) override;
  std::optional<cp::gui::PictureSizeAnswer> run_picture_size(QWidget* parent,
                                                             const cp::gui::PictureSizeRequest& request) override;
};

// What a click on the cp::gui::ImportDialog's OK or Cancelar button does.
void click_ok(cp::gui::ImportDialog& dialog);
void click_cancel(cp::gui::ImportDialog& dialog);
