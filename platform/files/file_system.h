// The one seam through which every file of the system is read or written:
// station files, text series, reports and the work tables' .dbf files.
// PosixFileSystem is the real one; tests put a fake in its place to make an
// operation fail with a chosen input/output code ("Disk full" and the like).
// A fake derives from ForwardingFileSystem and overrides only what it changes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace platform {

enum class OpenMode {
  read,        // existing file, read only
  read_write,  // existing file, read and write
  create,      // new or truncated file, read and write
  write_existing,  // existing file of any kind (also a FIFO or a device),
                   // write only, neither created nor truncated
};

// What a path names, the link itself for a symbolic link.
enum class FileKind { missing, regular, directory, symbolic_link, other };

struct FileStatus {
  FileKind kind = FileKind::missing;
  std::uint32_t mode = 0;  // the permission bits, 07777
  std::uint32_t owner = 0;
  std::uint32_t group = 0;
  std::uint64_t links = 0;  // the number of hard links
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

// A file made by FileSystem::create_temporary, open for reading and writing.
struct TemporaryFile {
  std::unique_ptr<File> file;
  std::string path;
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
  // True for an existing regular file; a link counts as the file it points
  // at. A directory, a FIFO or a device is no file.
  virtual bool is_existing_file(const std::string& path) = 0;
  // True for an existing directory; a link counts as what it points at.
  virtual bool is_directory(const std::string& path) = 0;
  // What `path` names, without following a symbolic link (lstat); kind
  // `missing` when nothing does. Throws InOutError for other failures.
  virtual FileStatus status(const std::string& path) = 0;
  // The text of the symbolic link at `path`; throws InOutError.
  virtual std::string read_link(const std::string& path) = 0;
  // Creates a new file in `directory` (the current one when empty) under an
  // unpredictable short name, ".cp" and six letters or digits, exclusively
  // and never through a link. With `like` it is made 0600, given like's
  // owner and group where the system allows, then like's permission bits;
  // without, it gets what a new file gets (0666 less the umask). Throws
  // InOutError as open does.
  virtual TemporaryFile create_temporary(const std::string& directory,
                                         const std::optional<FileStatus>& like) = 0;
  // Cuts (or extends) the file at `path` to `size` bytes; throws InOutError.
  virtual void truncate(const std::string& path, std::uint64_t size) = 0;
};

// The operating system's files.
class PosixFileSystem final : public FileSystem {
 public:
  std::unique_ptr<File> open(const std::string& path, OpenMode mode) override;
  void remove(const std::string& path) override;
  void rename(const std::string& from, const std::string& to) override;
  bool is_existing_file(const std::string& path) override;
  bool is_directory(const std::string& path) override;
  FileStatus status(const std::string& path) override;
  std::string read_link(const std::string& path) override;
  TemporaryFile create_temporary(const std::string& directory,
                                 const std::optional<FileStatus>& like) override;
  void truncate(const std::string& path, std::uint64_t size) override;
};

// Passes every call to another file system, as a fake's base: the fake
// overrides only the calls it changes. Requires: `target` outlives this
// object and the files opened through it.
class ForwardingFileSystem : public FileSystem {
 public:
  explicit ForwardingFileSystem(FileSystem& target) : target_(target) {}
  FileSystem& target() { return target_; }

  std::unique_ptr<File> open(const std::string& path, OpenMode mode) override {
    return target_.open(path, mode);
  }
  void remove(const std::string& path) override { target_.remove(path); }
  void rename(const std::string& from, const std::string& to) override { target_.rename(from, to); }
  bool is_existing_file(const std::string& path) override { return target_.is_existing_file(path); }
  bool is_directory(const std::string& path) override { return target_.is_directory(path); }
  FileStatus status(const std::string& path) override { return target_.status(path); }
  std::string read_link(const std::string& path) override { return target_.read_link(path); }
  TemporaryFile create_temporary(const std::string& directory, const std::optional<FileStatus>& like) override {
    return target_.create_temporary(directory, like);
  }
  void truncate(const std::string& path, std::uint64_t size) override { target_.truncate(path, size); }

 private:
  FileSystem& target_;
};

// Passes every call to a file it owns, as the base of a fake's files.
class ForwardingFile : public File {
 public:
  // Requires: `target` is not null.
  explicit ForwardingFile(std::unique_ptr<File> target) : target_(std::move(target)) {}

  std::size_t read(void* data, std::size_t size) override { return target_->read(data, size); }
  void write(const void* data, std::size_t size) override { target_->write(data, size); }
  void seek(std::uint64_t position) override { target_->seek(position); }
  std::uint64_t position() const override { return target_->position(); }
  std::uint64_t size() override { return target_->size(); }
  void close() override { target_->close(); }

 private:
  std::unique_ptr<File> target_;
};

// Maps an errno value, met while working on `path`, to the runtime's
// input/output code (ENOENT is 2, or 3 when the directory is missing).
int io_code_from_errno(int error_number, const std::string& path);

}  // namespace platform
