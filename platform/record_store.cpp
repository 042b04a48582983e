/*
 * Drops records from all columns together; a column's flags may stop short of its values.
 */
#include "platform/record_store.h"

namespace platform {

// The value must already be appended: with 5 values and no flags, four zeros precede the new flag.
void RecordStore::append_flag(Column& column, bool no_value) {
  while (column.nulls.size() + 1 < column.values.size()) column.nulls.push_back(0);  // the records before
  column.nulls.push_back(no_value ? 1 : 0);
}

void RecordStore::remove_last() {
  for (Column& column : columns_) {
    column.values.pop_back();
    if (column.nulls.size() > column.values.size()) column.nulls.pop_back();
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

}  // namespace platform
