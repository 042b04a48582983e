#include "gui/grid_view.h"

#include <QItemSelectionModel>
#include <QKeyEvent>

namespace cp::gui {

GridView::GridView(GridModel& model, QWidget* parent) : QTableView(parent), model_(model) {
  setModel(&model);
  // While the model re-reads, the view moves its current cell by itself (an
  // editor closed by the reset gives the focus back, which takes the first
  // cell); that is no move of the user's. The reset is followed after the
  // view's and its selection model's own handling of it.
  connect(&model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { model_resetting_ = true; });
  connect(&model, &QAbstractItemModel::modelReset, this, &GridView::follow_record_indicator);
}

void GridView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::ControlModifier) {
    event->accept();
    emit delete_requested();
    return;
  }
  QTableView::keyPressEvent(event);
}

void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  if (current.isValid() && !model_resetting_) model_.move_to_row(current.row());
}

void GridView::follow_record_indicator() {
  model_resetting_ = false;
  const int row = model_.indicator_row();
  if (row < 0 || model_.columnCount() == 0) return;
  // Current, not selected: the grid looks as it did before the reset.
  selectionModel()->setCurrentIndex(model_.index(row, 0), QItemSelectionModel::NoUpdate);
}

}  // namespace cp::gui
