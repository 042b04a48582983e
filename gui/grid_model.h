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
#include "platform/data_source.h"

// One column per field, titled with the field's name; one row per record in
// the table's current order; a closed table shows neither. Integers show as
// integers, floats with 12 significant digits and the engine's decimal
// separator, a field without a value blank. The vertical
// header is the record indicator: "►" on the current record. The table open
// for writing (the empty observations table before a first load) also shows
// an insert row marked "*" after its records: a value typed into its first
// cell is appended through the table's conversion, under the default
// exception handler (a text that does not convert gives the conversion
// message); an empty text appends nothing.
class GridModel final : public QAbstractTableModel, public platform::DataLink {
  Q_OBJECT

 public:
  // Requires: `application` outlives the model; `decimal_separator` is the
  // engine's, with which floats are shown.
  GridModel(Application& application, char decimal_separator, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  // The rows that show records (without the insert row).
  int record_rows() const { return records_; }
  bool has_insert_row() const { return writable_; }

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

  Application& application_;
  QChar decimal_separator_;
  platform::Table* table_ = nullptr;
  std::vector<Column> columns_;
  int records_ = 0;
  bool writable_ = false;
  int current_row_ = -1;
};
