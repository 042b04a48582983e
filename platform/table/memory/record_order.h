// The current order of an open table: record order, or the order of an
// index on one field. The index's permutation, with the key field's values
// in that order, is built only when a row of that order is asked for after
// records were added, so a load of n records costs one sort, and a walk in
// index order is O(n) and reads the key field's values one after the other.
#pragma once

#include <bit>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/table/memory/index_sort.h"
#include "platform/table/memory/record_store.h"

namespace cp::platform {

class RecordOrder {
 public:
  // Record order.
  void select_record_order();
  // The order of `field`'s values, descending or ascending; ties in
  // record order.
  void select_index(int field, bool descending);
  bool is_index() const { return key_field_.has_value(); }
  // Whether `field` is the index's key field.
  bool is_key(int field) const { return key_field_ == field; }
  // The records changed (appended or cleared): the permutation is stale.
  void records_changed() { stale_ = true; }

  // The record shown at `row` of this order. Requires: 0 <= row < records.size().
  std::int64_t record_at(std::int64_t row, const RecordStore& records) {
    if (!key_field_) return row;
    if (stale_) refresh(records);
    return index_.records[static_cast<std::size_t>(row)];
  }
  // The key field's value at `row` of the index order, without looking up
  // the record. Requires: is_index(), 0 <= row < records.size().
  double key_value_at(std::int64_t row, const RecordStore& records) {
    if (stale_) refresh(records);
    return std::bit_cast<double>(index_.value_bits[static_cast<std::size_t>(row)]);
  }
  // The bits of the key field's values from row 0 on, in index order.
  // Requires: is_index(); valid until the records or the order change.
  const std::uint64_t* key_value_bits(const RecordStore& records) {
    if (stale_) refresh(records);
    return index_.value_bits.data();
  }
  // The row at which `record` is shown. Requires: 0 <= record < records.size().
  std::int64_t row_of(std::int64_t record, const RecordStore& records);

 private:
  void refresh(const RecordStore& records);

  std::optional<int> key_field_;
  bool descending_ = false;
  bool stale_ = true;
  IndexOrder index_;
};

}  // namespace cp::platform
