// A file of fixed-size records, read from its first byte in file order, as
// the station files are. Reads go through one large buffer, so reading a
// record is a copy, not a call to the operating system. The object owns its
// file; the destructor closes it without raising.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/files/file_system.h"

namespace cp::platform {

class TypedFile {
 public:
  static constexpr std::size_t default_buffer_size = std::size_t{1} << 20;

  // Binds the file to `path`; nothing is opened yet. `files` must outlive
  // this object. Requires: record_size > 0 and buffer_size > 0.
  TypedFile(FileSystem& files, std::string path, std::size_t record_size,
            std::size_t buffer_size = default_buffer_size);
  ~TypedFile();
  TypedFile(const TypedFile&) = delete;
  TypedFile& operator=(const TypedFile&) = delete;

  // Opens the existing file at byte 0, closing it first if it was open.
  // Throws InOutError with the file system's code ("File not found",
  // "File access denied", ...).
  void open_existing(OpenMode mode);

  // True when the position is at or past the file's length in bytes.
  // Throws InOutError "I/O error 103" when the file is not open.
  bool eof() const;

  // Copies the next record_size bytes into `record` and advances past them.
  // Throws InOutError "Read beyond end of file" (code 100) when fewer bytes
  // are left, the medium's code when the read fails, or 103 when the file
  // is not open. Requires: `record` holds record_size bytes.
  void read_record(std::uint8_t* record);

  // Closes the file; closing a closed file does nothing. Throws InOutError
  // with the medium's code.
  void close();

 private:
  void require_open() const;
  // Refills the buffer from the file; false at the end of the file.
  bool refill();

  FileSystem& files_;
  std::string path_;
  std::size_t record_size_;
  std::unique_ptr<File> file_;
  std::uint64_t length_ = 0;
  std::uint64_t position_ = 0;
  std::vector<std::uint8_t> buffer_;
  std::size_t buffer_next_ = 0;
  std::size_t buffer_end_ = 0;
};

}  // namespace cp::platform
