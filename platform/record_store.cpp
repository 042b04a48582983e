#include "platform/record_store.h"

namespace platform {

void RecordStore::append(std::span<const std::optional<double>> values) {
  for (std::size_t field = 0; field < columns_.size(); ++field) {
    const std::optional<double>& value = values[field];
    columns_[field].values.push_back(value.value_or(0.0));
    columns_[field].nulls.push_back(value.has_value() ? 0 : 1);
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
