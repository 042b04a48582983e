// A file with one window of its bytes held in memory, put under shapelib so
// that appending a record costs no system call of its own: reads and writes
// that fall inside the window (a record, then the end-of-file mark that the
// next record overwrites) are served in memory. The window is written out
// when a write leaves it, when it is full, before a read outside it, on
// flush() and on close(). Errors are the wrapped file's InOutError.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/files/file_system.h"

namespace platform {

class BufferedFile final : public File {
 public:
  static constexpr std::size_t default_window = std::size_t{1} << 20;

  // Requires: `file` is positioned at 0.
  explicit BufferedFile(std::unique_ptr<File> file, std::size_t window = default_window);

  std::size_t read(void* data, std::size_t size) override;
  // Inside the window (the common case: the next record) it is a copy.
  void write(const void* data, std::size_t size) override {
    if (position_ >= window_start_ && position_ <= window_start_ + valid_ &&
        position_ + size <= window_start_ + window_.size())
      write_in_window(data, size);
    else
      write_elsewhere(data, size);
  }
  void seek(std::uint64_t position) override { position_ = position; }
  std::uint64_t position() const override { return position_; }
  // The size the file has once the window is written out.
  std::uint64_t size() override;
  // Writes the window's changed bytes to the file.
  void flush();
  // Flushes and closes the file; the file is closed even when the flush
  // fails. A second close does nothing.
  void close() override;

 private:
  bool window_holds(std::uint64_t begin, std::uint64_t end) const;
  // The window grows only contiguously, so its bytes never hold a gap.
  void write_in_window(const void* data, std::size_t size) {
    const auto offset = static_cast<std::size_t>(position_ - window_start_);
    std::memcpy(window_.data() + offset, data, size);
    if (dirty_begin_ == dirty_end_) {
      dirty_begin_ = offset;
      dirty_end_ = offset + size;
    } else {
      dirty_begin_ = std::min(dirty_begin_, offset);
      dirty_end_ = std::max(dirty_end_, offset + size);
    }
    valid_ = std::max(valid_, offset + size);
    position_ += size;
  }
  void write_elsewhere(const void* data, std::size_t size);

  std::unique_ptr<File> file_;
  std::vector<char> window_;
  std::uint64_t window_start_ = 0;  // file offset of window_[0]
  std::size_t valid_ = 0;           // window_[0 .. valid_) mirrors the file as it will be
  std::size_t dirty_begin_ = 0;     // window_[dirty_begin_ .. dirty_end_) is not yet written
  std::size_t dirty_end_ = 0;
  std::uint64_t position_ = 0;
  bool closed_ = false;
};

}  // namespace platform
