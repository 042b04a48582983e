/*
 * Changes the in-memory columns one record at a time, keeping a column's flags either empty or as
 * long as its values.
 */
#include "platform/table/memory/record_store.h"

namespace cp::platform {

// Runs after the value itself is appended: when the third record is the first without a value,
// empty flags become 0, 0, 1.
void RecordStore::append_flag(Column& column, bool no_value) {
  while (column.nulls.size() + 1 < column.values.size()) column.nulls.push_back(0);  // the records before
  column.nulls.push_back(no_value ? 1 : 0);
}

void RecordStore::truncate(std::int64_t size) {
  for (; size_ > size; --size_) {
    for (Column& column : columns_) {
      column.values.pop_back();
      // A column whose flags were never begun has none to drop.
      if (column.nulls.size() > column.values.size()) column.nulls.pop_back();
    }
  }
}

void RecordStore::set(std::int64_t record, std::span<const std::optional<double>> values) {
  const auto index = static_cast<std::size_t>(record);
  for (std::size_t field = 0; field < columns_.size(); ++field) {
    Column& column = columns_[field];
    const std::optional<double>& value = values[field];
    column.values.set(index, value.value_or(0.0));
    if (!value && column.nulls.size() == 0)
      while (column.nulls.size() < column.values.size()) column.nulls.push_back(0);
    // Once a column has flags they are written for a present value too, so that an earlier 1 is
    // cleared.
    if (column.nulls.size() != 0) column.nulls.set(index, value ? 0 : 1);
  }
}

void RecordStore::erase(std::int64_t record) {
  const auto index = static_cast<std::size_t>(record);
  for (Column& column : columns_) {
    column.values.erase(index);
    if (column.nulls.size() != 0) column.nulls.erase(index);
  }
  --size_;
}

void RecordStore::clear() {
  for (Column& column : columns_) {
    column.values.clear();
    column.nulls.clear();
  }
  size_ = 0;
}

}  // namespace cp::platform
