/*
 * Turns the core's own dialog data into the request structs that a QtDialogs implementation shows;
 * no window is opened here. Each builder only converts its arguments: texts become QString,
 * indexes and button sets become the form the dialog needs, and lists keep their order. The labels
 * are not part of a message box request: button_label is asked for them when the box is built, so
 * they follow the translators installed at that moment.
 */
#include "gui/qt_dialogs.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>

#include "common/path_text.h"
#include "common/print_geometry.h"
#include "plot/picture_options.h"

namespace cp::gui {

// The split gives description, patterns, description, patterns, so the loop advances by two.
// "A|*.a;*.b|B" has three parts and gives "A (*.a *.b)" and "B (*)". An empty text still splits
// into one empty part, so the result is never an empty list.
QStringList qt_name_filters(const std::string& stored_filter) {
  const QStringList parts = QString::fromUtf8(stored_filter).split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype i = 0; i < parts.size(); i += 2) {
    QString patterns = i + 1 < parts.size() ? parts[i + 1] : QString();
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    if (patterns.trimmed().isEmpty()) patterns = QStringLiteral("*");
    filters << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
  }
  return filters;
}

FileDialogRequest file_dialog_request(FileDialogMode mode, const platform::FileDialog& dialog) {
  FileDialogRequest request;
  request.mode = mode;
  request.name_filters = qt_name_filters(dialog.filter);
  // With two filters, a stored 2 becomes 1; a stored 0 becomes -1 and a stored 3 becomes 2, and
  // both fall back to entry 0.
  const int index = dialog.filter_index - 1;
  request.selected_filter = index >= 0 && index < request.name_filters.size() ? index : 0;
  // A file name is decoded by Qt's rule for file names, not as display text like the filter.
  request.file_name = QFile::decodeName(QByteArray::fromStdString(dialog.file_name));
  return request;
}

namespace {

QMessageBox::Icon icon_of(platform::MessageKind kind) {
  switch (kind) {
    case platform::MessageKind::warning: return QMessageBox::Warning;
    case platform::MessageKind::error: return QMessageBox::Critical;
    case platform::MessageKind::information: return QMessageBox::Information;
    case platform::MessageKind::confirmation: return QMessageBox::Question;
  }
  // Reached only by a value outside the four enumerators.
  return QMessageBox::NoIcon;
}

// The core breaks a box's lines with a carriage return alone.
QString box_text(const std::string& text) {
  QString shown = QString::fromUtf8(text);
  // The pairs must go first: replacing the single "\r" before them would turn "\r\n" into two
  // breaks and show an empty line.
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return shown;
}

}  // namespace

MessageBoxRequest message_box_request(const std::string& text, platform::MessageKind kind,
                                      platform::ButtonSet buttons) {
  using platform::Button;
  MessageBoxRequest request;
  request.caption = QString::fromUtf8(platform::message_box_caption(kind));
  request.text = box_text(text);
  request.icon = icon_of(kind);
  if (buttons.yes) request.buttons.push_back(Button::yes);
  if (buttons.no) request.buttons.push_back(Button::no);
  if (buttons.ok) request.buttons.push_back(Button::ok);
  if (buttons.cancel) request.buttons.push_back(Button::cancel);
  request.default_button = buttons.yes ? Button::yes : Button::ok;
  // With Yes and No offered, Enter answers Yes and Esc answers No; adding Cancel moves Esc to
  // Cancel and leaves Enter on Yes.
  request.escape_button = buttons.cancel ? Button::cancel : buttons.no ? Button::no : Button::ok;
  return request;
}

MessageBoxRequest error_box_request(const std::string& text, const std::string& caption) {
  MessageBoxRequest request;
  request.caption = QString::fromUtf8(caption);
  request.text = box_text(text);
  request.icon = QMessageBox::Critical;
  // The default and escape buttons keep the struct's initial value, OK, which is the one button
  // offered.
  request.buttons = {platform::Button::ok};
  return request;
}

namespace {

QString day_text(std::chrono::sys_days day) {
  // sys_days counts days from 1 January 1970, so adding the count to that same date gives the
  // calendar day: 31 gives 01/02/1970.
  return QDate(1970, 1, 1).addDays(day.time_since_epoch().count()).toString(QStringLiteral("dd/MM/yyyy"));
}

// The dash appears only between a code and a name that are both present, and the period only when
// both its ends are known. The member name is part of the item in either form, which tells apart
// two series of the same station and period; run_series_choice finds the chosen entry by this
// text.
QString series_item(const input::dated::SeriesOutline& series) {
  const QString member = QString::fromStdString(series.member);
  if (!series.error.empty())
    return member + QStringLiteral(" (não lido: ") + QString::fromStdString(series.error) + QLatin1Char(')');
  QStringList parts;
  QString station = QString::fromStdString(series.station_code);
  if (!series.station_code.empty() && !series.station_name.empty()) station += QStringLiteral(" - ");
  station += QString::fromStdString(series.station_name);
  if (!station.isEmpty()) parts << station;
  if (series.first_day && series.last_day)
    parts << day_text(*series.first_day) + QStringLiteral(" a ") + day_text(*series.last_day);
  return parts.join(QStringLiteral(", ")) + QStringLiteral(" (") + member + QLatin1Char(')');
}

}  // namespace

SeriesChoiceRequest series_choice_request(const std::string& file, const std::vector<input::dated::SeriesOutline>& series) {
  SeriesChoiceRequest request;
  request.caption = QStringLiteral("Importar");
  request.label = QStringLiteral("O arquivo ") + QString::fromStdString(common::file_name_part(file)) +
                  QStringLiteral(" tem vários arquivos de vazões. Escolha o que será importado:");
  // Both lists grow by one entry per outline, so an index into items is also valid in names.
  for (const input::dated::SeriesOutline& outline : series) {
    request.names << QString::fromStdString(outline.member);
    request.items << series_item(outline);
  }
  return request;
}

QString button_label(platform::Button button) {
  // Each button's label, and Qt's own text of its standard button, under
  // which Qt's catalogues translate it.
  struct Label {
    const char* shown;
    const char* qt_text;
  };
  const Label label = [button]() -> Label {
    switch (button) {
      case platform::Button::yes: return {"&Yes", "&Yes"};
      case platform::Button::no: return {"&No", "&No"};
      case platform::Button::cancel: return {"&Cancel", "Cancel"};
      case platform::Button::ok: return {"&OK", "OK"};
    }
    return {"", ""};
  }();
  // translate() gives back the source text when no catalogue has it, so an unchanged result means
  // "use our own label". The lookup needs Qt's exact source, "Cancel" without the ampersand,
  // whereas the fallback keeps its shortcut as "&Cancel".
  const QString translated = QCoreApplication::translate("QPlatformTheme", label.qt_text);
  return translated != QLatin1String(label.qt_text) ? translated : QString::fromLatin1(label.shown);
}

PictureSizeRequest picture_size_request() {
  PictureSizeRequest request{QStringLiteral("Tamanho da imagem"), {}, plot::PictureSize{}.dpi};
  // The window's default size has to stay first, because the dialog starts on the first entry.
  request.sizes << QStringLiteral("%1x%2").arg(plot::PictureSize{}.width).arg(plot::PictureSize{}.height)
                << QStringLiteral("1600x1000");
  for (const common::Paper& paper : common::papers())
    request.sizes << QString::fromUtf8(paper.name)
                  << QString::fromUtf8(paper.name) + QString::fromUtf8(common::landscape_suffix);
  request.sizes << QStringLiteral("160x100mm");
  return request;
}

}  // namespace cp::gui
