// The data grid DBGrid1 as Qt shows it: a table view over the grid's model
// whose current row moves the table's current record, so the record
// indicator follows the row the user moves to by keyboard or mouse, and
// whose current cell goes back to the indicator's row whenever the model
// re-reads. Ctrl+Del asks the window to delete the current record.
#pragma once

#include <QTableView>

#include "gui/grid_model.h"

namespace cp::gui {

class GridView final : public QTableView {
  Q_OBJECT

 public:
  // Requires: `model` outlives the view.
  explicit GridView(GridModel& model, QWidget* parent = nullptr);

 signals:
  // Ctrl+Del was pressed on the grid (not in a cell being edited).
  void delete_requested();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

 private:
  void follow_record_indicator();

  GridModel& model_;
  bool model_resetting_ = false;  // from the model's announcement of a reset to the reset
};

}  // namespace cp::gui
