/*
 * Checks the index sort, which returns record numbers in the order of a column's values and leaves
 * the column as it is. ascending_key must turn a double into a key that compares like the number,
 * and sorted_order must keep equal values in record order in both directions. Small tables have
 * their order written out; large ones are compared with std::stable_sort over the same values.
 */
#include "platform/index_sort.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace {

using platform::ascending_key;
using platform::ChunkedColumn;
using platform::sorted_order;

ChunkedColumn<double> column_of(const std::vector<double>& values) {
  ChunkedColumn<double> column;
  for (double value : values) column.push_back(value);
  return column;
}

// What the index must give: a stable sort of the record numbers.
std::vector<std::uint32_t> reference_order(const std::vector<double>& values, bool descending) {
  std::vector<std::uint32_t> order(values.size());
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    // The comparison is strict, so equal values, 0.0 and -0.0 among them, count as ties and stay
    // in record order. Reversing an ascending result would turn the ties round as well. A NaN
    // would break the ordering std::stable_sort relies on, so the values must not contain one.
    return descending ? values[a] > values[b] : values[a] < values[b];
  });
  return order;
}

TEST(AscendingKey, FollowsTheOrderOfTheNumbers) {
  const double inf = std::numeric_limits<double>::infinity();
  const double increasing[] = {-inf, -1.7e308, -1.0, -4.9e-324, 0.0, 4.9e-324, 2.2250738585072014e-308,
                               1e-30, 0.01, 1.0, 28.571428571420256, 5000.0, 1.7e38, inf};
  for (std::size_t i = 1; i < std::size(increasing); ++i)
    EXPECT_LT(ascending_key(increasing[i - 1]), ascending_key(increasing[i])) << increasing[i];
  // The two zeros differ in their sign bit but need one key. Otherwise the descending order of
  // {0.0, -0.0, 0.0} would be {0, 2, 1} instead of {0, 1, 2}.
  EXPECT_EQ(ascending_key(-0.0), ascending_key(0.0));
}

TEST(SortedOrder, SmallCasesWithDuplicatesInRecordOrder) {
  struct Case {
    std::vector<double> values;
    bool descending;
    std::vector<std::uint32_t> order;
  };
  // In the fourth case the value 5 stands in records 1, 3 and 7. They come first when descending
  // and last when ascending, but as 1, 3, 7 both times.
  const Case cases[] = {
      {{}, true, {}},
      {{7.5}, true, {0}},
      {{5, 5, 3, 2, 2, 2, 0}, true, {0, 1, 2, 3, 4, 5, 6}},
      {{3, 5, 2, 5, 3, 0, -1, 5}, true, {1, 3, 7, 0, 4, 2, 5, 6}},
      {{3, 5, 2, 5, 3, 0, -1, 5}, false, {6, 5, 2, 0, 4, 1, 3, 7}},
      {{0.0, -0.0, 0.0}, true, {0, 1, 2}},
      {{-0.0, 0.0, -0.0}, false, {0, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.values));
    EXPECT_EQ(sorted_order(column_of(c.values), c.descending), c.order);
  }
}

// Large enough for several parts of the first pass, parts larger than the
// insertion sort takes, and long runs of equal values.
TEST(SortedOrder, AgreesWithAStableSortOnLargeTables) {
  // The fixed seed makes a failure repeatable. The sources share this generator, so changing their
  // order changes the values they draw.
  std::mt19937_64 random(5);
  struct Source {
    const char* name;
    std::function<double()> next;
  };
  const Source sources[] = {
      {"flows in hundredths", [&] { return static_cast<double>(random() % 500001) / 100.0; }},
      {"few distinct values", [&] { return static_cast<double>(random() % 7) - 3.0; }},
      {"one binade, all bits", [&] { return 1024.0 + static_cast<double>(random() % 1000000) / 1e6; }},
      {"any finite double", [&] {
         double value;
         // Random bits can form an infinity or a NaN; those are drawn again.
         do value = std::bit_cast<double>(random()); while (!std::isfinite(value));
         return value;
       }},
      {"all equal", [] { return 5.0; }},
  };
  for (const Source& source : sources) {
    SCOPED_TRACE(source.name);
    std::vector<double> values(300000);
    for (double& value : values) value = source.next();
    const ChunkedColumn<double> column = column_of(values);
    for (bool descending : {true, false})
      EXPECT_EQ(sorted_order(column, descending), reference_order(values, descending))
          << (descending ? "descending" : "ascending");
  }
}

}  // namespace
