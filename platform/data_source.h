// The data source component that binds a grid to one table at a time
// (`fonte`). The grid implements DataLink; the data source passes it the
// table's notifications and tells it when it points at a table, also when it
// points again at the table it already shows.
#pragma once

#include "platform/table.h"

namespace platform {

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
  void set_data_set(Table* table);
  // Requires: `link` outlives its attachment (detach with nullptr).
  void set_link(DataLink* link);

 private:
  void active_changed() override;
  void layout_changed() override;
  void data_changed() override;
  void position_changed() override;

  Table* data_set_ = nullptr;
  DataLink* link_ = nullptr;
};

}  // namespace platform
