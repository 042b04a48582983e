// Passes one table's changes to its observers (the grid, through its data
// source) unless the table's grid updates are stopped. Stops are counted;
// when the last stop is resumed the observers hear, once, what changed
// meanwhile: the open state, then the rows or the columns and rows.
#pragma once

#include <vector>

#include "platform/table/table.h"

namespace cp::platform {

class TableNotifier {
 public:
  // Requires: `observer` stays valid until removed.
  void add(TableObserver* observer);
  void remove(TableObserver* observer);

  int stop_count() const { return stops_; }
  // `active`: whether the table is open now.
  void stop(bool active);
  // Lowers the count, never below 0. When it reaches 0: active_changed if
  // `active` differs from the state at the first stop; then, if the table
  // was open at the first stop and is open now, layout_changed when it was
  // closed meanwhile, else data_changed.
  void resume(bool active);

  void active_changed(bool active);
  // Called for every append and every step of a walk: cheap when the
  // updates are stopped or nobody listens.
  void data_changed() {
    if (heard()) tell(&TableObserver::data_changed);
  }
  void position_changed() {
    if (heard()) tell(&TableObserver::position_changed);
  }
  // Whether a change would be told now: the updates are not stopped and
  // someone listens.
  bool heard() const { return stops_ == 0 && !observers_.empty(); }

 private:
  void tell(void (TableObserver::*event)());

  std::vector<TableObserver*> observers_;
  int stops_ = 0;
  bool active_at_first_stop_ = false;
  bool closed_while_stopped_ = false;
};

}  // namespace cp::platform
