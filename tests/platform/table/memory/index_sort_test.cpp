/*
 * Compares sorted_order, which gives an index's record numbers and the bits of its values row by
 * row, with a stable sort of the record numbers on the same data. Inputs go through column_of into
 * the chunked column that the sort reads; records_of and value_bits_of turn the result into plain
 * vectors. Small cases pin the order by hand, and seeded ones cover two larger table sizes. Equal
 * values must keep record order in both directions, and 0 and -0 count as equal.
 */
#include "platform/table/memory/index_sort.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace cp;

namespace {

using platform::ascending_key;
using platform::ChunkedColumn;
using platform::sorted_order;

ChunkedColumn<double> column_of(const std::vector<double>& values) {
  ChunkedColumn<double> column;
  for (double value : values) column.push_back(value);
  return column;
}

// The index's records, row by row.
std::vector<std::uint32_t> records_of(const platform::IndexOrder& index) {
  return {index.records.data(), index.records.data() + index.records.size()};
}

// The index's values, row by row, as bits.
std::vector<std::uint64_t> value_bits_of(const platform::IndexOrder& index) {
  std::vector<std::uint64_t> bits(index.value_bits.size());
  for (std::size_t row = 0; row < bits.size(); ++row) bits[row] = index.value_bits[row];
  return bits;
}

// The values of `values` at the rows of `order`, as bits.
std::vector<std::uint64_t> bits_in_order(const std::vector<double>& values, const std::vector<std::uint32_t>& order) {
  std::vector<std::uint64_t> bits;
  for (std::uint32_t record : order) bits.push_back(std::bit_cast<std::uint64_t>(values[record]));
  return bits;
}

// What the index must give: a stable sort of the record numbers.
std::vector<std::uint32_t> reference_order(const std::vector<double>& values, bool descending) {
  std::vector<std::uint32_t> order(values.size());
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    // Descending swaps the comparison instead of reversing an ascending result, because a reversal
    // would also turn round the records with equal values.
    return descending ? values[a] > values[b] : values[a] < values[b];
  });
  return order;
}

TEST(AscendingKey, FollowsTheOrderOfTheNumbers) {
  const double inf = std::numeric_limits<double>::infinity();
  // As plain integers the bits of negative doubles grow with their magnitude, so the key must turn
  // them round; the list runs from -inf to inf to show that it does.
  const double increasing[] = {-inf, -1.7e308, -1.0, -4.9e-324, 0.0, 4.9e-324, 2.2250738585072014e-308,
                               1e-30, 0.01, 1.0, 28.571428571420256, 5000.0, 1.7e38, inf};
  for (std::size_t i = 1; i < std::size(increasing); ++i)
    EXPECT_LT(ascending_key(increasing[i - 1]), ascending_key(increasing[i])) << increasing[i];
  // Both zeros need one key, or records holding 0 and -0 would be parted instead of staying in
  // record order.
  EXPECT_EQ(ascending_key(-0.0), ascending_key(0.0));
}

TEST(SortedOrder, SmallCasesWithDuplicatesInRecordOrder) {
  struct Case {
    std::vector<double> values;
    bool descending;
    std::vector<std::uint32_t> order;
  };
  // With 3, 5, 2, 5, 3, 0, -1, 5 descending, the fives at records 1, 3 and 7 come first in that
  // order, then the threes at 0 and 4, then records 2, 5 and 6.
  const Case cases[] = {
      {{}, true, {}},
      {{7.5}, true, {0}},
      {{5, 5, 3, 2, 2, 2, 0}, true, {0, 1, 2, 3, 4, 5, 6}},
      {{3, 5, 2, 5, 3, 0, -1, 5}, true, {1, 3, 7, 0, 4, 2, 5, 6}},
      {{3, 5, 2, 5, 3, 0, -1, 5}, false, {6, 5, 2, 0, 4, 1, 3, 7}},
      {{0.0, -0.0, 0.0}, true, {0, 1, 2}},
      {{-0.0, 0.0, -0.0}, false, {0, 1, 2}},
      {{1.0, -0.0, -2.0, 0.0, -0.0}, true, {0, 1, 3, 4, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.values));
    const platform::IndexOrder index = sorted_order(column_of(c.values), c.descending);
    EXPECT_EQ(records_of(index), c.order);
    EXPECT_EQ(value_bits_of(index), bits_in_order(c.values, c.order));  // -0 kept
  }
}

// Large enough for several parts of the first pass, parts larger than the
// insertion sort takes, long runs of equal values, and the passes split
// between threads (2^18 records and more).
TEST(SortedOrder, AgreesWithAStableSortOnLargeTables) {
  std::mt19937_64 random(5);
  struct Source {
    const char* name;
    std::function<double()> next;
  };
  // The sources share one generator, so the data of each depends on what was drawn before it; the
  // fixed seed keeps the run repeatable.
  const Source sources[] = {
      {"flows in hundredths", [&] { return static_cast<double>(random() % 500001) / 100.0; }},
      {"few distinct values", [&] { return static_cast<double>(random() % 7) - 3.0; }},
      {"one binade, all bits", [&] { return 1024.0 + static_cast<double>(random() % 1000000) / 1e6; }},
      {"any finite double", [&] {
         double value;
         do value = std::bit_cast<double>(random()); while (!std::isfinite(value));
         return value;
       }},
      {"all equal", [] { return 5.0; }},
      {"zeros of both signs among flows", [&] {
         // About half the values are zeros of one sign or the other, so long ties mix both bit
         // patterns.
         const auto pick = random() % 4;
         return pick == 0 ? 0.0 : pick == 1 ? -0.0 : static_cast<double>(random() % 1000) / 100.0;
       }},
  };
  // A station's table (sorted by std::sort) and a long series's (radix).
  for (const std::size_t size : {std::size_t{10000}, std::size_t{400000}}) {
    for (const Source& source : sources) {
      SCOPED_TRACE(std::string(source.name) + ", " + std::to_string(size) + " records");
      std::vector<double> values(size);
      for (double& value : values) value = source.next();
      const ChunkedColumn<double> column = column_of(values);
      for (bool descending : {true, false}) {
        SCOPED_TRACE(descending ? "descending" : "ascending");
        const platform::IndexOrder index = sorted_order(column, descending);
        const std::vector<std::uint32_t> expected = reference_order(values, descending);
        EXPECT_EQ(records_of(index), expected);
        // The order alone would not show a -0 returned as 0; the bits do.
        EXPECT_EQ(value_bits_of(index), bits_in_order(values, expected));
      }
    }
  }
}

}  // namespace
