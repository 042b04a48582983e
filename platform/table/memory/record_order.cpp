#include "platform/table/memory/record_order.h"


#include "platform/table/memory/index_sort.h"

namespace cp::platform {

void RecordOrder::select_record_order() {
  key_field_.reset();
  index_ = {};
}

void RecordOrder::select_index(int field, bool descending) {
  if (key_field_ == field && descending_ == descending) return;
  key_field_ = field;
  descending_ = descending;
  stale_ = true;
}

void RecordOrder::refresh(const RecordStore& records) {
  index_ = {};  // the old one is not kept beside the sort's scratch
  index_ = sorted_order(records.values(*key_field_), descending_);
  stale_ = false;
}

std::int64_t RecordOrder::row_of(std::int64_t record, const RecordStore& records) {
  if (!key_field_) return record;
  if (stale_) refresh(records);
  // Rows are ordered by (key, record number), the key complemented when
  // descending: a binary search over the rows finds the record.
  const std::uint64_t invert = descending_ ? ~std::uint64_t{0} : 0;
  auto key_at = [&](std::size_t row) { return ascending_key(std::bit_cast<double>(index_.value_bits[row])) ^ invert; };
  const std::uint64_t key = ascending_key(records.value(record, *key_field_)) ^ invert;
  std::size_t low = 0;
  std::size_t high = index_.records.size();
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    const std::uint64_t middle_key = key_at(middle);
    if (middle_key < key || (middle_key == key && index_.records[middle] < record)) low = middle + 1;
    else high = middle;
  }
  return static_cast<std::int64_t>(low);
}

}  // namespace cp::platform
