// A growable array of one table column's values kept in fixed blocks of
// 65 536 elements: growing it never moves what it holds, and an element is
// found with one shift and one mask. The first block is allocated alone (a
// small table takes no more); the later ones in groups filling 2 MiB,
// uninitialised and asked of the system in huge pages (large_buffer.h), so
// that the first touch of a long column's memory costs one page fault for
// every 2 MiB instead of one for every 4 KiB. Growing leaves at most one
// group's blocks unused. Measured on 10 000 years (the whole batch run,
// twelve runs alternating with blocks allocated one at a time): median
// 137 ms against 160.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/table/memory/large_buffer.h"

namespace cp::platform {

template <typename T>
class ChunkedColumn {
 public:
  static constexpr int block_bits = 16;
  static constexpr std::size_t block_size = std::size_t{1} << block_bits;

  std::size_t size() const { return size_; }

  void push_back(T value) {
    const std::size_t offset = size_ & block_mask;
    if (offset == 0 && (size_ >> block_bits) == blocks_.size()) add_block();
    blocks_[size_ >> block_bits][offset] = value;
    ++size_;
  }

  // Drops the last element. Requires: size() > 0.
  void pop_back() { --size_; }

  // Requires: index < size().
  void set(std::size_t index, T value) { blocks_[index >> block_bits][index & block_mask] = value; }

  // Removes element `index`, moving the ones after it down by one.
  // Requires: index < size().
  void erase(std::size_t index) {
    for (std::size_t block = index >> block_bits; block << block_bits < size_; ++block) {
      T* const values = blocks_[block];
      const std::size_t first = block == index >> block_bits ? index & block_mask : 0;
      const std::size_t end = std::min(block_size, size_ - (block << block_bits));
      std::copy(values + first + 1, values + end, values + first);
      if (end == block_size && ((block + 1) << block_bits) < size_) values[block_size - 1] = blocks_[block + 1][0];
    }
    --size_;
  }

  // Requires: index < size().
  T operator[](std::size_t index) const { return blocks_[index >> block_bits][index & block_mask]; }
  const T* address(std::size_t index) const { return &blocks_[index >> block_bits][index & block_mask]; }

  // The elements index x block_size onwards (block_size of them, fewer in
  // the last block). Requires: index < the number of blocks holding elements.
  const T* block(std::size_t index) const { return blocks_[index]; }

  // Drops every element and releases the blocks.
  void clear() {
    blocks_.clear();
    blocks_.shrink_to_fit();
    groups_.clear();
    groups_.shrink_to_fit();
    spare_blocks_ = 0;
    size_ = 0;
  }

 private:
  static constexpr std::size_t block_mask = block_size - 1;
  static constexpr std::size_t group_blocks = std::max<std::size_t>(1, (std::size_t{2} << 20) / (block_size * sizeof(T)));

  void add_block() {
    if (spare_blocks_ == 0) {
      spare_blocks_ = blocks_.empty() ? 1 : group_blocks;
      groups_.emplace_back(spare_blocks_ * block_size);
    }
    blocks_.push_back(groups_.back().data() + (groups_.back().size() - spare_blocks_ * block_size));
    --spare_blocks_;
  }

  std::vector<LargeBuffer<T>> groups_;  // own the blocks, which never move
  std::vector<T*> blocks_;
  std::size_t spare_blocks_ = 0;  // at the end of the last group
  std::size_t size_ = 0;
};

}  // namespace cp::platform
