/*
 * Reads records of one fixed size in sequence through a buffer. open_existing() notes the file's
 * length, read_record() advances position_ by a record at a time, and eof() compares the two, so
 * bytes buffered ahead don't count as read.
 */
#include "platform/files/typed_file.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/errors.h"

namespace cp::platform {

TypedFile::TypedFile(FileSystem& files, std::string path, std::size_t record_size,
                     std::size_t buffer_size)
    : files_(files), path_(std::move(path)), record_size_(record_size), buffer_(buffer_size) {}

TypedFile::~TypedFile() {
  try {
    close();
  } catch (const Error&) {
    // A destructor cannot report; a caller who cares closes explicitly.
  }
}

void TypedFile::open_existing(OpenMode mode) {
  close();
  auto file = files_.open(path_, mode);
  // Asked before the file is stored, so if this throws the object stays closed.
  length_ = file->size();
  file_ = std::move(file);
  position_ = 0;
  buffer_next_ = 0;
  buffer_end_ = 0;
}

bool TypedFile::eof() const {
  require_open();
  // With 10 bytes and records of 4, this is still false after two records; a third read then
  // raises the read beyond the end.
  return position_ >= length_;
}

void TypedFile::read_record(std::uint8_t* record) {
  require_open();
  std::size_t copied = 0;
  // A record may span refills: 6 bytes through a buffer of 4 are copied as 4 and then 2.
  while (copied < record_size_) {
    if (buffer_next_ == buffer_end_ && !refill()) throw InOutError(io_code::read_beyond_eof);
    const std::size_t step = std::min(record_size_ - copied, buffer_end_ - buffer_next_);
    std::memcpy(record + copied, buffer_.data() + buffer_next_, step);
    buffer_next_ += step;
    copied += step;
  }
  position_ += record_size_;
}

void TypedFile::close() {
  if (!file_) return;
  const auto file = std::move(file_);
  file->close();
}

void TypedFile::require_open() const {
  if (!file_) throw InOutError(io_code::file_not_open);
}

bool TypedFile::refill() {
  buffer_next_ = buffer_end_ = 0;
  buffer_end_ = file_->read(buffer_.data(), buffer_.size());
  return buffer_end_ > 0;
}

}  // namespace cp::platform
