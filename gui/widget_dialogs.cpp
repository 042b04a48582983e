/*
 * Shows each request in a modal Qt dialog and turns the outcome into what the caller works with: a
 * path, a button, an index, the import's choices or a picture size. Every dialog lives only for
 * the length of its call. Cancelling yields nullopt or false, while a message box always yields a
 * button. The message box, file dialog and series list are built apart from being run, so their
 * set-up can be changed without touching the run methods.
 */
#include "gui/widget_dialogs.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>

#include "gui/import_dialog.h"

namespace cp::gui {

namespace {

// Using Qt's standard buttons lets answer() map the clicked one back through standardButton().
QMessageBox::StandardButton standard_button(platform::Button button) {
  switch (button) {
    case platform::Button::yes: return QMessageBox::Yes;
    case platform::Button::no: return QMessageBox::No;
    case platform::Button::cancel: return QMessageBox::Cancel;
    case platform::Button::ok: return QMessageBox::Ok;
  }
  return QMessageBox::NoButton;
}

}  // namespace

CoreMessageBox::CoreMessageBox(QWidget* parent, const MessageBoxRequest& request) : QMessageBox(parent) {
  setWindowTitle(request.caption);
  // Plain text keeps Qt from guessing at rich text, so a "<" in a message shows as it is.
  setTextFormat(Qt::PlainText);
  setText(request.text);
  setIcon(request.icon);
  for (const platform::Button button : request.buttons) {
    QPushButton* shown = addButton(standard_button(button));
    shown->setText(button_label(button));
    // A default or escape button that is not among those offered matches nothing here, and the
    // choice is then left to Qt.
    if (button == request.default_button) setDefaultButton(shown);
    if (button == request.escape_button) setEscapeButton(shown);
  }
}

platform::Button CoreMessageBox::answer() const {
  // The flag is tested before the clicked button because Qt records the escape button when the
  // frame closes the box: a Yes/No box would otherwise answer No instead of cancel.
  if (closed_by_frame_) return platform::Button::cancel;
  switch (standardButton(clickedButton())) {
    case QMessageBox::Yes: return platform::Button::yes;
    case QMessageBox::No: return platform::Button::no;
    case QMessageBox::Ok: return platform::Button::ok;
    default: return platform::Button::cancel;
  }
}

// A box closed by its own button hides without a close event (QDialog eats
// it), so a close event here always comes from the frame.
void CoreMessageBox::closeEvent(QCloseEvent* event) {
  // Nothing clears the flag again, so a box object serves for one showing.
  closed_by_frame_ = true;
  QMessageBox::closeEvent(event);
}

std::unique_ptr<QFileDialog> make_file_dialog(QWidget* parent, const FileDialogRequest& request) {
  auto dialog = std::make_unique<QFileDialog>(parent);
  // Qt wants the options, above all DontUseNativeDialog, set before the dialog's other properties.
  dialog->setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails |
                     QFileDialog::DontConfirmOverwrite);
  // AnyFile also lets the user give the name of a file that does not exist, in an open dialog too.
  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->setAcceptMode(request.mode == FileDialogMode::open ? QFileDialog::AcceptOpen
                                                              : QFileDialog::AcceptSave);
  dialog->setNameFilters(request.name_filters);
  // Guards the index below: with no filters, selected_filter is still 0 and there is no entry to
  // read.
  if (request.selected_filter < request.name_filters.size()) {
    dialog->selectNameFilter(request.name_filters[request.selected_filter]);
  }
  if (!request.file_name.isEmpty()) dialog->selectFile(request.file_name);
  return dialog;
}

std::optional<QString> WidgetDialogs::run_file_dialog(QWidget* parent, const FileDialogRequest& request) {
  const std::unique_ptr<QFileDialog> dialog = make_file_dialog(parent, request);
  // An accepted dialog without a file counts as cancelled, so first() always has an element.
  if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return std::nullopt;
  return dialog->selectedFiles().first();
}

platform::Button WidgetDialogs::run_message_box(QWidget* parent, const MessageBoxRequest& request) {
  CoreMessageBox box(parent, request);
  box.exec();
  return box.answer();
}

std::unique_ptr<QInputDialog> make_series_dialog(QWidget* parent, const SeriesChoiceRequest& request) {
  auto dialog = std::make_unique<QInputDialog>(parent);
  dialog->setWindowTitle(request.caption);
  dialog->setLabelText(request.label);
  dialog->setOption(QInputDialog::UseListViewForComboBoxItems);
  dialog->setComboBoxEditable(false);
  dialog->setComboBoxItems(request.items);
  if (!request.items.isEmpty()) dialog->setTextValue(request.items.first());
  dialog->setOkButtonText(QStringLiteral("OK"));
  dialog->setCancelButtonText(QStringLiteral("Cancelar"));
  return dialog;
}

std::optional<std::size_t> WidgetDialogs::run_series_choice(QWidget* parent, const SeriesChoiceRequest& request) {
  const std::unique_ptr<QInputDialog> dialog = make_series_dialog(parent, request);
  if (dialog->exec() != QDialog::Accepted) return std::nullopt;
  // QInputDialog hands back the chosen text, not its row, so the row is looked up. Items must
  // differ from each other for this, as indexOf returns the first match.
  const qsizetype chosen = request.items.indexOf(dialog->textValue());
  if (chosen < 0) return std::nullopt;
  return static_cast<std::size_t>(chosen);
}

bool WidgetDialogs::run_import_choices(QWidget* parent, const app::ImportPreview& preview,
                                       analysis::ImportChoices& choices) {
  ImportDialog dialog(preview, choices, parent);
  // `choices` is assigned here only after acceptance.
  if (dialog.exec() != QDialog::Accepted) return false;
  choices = dialog.choices();
  return true;
}

std::optional<PictureSizeAnswer> WidgetDialogs::run_picture_size(QWidget* parent, const PictureSizeRequest& request) {
  QDialog dialog(parent);
  dialog.setWindowTitle(request.caption);
  // The widgets made with new are children of the dialog, which deletes them when it goes out of
  // scope.
  auto* sizes = new QComboBox(&dialog);
  sizes->setObjectName(QStringLiteral("tamanho"));
  sizes->setEditable(true);
  // Filling an empty combo box selects its first entry, so the request's first size is the initial
  // one.
  sizes->addItems(request.sizes);
  auto* dpi = new QSpinBox(&dialog);
  dpi->setObjectName(QStringLiteral("dpi"));
  // The range comes before the value, since a spin box clamps to its current range: under Qt's
  // default of 0 to 99, a value of 300 would become 99.
  dpi->setRange(10, 2400);
  dpi->setValue(request.dpi);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
  // The button box only emits signals; without these two connections neither button would close
  // the dialog.
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* form = new QFormLayout(&dialog);
  form->addRow(QStringLiteral("Tamanho (pixels, mm ou papel):"), sizes);
  form->addRow(QStringLiteral("Resolução (dpi):"), dpi);
  form->addRow(buttons);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // The size goes back as text without its outer blanks and is not checked here; the resolution is
  // within the spin box's range.
  return PictureSizeAnswer{sizes->currentText().trimmed(), dpi->value()};
}

}  // namespace cp::gui
