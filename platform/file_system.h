// The one seam through which every file of the system is read or written:
// station files, text series, reports and the work tables' .dbf files.
// PosixFileSystem is the real one; tests put a fake in its place to make an
// operation fail with a chosen input/output code ("Disk full" and the like).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

enum class OpenMode {
  read,        // existing file, read only
  read_write,  // existing file, read and write
  create,      // new or truncated file, read and write
};

// An open file with a byte position. Unbuffered: callers buffer.
// Every operation throws InOutError with the system's code on failure.
class File {
 public:
  virtual ~File() = default;
  // Reads up to `size` bytes at the position and advances it; returns the
  // number read, fewer only at the end of the file.
  virtual std::size_t read(void* data, std::size_t size) = 0;
  // Writes all `size` bytes at the position and advances it; a medium that
  // takes fewer raises "Disk full" (code 101).
  virtual void write(const void* data, std::size_t size) = 0;
  virtual void seek(std::uint64_t position) = 0;
  virtual std::uint64_t position() const = 0;
  virtual std::uint64_t size() = 0;
  // Releases the file; a second close does nothing.
  virtual void close() = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Throws InOutError: 2 missing file, 3 missing directory or bad name,
  // 4 too many open files, 5 access denied (read-only file or medium, a
  // directory of that name), 101 disk full, otherwise "I/O error <code>".
  virtual std::unique_ptr<File> open(const std::string& path, OpenMode mode) = 0;
  // Removes a file; throws InOutError as open does.
  virtual void remove(const std::string& path) = 0;
  // Replaces `to` by `from` in one step; throws InOutError.
  virtual void rename(const std::string& from, const std::string& to) = 0;
  // True for an existing file that is not a directory; a link counts as the
  // file it points at.
  virtual bool is_existing_file(const std::string& path) = 0;
};

// The operating system's files.
class PosixFileSystem final : public FileSystem {
 public:
  std::unique_ptr<File> open(const std::string& path, OpenMode mode) override;
  void remove(const std::string& path) override;
  void rename(const std::string& from, const std::string& to) override;
  bool is_existing_file(const std::string& path) override;
};

// Maps an errno value, met while working on `path`, to the runtime's
// input/output code (ENOENT is 2, or 3 when the directory is missing).
int io_code_from_errno(int error_number, const std::string& path);

}  // namespace platform
