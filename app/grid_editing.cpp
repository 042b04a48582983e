/*
 * Deletes the grid's current record once the grid, the table and, if asked, the user all allow it.
 */
#include "app/grid_editing.h"

namespace cp::app {

using platform::Button;

bool delete_current_record(const TDBGrid& grid, platform::Host& host) {
  platform::Table* table = grid.DataSource != nullptr ? grid.DataSource->data_set() : nullptr;
  if (!grid.editing || table == nullptr || !table->active() || table->read_only()) return false;
  // Read before the question, so the record deleted is the one that was current when the user was
  // asked.
  const std::int64_t row = table->current_row();
  if (row < 0) return false;
  if (grid.confirm_delete &&
      host.message_box(grid_editing::delete_record_question, platform::MessageKind::confirmation,
                       platform::ButtonSet::yes_no()) != Button::yes)
    return false;
  table->delete_at(row);
  return true;
}

}  // namespace cp::app
