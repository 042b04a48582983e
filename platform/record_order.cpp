/*
 * Maps rows to record numbers and back through a sorted permutation that is built on demand:
 * choosing an index only marks it stale, and the next lookup sorts. Without a key field, row and
 * record number are equal and nothing is sorted.
 */
#include "platform/record_order.h"

#include <algorithm>

#include "platform/index_sort.h"

namespace platform {

void RecordOrder::select_record_order() {
  // With the key emptied, a later select_index of the same field no longer matches, so it marks
  // the dropped permutation for rebuilding.
  key_field_.reset();
  permutation_ = {};
}

void RecordOrder::select_index(int field, bool descending) {
  if (key_field_ == field && descending_ == descending) return;
  key_field_ = field;
  descending_ = descending;
  stale_ = true;
}

void RecordOrder::refresh(const RecordStore& records) {
  if (!stale_) return;
  permutation_ = {};  // the old one is not kept beside the sort's scratch
  permutation_ = sorted_order(records.values(*key_field_), descending_);
  stale_ = false;
}

std::int64_t RecordOrder::record_at(std::int64_t row, const RecordStore& records) {
  if (!key_field_) return row;
  refresh(records);
  return permutation_[static_cast<std::size_t>(row)];
}

std::int64_t RecordOrder::row_of(std::int64_t record, const RecordStore& records) {
  if (!key_field_) return record;
  refresh(records);
  // Rows are ordered by (key, record number), the key complemented when
  // descending: a binary search finds the record.
  const ChunkedColumn<double>& values = records.values(*key_field_);
  // Flipping all bits reverses the order of unsigned keys (0 becomes the largest), while equal
  // keys stay in ascending record number.
  const std::uint64_t invert = descending_ ? ~std::uint64_t{0} : 0;
  auto key_of = [&](std::uint32_t r) { return ascending_key(values[r]) ^ invert; };
  const std::uint64_t key = key_of(static_cast<std::uint32_t>(record));
  const auto found = std::lower_bound(
      permutation_.begin(), permutation_.end(), static_cast<std::uint32_t>(record),
      [&](std::uint32_t a, std::uint32_t b) {
        const std::uint64_t key_a = key_of(a);
        return key_a < key || (key_a == key && a < b);
      });
  return found - permutation_.begin();
}

}  // namespace platform
