#include "platform/record_store.h"

namespace platform {

void RecordStore::append(std::span<const std::optional<double>> values) {
  Column* const column = columns_.data();
  const std::size_t count = columns_.size();
  for (std::size_t field = 0; field < count; ++field) {
    const std::optional<double>& value = values[field];
    Column& into = column[field];
    into.values.push_back(value.value_or(0.0));
    if (!value) {
      while (into.nulls.size() + 1 < into.values.size()) into.nulls.push_back(0);  // the records before
      into.nulls.push_back(1);
    } else if (into.nulls.size() != 0) {
      into.nulls.push_back(0);
    }
  }
  ++size_;
}

void RecordStore::clear() {
  for (Column& column : columns_) {
    column.values.clear();
    column.nulls.clear();
  }
  size_ = 0;
}

}  // namespace platform
