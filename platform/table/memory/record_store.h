// The engine's copy in memory of one table's records: per field one column of
// doubles (an integer field's values are exact in a double) and, from the
// first record without a value on, one flag per value telling that it has
// none. A value without a value is held as 0, so reads need not look at the
// flag. Records are appended, changed, removed one at a time, or all cleared.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/table/memory/chunked_column.h"

namespace cp::platform {

class RecordStore {
 public:
  explicit RecordStore(std::size_t field_count) : columns_(field_count) {}

  std::size_t field_count() const { return columns_.size(); }
  std::int64_t size() const { return size_; }

  // Requires: values.size() == field_count().
  void append(std::span<const std::optional<double>> values) {
    Column* const column = columns_.data();
    const std::size_t count = columns_.size();
    for (std::size_t field = 0; field < count; ++field) {
      const std::optional<double>& value = values[field];
      if (value) {
        column[field].values.push_back(*value);
        if (column[field].nulls.size() != 0) append_flag(column[field], false);
      } else {
        column[field].values.push_back(0.0);
        append_flag(column[field], true);
      }
    }
    ++size_;
  }
  // Drops the records from `size` on (those the file refused).
  void truncate(std::int64_t size);
  // Puts `values` in record `record`. Requires: 0 <= record < size(),
  // values.size() == field_count().
  void set(std::int64_t record, std::span<const std::optional<double>> values);
  // Removes record `record`; the records after it move down by one.
  // Requires: 0 <= record < size().
  void erase(std::int64_t record);
  void clear();

  // Requires: 0 <= record < size(), 0 <= field < field_count().
  double value(std::int64_t record, int field) const {
    return columns_[static_cast<std::size_t>(field)].values[static_cast<std::size_t>(record)];
  }
  bool is_null(std::int64_t record, int field) const {
    const ChunkedColumn<std::uint8_t>& nulls = columns_[static_cast<std::size_t>(field)].nulls;
    return static_cast<std::size_t>(record) < nulls.size() && nulls[static_cast<std::size_t>(record)] != 0;
  }
  // Asks the processor to load `record`'s values ahead of their use (a walk
  // in index order meets the records in no order the caches foresee).
  void prefetch(std::int64_t record) const {
    for (const Column& column : columns_) __builtin_prefetch(column.values.address(static_cast<std::size_t>(record)));
  }
  const ChunkedColumn<double>& values(int field) const {
    return columns_[static_cast<std::size_t>(field)].values;
  }
  // One flag per record, 1 for no value: empty while every record of the
  // field has a value, else as long as values(field).
  const ChunkedColumn<std::uint8_t>& no_value_flags(int field) const {
    return columns_[static_cast<std::size_t>(field)].nulls;
  }

 private:
  struct Column {
    ChunkedColumn<double> values;
    ChunkedColumn<std::uint8_t> nulls;  // empty until a record has no value here
  };
  // The no-value flag of the value just appended to `column`.
  static void append_flag(Column& column, bool no_value);

  std::vector<Column> columns_;
  std::int64_t size_ = 0;
};

}  // namespace cp::platform
