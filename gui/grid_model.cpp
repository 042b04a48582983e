/*
 * Adapts a database table to Qt's item model. Notifications from the table lead to a reread, which
 * caches columns, record count and writability inside a model reset, or to a move of the record
 * indicator; cell values are not cached but fetched when the view paints. Edits and row moves go
 * the other way, through the application's run, and their effect comes back as table
 * notifications. Cached counts can therefore lag behind the table, so reads check both.
 */
#include "gui/grid_model.h"

#include <QByteArray>
#include <optional>
#include <string>
#include <string_view>

#include "common/number_text.h"
#include "common/real48.h"
#include "common/real48_text.h"

namespace cp::gui {

namespace {

const QString record_indicator = QStringLiteral("\u25BA");
const QString insert_indicator = QStringLiteral("*");

// The shortest text of a stored value: of its six-byte real when it is one
// (the classes' flows and frequencies, a station file's values: "8.4", not
// the "8.39999999999" of 12 digits of its double), else of the double (an
// import's flows as read, a value typed).
std::string shown_text(double value) {
  // A double that survives the round trip through the six-byte real unchanged is taken as one: 0.5
  // does, while the double nearest 0.1 has more mantissa bits than fit and goes to number_text.
  const std::optional<double> six_byte = common::round_double_to_real48(value);
  return six_byte && *six_byte == value ? common::real48_text(value) : common::number_text(value);
}

}  // namespace

GridModel::GridModel(app::Application& application, const app::TDBGrid& grid, char decimal_separator, QObject* parent)
    : QAbstractTableModel(parent),
      application_(application),
      grid_(grid),
      decimal_separator_(QLatin1Char(decimal_separator)) {}

int GridModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  // The insert row's index equals records_: with 3 records in a writable table there are 4 rows,
  // and row 3 is the insert row.
  return records_ + (writable_ ? 1 : 0);
}

int GridModel::columnCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return static_cast<int>(columns_.size());
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  if (role == Qt::DisplayRole || role == Qt::EditRole) return shown_value(index.row(), index.column());
  if (role == Qt::TextAlignmentRole) return static_cast<int>(Qt::AlignRight | Qt::AlignVCenter);
  return {};
}

// Values are read from the table when the view asks. A table changed while
// its updates were stopped (a dialog shown in the middle of a command lets
// the grid repaint) shows blank cells for what it no longer has, until the
// final resume re-reads the rows.
QString GridModel::shown_value(int row, int column) const {
  // The first test also blanks the insert row, which has no record to read.
  if (row >= records_ || table_ == nullptr || !table_->active()) return {};
  if (row >= table_->record_count() || column >= static_cast<int>(table_->fields().size())) return {};
  if (table_->is_null_at(row, column)) return {};
  if (columns_[column].type == platform::FieldType::integer32) {
    return QString::number(table_->integer_at(row, column));
  }
  QString text = QString::fromStdString(shown_text(table_->float_at(row, column)));
  text.replace(QLatin1Char('.'), decimal_separator_);
  return text;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
  if (orientation == Qt::Horizontal) {
    if (section < 0 || section >= columnCount()) return {};
    return columns_[section].title;
  }
  if (section < 0 || section >= rowCount()) return {};
  if (section == current_row_) return record_indicator;
  if (section == records_) return insert_indicator;
  return QString();
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return Qt::NoItemFlags;
  Qt::ItemFlags shown = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // On the insert row only column 0 is editable, since setData appends a record from that single
  // value.
  if (writable_ && grid_.editing && (index.row() < records_ || index.column() == 0)) shown |= Qt::ItemIsEditable;
  return shown;
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
  const QString typed = value.toString();
  const int row = index.row();
  if (row < records_ && typed == shown_value(row, index.column())) return true;
  const QByteArray text = typed.toUtf8();
  const platform::FieldText field_text{std::string_view(text.constData(), text.size())};
  // Passing the editable test means writable_ is set, which reread does only with a table present,
  // so the dereference holds. The field text is a view into the local `text`, which stays alive
  // until run returns.
  platform::Table& table = *table_;
  if (row < records_) return application_.run([&] { table.update_at(row, index.column(), field_text); });
  if (text.isEmpty()) return false;
  return application_.run([&] { table.append_record({field_text}); });
}

void GridModel::move_to_row(int row) {
  // The test for the current row also ends the round trip from GridView: after a reset it selects
  // the indicator's row, which calls back here with that same row.
  if (row < 0 || row >= records_ || row == current_row_ || table_ == nullptr) return;
  platform::Table& table = *table_;
  application_.run([&] { table.move_to(row); });
}

void GridModel::data_set_changed(platform::Table* table) {
  table_ = table;
  reread();
}

void GridModel::position_changed() {
  const int previous = current_row_;
  current_row_ = current_row_of_table();
  if (previous == current_row_) return;
  // Only the two affected header cells are repainted: a move from row 2 to row 5 signals 2 and 5.
  // A previous or new row of -1 signals nothing.
  if (previous >= 0 && previous < rowCount()) emit headerDataChanged(Qt::Vertical, previous, previous);
  if (current_row_ >= 0 && current_row_ < rowCount()) emit headerDataChanged(Qt::Vertical, current_row_, current_row_);
}

void GridModel::reread() {
  beginResetModel();
  // Clearing first leaves an empty, read-only model when the table is null or closed.
  columns_.clear();
  records_ = 0;
  writable_ = false;
  if (table_ != nullptr && table_->active()) {
    for (const platform::FieldDef& field : table_->fields()) {
      columns_.push_back({QString::fromUtf8(field.name), field.type});
    }
    records_ = table_->record_count();
    writable_ = !table_->read_only();
  }
  // Must follow the update of records_, against which the row is checked.
  current_row_ = current_row_of_table();
  endResetModel();
}

int GridModel::current_row_of_table() const {
  if (table_ == nullptr || !table_->active()) return -1;
  const std::int64_t row = table_->current_row();
  // The comparison is made in 64 bits before narrowing to int; a position at or past the cached
  // count gives -1, so the indicator never lands on the insert row.
  return row < records_ ? static_cast<int>(row) : -1;
}

}  // namespace cp::gui
