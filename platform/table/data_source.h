// The data source component that binds a grid to one table at a time
// (`fonte`). The grid implements DataLink; the data source passes it the
// table's notifications and tells it when it points at a table, also when it
// points again at the table it already shows. Pointed at an open table whose
// grid updates are stopped, it tells the grid when they resume, so the grid
// reads the finished table once.
#pragma once

#include "platform/table/table.h"

namespace cp::platform {

class DataLink : public TableObserver {
 public:
  // The data source now points at `table` (possibly the same as before, or
  // none): read its columns and rows afresh.
  virtual void data_set_changed(Table* table) = 0;
};

class DataSource final : private TableObserver {
 public:
  DataSource() = default;
  ~DataSource() override;
  DataSource(const DataSource&) = delete;
  DataSource& operator=(const DataSource&) = delete;

  Table* data_set() const { return data_set_; }
  // Points at `table` (none: nullptr). The link reads it at once, unless the
  // table is open with its grid updates stopped: then the link reads it at
  // the table's next notification, which the resume that brings the count
  // back to 0 gives unless the table, closed at the first stop, is closed
  // again by then. Until then the link keeps what it showed.
  void set_data_set(Table* table);
  // Requires: `link` outlives its attachment (detach with nullptr).
  void set_link(DataLink* link);

 private:
  void active_changed() override;
  void layout_changed() override;
  void data_changed() override;
  void position_changed() override;
  // Tells the link of a switch it has not heard of yet; true if it did.
  bool tell_pending_switch();

  Table* data_set_ = nullptr;
  DataLink* link_ = nullptr;
  bool switch_pending_ = false;
};

}  // namespace cp::platform
