/*
 * Serves reads and writes from one window in memory and goes to the wrapped file when they fall
 * outside it. Changed bytes are flushed before the window moves, and requests at least as large as
 * the window bypass it. There is no flush on destruction, so close() or flush() must come last.
 */
#include "platform/files/buffered_file.h"

#include <algorithm>
#include <cstring>

namespace platform {

BufferedFile::BufferedFile(std::unique_ptr<File> file, std::size_t window)
    : file_(std::move(file)), window_(window) {}

bool BufferedFile::window_holds(std::uint64_t begin, std::uint64_t end) const {
  return begin >= window_start_ && end <= window_start_ + valid_;
}

std::size_t BufferedFile::read(void* data, std::size_t size) {
  const std::uint64_t end = position_ + size;
  if (!window_holds(position_, end)) {
    // Pending changes must reach the file before it is read directly or the window is refilled
    // over them.
    flush();
    if (size >= window_.size()) {
      file_->seek(position_);
      const std::size_t got = file_->read(data, size);
      position_ += got;
      return got;
    }
    window_start_ = position_;
    file_->seek(window_start_);
    valid_ = file_->read(window_.data(), window_.size());
  }
  const auto offset = static_cast<std::size_t>(position_ - window_start_);
  const std::size_t got = std::min(size, valid_ - std::min(offset, valid_));
  std::memcpy(data, window_.data() + offset, got);
  position_ += got;
  return got;
}

void BufferedFile::write_elsewhere(const void* data, std::size_t size) {
  flush();
  // Emptied because a large write goes past the window, whose old copy of those bytes would then
  // be stale.
  valid_ = 0;
  if (size >= window_.size()) {
    file_->seek(position_);
    file_->write(data, size);
    position_ += size;
    return;
  }
  window_start_ = position_;
  write_in_window(data, size);
}

std::uint64_t BufferedFile::size() {
  return std::max(file_->size(), window_start_ + (dirty_begin_ == dirty_end_ ? 0 : dirty_end_));
}

void BufferedFile::flush() {
  if (dirty_begin_ == dirty_end_) return;
  const std::size_t begin = dirty_begin_;
  const std::size_t end = dirty_end_;
  // Marked clean before writing, so a write that throws is not repeated by a later flush.
  dirty_begin_ = dirty_end_ = 0;
  // With the window at 1000 and changes in 200..300, this writes 100 bytes at 1200.
  file_->seek(window_start_ + begin);
  file_->write(window_.data() + begin, end - begin);
}

void BufferedFile::close() {
  if (closed_) return;
  closed_ = true;
  try {
    flush();
  } catch (...) {
    try {
      file_->close();
    } catch (...) {
      // The flush's error is the one reported.
    }
    throw;
  }
  file_->close();
}

}  // namespace platform
