// The order of a table's records by the values of one field, as the engine's
// in-memory index keeps it: a permutation of record numbers, built at once
// by a stable radix sort of each value's order-preserving 64-bit key, so
// equal values stay in record order both ascending and descending.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/chunked_column.h"

namespace platform {

// A key whose unsigned order is the numeric order of the doubles: -0 and 0
// give the same key; a NaN sorts by its bits (never produced by the table).
std::uint64_t ascending_key(double value);

// The record numbers 0 .. values.size() - 1 ordered by value, ascending or
// descending, records with equal values in record order. One pass through
// memory by the key's top 16 bits, then each part sorted by the next bytes
// while it fits the caches; bytes on which a part's keys all agree are
// skipped. Transient memory: 20 bytes a record. Requires: values.size() < 2^32.
std::vector<std::uint32_t> sorted_order(const ChunkedColumn<double>& values, bool descending);

}  // namespace platform
