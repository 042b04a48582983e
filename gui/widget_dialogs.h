// The window's modal services shown with Qt's own widgets: QFileDialog
// (Qt's dialog rather than the desktop's, so the stored filters show as
// stored), QMessageBox with the core's labels, default and Esc buttons,
// QInputDialog's list for a zip's series and the ImportDialog.
// The builders are public so tests can check a dialog without running it.
#pragma once

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <memory>

#include "gui/qt_dialogs.h"

namespace cp::gui {

// A message box that remembers whether it was closed by its frame (the
// window menu, Alt+F4), which answers Cancel whatever its buttons.
class CoreMessageBox final : public QMessageBox {
 public:
  // Requires: `request` offers at least one button.
  CoreMessageBox(QWidget* parent, const MessageBoxRequest& request);
  // The answer once the box has closed: cancel after a close by the frame,
  // otherwise the button chosen (Enter the default, Esc the escape button).
  platform::Button answer() const;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  bool closed_by_frame_ = false;
};

// The open or save dialog of `request`: Qt's widget dialog, any file name
// accepted, the filters with their pattern lists hidden, the chosen entry
// selected, the last name preselected; the save dialog does not ask before
// replacing a file.
std::unique_ptr<QFileDialog> make_file_dialog(QWidget* parent, const FileDialogRequest& request);

// The list of `request`: its caption and label, the items in a list (not a
// drop-down), the first selected, buttons "OK" and "Cancelar".
std::unique_ptr<QInputDialog> make_series_dialog(QWidget* parent, const SeriesChoiceRequest& request);

class WidgetDialogs final : public QtDialogs {
 public:
  std::optional<QString> run_file_dialog(QWidget* parent, const FileDialogRequest& request) override;
  platform::Button run_message_box(QWidget* parent, const MessageBoxRequest& request) override;
  std::optional<std::size_t> run_series_choice(QWidget* parent, const SeriesChoiceRequest& request) override;
  bool run_import_choices(QWidget* parent, const app::ImportPreview& preview,
                          analysis::ImportChoices& choices) override;
  // A dialog with the sizes in an editable list (any size --tamanho takes
  // may be typed) and the resolution in a spin box of 10 to 2400 dpi.
  std::optional<PictureSizeAnswer> run_picture_size(QWidget* parent, const PictureSizeRequest& request) override;
};

}  // namespace cp::gui
