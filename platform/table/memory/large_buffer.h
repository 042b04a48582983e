// Large arrays of plain values for the index sort, the index it keeps, the
// groups of a long column's blocks and the work tables' batches of text,
// never filled on their allocation, asked of the system in huge pages
// (2 MiB) when they fill one at least, which spares their first touch one
// page fault for every 4 KiB, the larger part of a sort's time otherwise.
// Smaller ones are plain allocations.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <type_traits>

namespace cp::platform {

// An uninitialised array (none when default-constructed).
template <typename T>
class LargeBuffer {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  LargeBuffer() = default;
  explicit LargeBuffer(std::size_t count) : size_(count) {
    if (count == 0) return;
    const std::size_t bytes = count * sizeof(T);
    if (bytes < huge_page) {
      void* memory = std::malloc(bytes);
      if (memory == nullptr) throw std::bad_alloc();
      data_.reset(static_cast<T*>(memory));
      return;
    }
    // Mapped on its own (so that freeing it gives it back to the system at
    // once), on a huge page boundary: a little more is mapped, the rest
    // unmapped again.
    const std::size_t rounded = (bytes + huge_page - 1) / huge_page * huge_page;
    void* mapped = ::mmap(nullptr, rounded + huge_page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + huge_page - 1) / huge_page * huge_page;
    if (aligned > start) ::munmap(mapped, aligned - start);
    if (aligned + rounded < start + rounded + huge_page)
      ::munmap(reinterpret_cast<void*>(aligned + rounded), start + rounded + huge_page - (aligned + rounded));
    ::madvise(reinterpret_cast<void*>(aligned), rounded, MADV_HUGEPAGE);
    data_ = std::unique_ptr<T[], Free>(reinterpret_cast<T*>(aligned), Free{rounded});
  }

  std::size_t size() const { return size_; }
  T* data() { return data_.get(); }
  const T* data() const { return data_.get(); }
  T& operator[](std::size_t index) { return data_[index]; }
  const T& operator[](std::size_t index) const { return data_[index]; }

 private:
  static constexpr std::size_t huge_page = std::size_t{2} << 20;
  // Unmaps `mapped` bytes, or frees a plain allocation when 0.
  struct Free {
    std::size_t mapped = 0;
    void operator()(T* memory) const {
      if (mapped != 0) ::munmap(memory, mapped);
      else std::free(memory);
    }
  };
  std::unique_ptr<T[], Free> data_;
  std::size_t size_ = 0;
};

}  // namespace cp::platform
