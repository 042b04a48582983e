// The window's modal services as Qt shows them: a file dialog, a message
// box, the list of a zip's series and the import's choices, each described
// by a request the window builds from the core's call.
// WidgetDialogs shows them with Qt's widgets; the GUI tests put a scripted
// implementation in its place and answer from a queue, so every other part
// of the window (menu, grid, cursor, caption, close) runs for real.
#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/window_host.h"
#include "input/series_outline.h"
#include "platform/host/host.h"

namespace cp::gui {

enum class FileDialogMode { open, save };

struct FileDialogRequest {
  FileDialogMode mode = FileDialogMode::open;
  // Qt's "description (patterns)" form, in the stored order.
  QStringList name_filters;
  // 0-based entry of name_filters shown first.
  int selected_filter = 0;
  // The name chosen last (empty before the first choice).
  QString file_name;
};

struct MessageBoxRequest {
  QString caption;
  // Lines already broken with "\n".
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  std::vector<platform::Button> buttons;
  platform::Button default_button = platform::Button::ok;
  platform::Button escape_button = platform::Button::ok;
};

// The list of the daily-flow files of a zip, to import one of them.
struct SeriesChoiceRequest {
  QString caption;
  QString label;
  QStringList names;  // in the zip's order
  QStringList items;  // what the list shows of each name, in the same order
};

// The size of a picture to save: the sizes offered, as --tamanho takes
// them (pixels, millimetres, papers), the first chosen, and the resolution.
struct PictureSizeRequest {
  QString caption;
  QStringList sizes;
  int dpi = 96;
};

// The size chosen, as typed or picked ("A4-paisagem"), and the resolution.
struct PictureSizeAnswer {
  QString size;
  int dpi = 96;
};

// The request of "Salvar imagem...": caption "Tamanho da imagem", the
// window's default size in pixels, "1600x1000", then every paper upright
// and lying (common::papers: "A4", "A4-paisagem", ...) and "160x100mm";
// 96 dpi.
PictureSizeRequest picture_size_request();

class QtDialogs {
 public:
  virtual ~QtDialogs() = default;
  // Runs the dialog modally over `parent` (null: no parent); returns the
  // chosen full path, or nullopt when it is cancelled.
  virtual std::optional<QString> run_file_dialog(QWidget* parent, const FileDialogRequest& request) = 0;
  // Shows the box modally over `parent`; returns the button chosen, cancel
  // when the box is closed by its frame.
  virtual platform::Button run_message_box(QWidget* parent, const MessageBoxRequest& request) = 0;
  // Shows the list modally over `parent`; returns the 0-based entry of
  // request.names chosen, or nullopt when it is cancelled.
  virtual std::optional<std::size_t> run_series_choice(QWidget* parent, const SeriesChoiceRequest& request) = 0;
  // Shows the import's choices (ImportDialog) modally over `parent`,
  // defaulted from `choices` and `preview`; true, with `choices` as the user
  // left them, when the user confirms.
  virtual bool run_import_choices(QWidget* parent, const app::ImportPreview& preview,
                                  analysis::ImportChoices& choices) = 0;
  // Shows the picture's size and resolution modally over `parent`; the
  // size chosen, or nullopt when it is cancelled.
  virtual std::optional<PictureSizeAnswer> run_picture_size(QWidget* parent, const PictureSizeRequest& request) = 0;
};

// The stored filter text ("MSDHD (*.DSC)|*.DSC;*.dsc|...") as Qt name filters:
// "MSDHD (*.DSC) (*.DSC *.dsc)", one per description/patterns pair. An entry
// without patterns matches every file.
QStringList qt_name_filters(const std::string& stored_filter);

// The request for a file dialog component: its filter converted, its
// 1-based filter index made 0-based (the first entry when out of range), its
// last file name.
FileDialogRequest file_dialog_request(FileDialogMode mode, const platform::FileDialog& dialog);

// A box of the core: caption and icon by kind ("Confirm" with the question
// mark, "Information", "Error" with the stop sign, "Warning"); Yes is the
// default button when offered, else OK; Esc answers Cancel when offered,
// else No when offered, else OK. A carriage return in `text` (UTF-8) breaks
// the line.
MessageBoxRequest message_box_request(const std::string& text, platform::MessageKind kind,
                                      platform::ButtonSet buttons);

// The default exception handler's box, and the fatal box of a failed start:
// `caption`, the stop sign, OK.
MessageBoxRequest error_box_request(const std::string& text, const std::string& caption);

// The list of the daily-flow files `series` outline (UTF-8) inside the zip
// at `file`: caption "Importar", a label naming the zip's file name, the
// members' names, and for each the item "code - name, dd/MM/aaaa a
// dd/MM/aaaa (member)" (the station's parts it has), or "member (não lido:
// message)" for one the reader refuses.
SeriesChoiceRequest series_choice_request(const std::string& file, const std::vector<input::dated::SeriesOutline>& series);

// The label of a button as the box shows it: "&Yes", "&No", "&Cancel", "&OK",
// or, when an installed catalogue translates Qt's own text of that standard
// button (qt_translations.h), the translation ("&Sim", "&Não", "Cancelar").
QString button_label(platform::Button button);

}  // namespace cp::gui
