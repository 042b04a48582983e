// Large arrays of plain values for the index sort and the index it keeps,
// asked of the system in huge pages (2 MiB) when they fill one at least,
// which spares their first touch one page fault for every 4 KiB, the larger
// part of a sort's time otherwise. Smaller ones are plain allocations.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <type_traits>

namespace platform {

// An uninitialised array (none when default-constructed).
template <typename T>
class LargeBuffer {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  LargeBuffer() = default;
  explicit LargeBuffer(std::size_t count) : size_(count) {
    if (count == 0) return;
    const std::size_t bytes = count * sizeof(T);
    const bool huge = bytes >= huge_page;
    const std::size_t rounded = huge ? (bytes + huge_page - 1) / huge_page * huge_page : bytes;
    void* memory = huge ? std::aligned_alloc(huge_page, rounded) : std::malloc(bytes);
    if (memory == nullptr) throw std::bad_alloc();
    if (huge) ::madvise(memory, rounded, MADV_HUGEPAGE);
    data_.reset(static_cast<T*>(memory));
  }

  std::size_t size() const { return size_; }
  T* data() { return data_.get(); }
  const T* data() const { return data_.get(); }
  T& operator[](std::size_t index) { return data_[index]; }
  const T& operator[](std::size_t index) const { return data_[index]; }

 private:
  static constexpr std::size_t huge_page = std::size_t{2} << 20;
  struct Free {
    void operator()(T* memory) const { std::free(memory); }
  };
  std::unique_ptr<T[], Free> data_;
  std::size_t size_ = 0;
};

}  // namespace platform
