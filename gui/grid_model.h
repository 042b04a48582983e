// The grid's model: a thin adapter over the table the data source `fonte`
// points at. It holds a non-owning pointer to that table, reads values on
// demand (so a table of millions of records shows at once), and re-reads
// its columns and rows in one place whenever the table tells it something
// changed. While the table's grid updates are stopped it hears nothing and
// keeps showing what it last read.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <vector>

#include "app/application.h"
#include "app/components.h"
#include "platform/table/data_source.h"

namespace cp::gui {

// One column per field, titled with the field's name; one row per record in
// the table's current order; a closed table shows neither. Integers show as
// integers, floats as their shortest text (of the six-byte real for
// one, "8.4"; else of the double) with the engine's decimal separator, a field without a value blank. The vertical
// header is the record indicator: "►" on the current record. A table open
// for writing (the empty observations table before a first load), while the
// grid's options allow editing, takes values typed into its cells, each
// through the table's conversion and under the default exception handler (a
// text that does not convert gives the conversion message, an empty one in
// a required field "Field 'vazao' must have a value"): a record's cell is
// changed in place (a text that shows as the cell already does changes
// nothing), and an insert row marked "*" after the records appends a value
// typed into its first cell (an empty text appends nothing). A read-only
// table takes nothing.
class GridModel final : public QAbstractTableModel, public platform::DataLink {
  Q_OBJECT

 public:
  // Requires: `application` and `grid` (whose options it follows) outlive
  // the model; `decimal_separator` is the engine's, with which floats are
  // shown.
  GridModel(app::Application& application, const app::TDBGrid& grid, char decimal_separator, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  // The rows that show records (without the insert row).
  int record_rows() const { return records_; }
  bool has_insert_row() const { return writable_; }
  // The row of the record indicator, -1 when none shows.
  int indicator_row() const { return current_row_; }
  // The user moved to `row`: a record's row becomes the table's current
  // record (under the default exception handler); the insert row, or the
  // row already current, changes nothing.
  void move_to_row(int row);

  void data_set_changed(platform::Table* table) override;
  void active_changed() override { reread(); }
  void layout_changed() override { reread(); }
  void data_changed() override { reread(); }
  void position_changed() override;

 private:
  struct Column {
    QString title;
    platform::FieldType type;
  };

  void reread();
  int current_row_of_table() const;
  QString shown_value(int row, int column) const;

  app::Application& application_;
  const app::TDBGrid& grid_;
  QChar decimal_separator_;
  platform::Table* table_ = nullptr;
  std::vector<Column> columns_;
  int records_ = 0;
  bool writable_ = false;
  int current_row_ = -1;
};

}  // namespace cp::gui
