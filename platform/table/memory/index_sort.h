// The order of a table's records by the values of one field, as the engine's
// in-memory index keeps it: a permutation of record numbers, built at once
// by a stable radix sort of each value's order-preserving 64-bit key, so
// equal values stay in record order both ascending and descending, and the
// values themselves in that order, so that a walk in index order reads
// them one after the other.
#pragma once

#include <cstdint>

#include "platform/table/memory/chunked_column.h"
#include "platform/table/memory/large_buffer.h"

namespace cp::platform {

// A key whose unsigned order is the numeric order of the doubles: -0 and 0
// give the same key; a NaN sorts by its bits (never produced by the table).
std::uint64_t ascending_key(double value);

struct IndexOrder {
  LargeBuffer<std::uint32_t> records;     // the record shown at each row
  LargeBuffer<std::uint64_t> value_bits;  // the bits of the double at each row
};

// The record numbers 0 .. values.size() - 1 ordered by value, ascending or
// descending, records with equal values in record order, and their values
// (-0 kept) in that order. Under 16 384 records (a station of up to 45
// years) by std::sort of (key, record) pairs; from there on by a radix
// sort, the hand-tuned way, measured against std::stable_sort of the record
// numbers by value (the one its test compares it with), on a loaded
// machine: 18 000 records 1.1 ms against 1.5-1.7; 60 000 2.5 against 5.8;
// 3.65 million (10 000 years) 20-55 ms against 720, 4.0 ns a value in
// bench/loader_bench ("sorted_order alone"). The radix sort makes one pass
// through memory by the key's top 16 bits, then sorts each part by the
// next bytes while it fits the caches; bytes on which a part's keys all
// agree are skipped. A large column is sorted by a few threads (each pass
// split by records, then by parts), as many as the system gives, or by the
// caller alone. Transient memory: 12 bytes for each record of the largest
// part (parts hold the values agreeing in their top 16 bits), beside the
// result's 12 a record; raises std::bad_alloc when it cannot be had.
// Requires: values.size() < 2^32.
IndexOrder sorted_order(const ChunkedColumn<double>& values, bool descending);

}  // namespace cp::platform
