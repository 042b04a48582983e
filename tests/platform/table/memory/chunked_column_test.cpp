#include "platform/table/memory/chunked_column.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include <gtest/gtest.h>

using namespace cp;

namespace {

using platform::ChunkedColumn;

constexpr std::size_t block = ChunkedColumn<double>::block_size;

// A column long enough to use its lone first block and two groups of
// blocks: every element reads back, in place and through the blocks, and
// an erase moves the elements after it down across block and group
// boundaries.
TEST(ChunkedColumn, ALongColumnKeepsItsElementsAcrossBlocksAndGroups) {
  const std::size_t count = 9 * block + 123;
  ChunkedColumn<double> column;
  for (std::size_t i = 0; i < count; ++i) column.push_back(static_cast<double>(i));
  ASSERT_EQ(column.size(), count);
  for (const std::size_t i : {std::size_t{0}, block - 1, block, 5 * block - 1, 5 * block, count - 1})
    EXPECT_EQ(column[i], static_cast<double>(i)) << i;
  std::size_t seen = 0;
  bool in_order = true;
  for (std::size_t b = 0; seen < count; ++b) {
    const double* values = column.block(b);
    const std::size_t n = std::min(block, count - seen);
    for (std::size_t i = 0; i < n; ++i) in_order = in_order && values[i] == static_cast<double>(seen + i);
    seen += n;
  }
  EXPECT_EQ(seen, count);
  EXPECT_TRUE(in_order);

  column.erase(block - 1);
  ASSERT_EQ(column.size(), count - 1);
  EXPECT_EQ(column[block - 2], static_cast<double>(block - 2));
  EXPECT_EQ(column[block - 1], static_cast<double>(block));
  EXPECT_EQ(column[5 * block - 1], static_cast<double>(5 * block));
  EXPECT_EQ(column[count - 2], static_cast<double>(count - 1));
}

// Cleared, a column grows again from nothing, flags as values.
TEST(ChunkedColumn, AClearedColumnGrowsAgain) {
  ChunkedColumn<std::uint8_t> flags;
  for (std::size_t i = 0; i < 40 * ChunkedColumn<std::uint8_t>::block_size; ++i)
    flags.push_back(static_cast<std::uint8_t>(i % 7));
  flags.clear();
  EXPECT_EQ(flags.size(), 0u);
  for (std::size_t i = 0; i < 3 * ChunkedColumn<std::uint8_t>::block_size; ++i)
    flags.push_back(static_cast<std::uint8_t>(i % 5));
  EXPECT_EQ(flags[2 * ChunkedColumn<std::uint8_t>::block_size + 3], (2 * ChunkedColumn<std::uint8_t>::block_size + 3) % 5);
}

}  // namespace
