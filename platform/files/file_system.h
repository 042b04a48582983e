// The one seam through which every file of the system is read or written:
// station files, text series, reports, the work tables' .dbf files and the
// engine's private folder.
// PosixFileSystem is the real one; tests put a fake in its place to make an
// operation fail with a chosen input/output code ("Disk full" and the like).
// A fake derives from ForwardingFileSystem and overrides only what it changes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace cp::platform {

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

// Which file a path names: two paths name one file exactly when their
// identities are equal.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  FileKind kind = FileKind::missing;  // regular, directory or other: never a link
  bool operator==(const FileIdentity&) const = default;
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

// The lock of a file, held until the object is destroyed.
class FileLock {
 public:
  virtual ~FileLock() = default;
};

// A file made by FileSystem::create_temporary, open for reading and writing,
// and its lock, which marks it as a live run's: hold it until the file is
// renamed or removed (null on a medium without locks).
struct TemporaryFile {
  std::unique_ptr<File> file;
  std::string path;
  std::unique_ptr<FileLock> lock;
};

// How the name of a temporary file begins: then the id of the process that
// made it, "-" and six letters or digits (".cp-4711-aZ09bY").
inline constexpr const char* temporary_file_prefix = ".cp-";

// The lock of a directory, held until the object is destroyed.
class DirectoryLock {
 public:
  virtual ~DirectoryLock() = default;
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
  // The identity of what `path` names, a symbolic link followed (stat);
  // empty when nothing does or it cannot be reached. Raises nothing.
  virtual std::optional<FileIdentity> identity(const std::string& path) = 0;
  // The text of the symbolic link at `path`; throws InOutError.
  virtual std::string read_link(const std::string& path) = 0;
  // Creates a new file in `directory` (the current one when empty) under an
  // unpredictable name (temporary_file_prefix), exclusively and never
  // through a link, and takes its lock (flock). With `like` it is made 0600,
  // given like's owner and group where the system allows, then like's
  // permission bits; without, it gets what a new file gets (0666 less the
  // umask). The first call for a `directory` through this object first
  // removes the temporary files a killed run left there: named so, regular
  // files of this user, whose lock nobody holds; a live run's (locked) or
  // another user's stay, and nothing is reported. Throws InOutError as open
  // does.
  virtual TemporaryFile create_temporary(const std::string& directory,
                                         const std::optional<FileStatus>& like) = 0;
  // Cuts (or extends) the file at `path` to `size` bytes; throws InOutError.
  virtual void truncate(const std::string& path, std::uint64_t size) = 0;
  // The system's folder for temporary files, as
  // std::filesystem::temp_directory_path names it (TMPDIR honoured);
  // throws InOutError when that names no directory.
  virtual std::string temporary_directory() = 0;
  // The names in the directory at `path`, without "." and "..", in no
  // particular order; throws InOutError as open does.
  virtual std::vector<std::string> list_directory(const std::string& path) = 0;
  // Creates a new directory, mode 0700, in `parent` (the current one when
  // empty), named `prefix` and six unpredictable letters or digits
  // (mkdtemp), and returns its path_in(parent, name). Throws InOutError as
  // open does.
  virtual std::string create_unique_directory(const std::string& parent, const std::string& prefix) = 0;
  // Takes the exclusive lock of the directory at `path` without waiting
  // (flock on the directory itself, opened never through a link) and holds
  // it for the returned object's life. Returns null when another holds the
  // lock, when nothing is at `path`, and when `path` no longer names the
  // directory locked (it was removed or replaced meanwhile). Throws
  // InOutError for any other failure: a link or a file at `path`, no right
  // to open it, a medium without locks.
  virtual std::unique_ptr<DirectoryLock> lock_directory(const std::string& path) = 0;
  // Removes the empty directory at `path` (rmdir); throws InOutError as open
  // does, also when the directory still holds something.
  virtual void remove_directory(const std::string& path) = 0;
  // Removes what `path` names with all it holds, never following a symbolic
  // link (a link is removed, not what it points at); nothing at `path` is
  // no error. Throws InOutError with the code of the first failure, which
  // may leave part of it removed.
  virtual void remove_tree(const std::string& path) = 0;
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
  std::optional<FileIdentity> identity(const std::string& path) override;
  std::string read_link(const std::string& path) override;
  TemporaryFile create_temporary(const std::string& directory,
                                 const std::optional<FileStatus>& like) override;
  void truncate(const std::string& path, std::uint64_t size) override;
  std::string temporary_directory() override;
  std::vector<std::string> list_directory(const std::string& path) override;
  std::string create_unique_directory(const std::string& parent, const std::string& prefix) override;
  std::unique_ptr<DirectoryLock> lock_directory(const std::string& path) override;
  void remove_directory(const std::string& path) override;
  void remove_tree(const std::string& path) override;

 private:
  // Removes the abandoned temporary files in `directory`, the first time only.
  void sweep_once(const std::string& directory);

  std::mutex swept_mutex_;
  std::set<std::string> swept_;  // the folders swept, as given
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
  std::optional<FileIdentity> identity(const std::string& path) override { return target_.identity(path); }
  std::string read_link(const std::string& path) override { return target_.read_link(path); }
  TemporaryFile create_temporary(const std::string& directory, const std::optional<FileStatus>& like) override {
    return target_.create_temporary(directory, like);
  }
  void truncate(const std::string& path, std::uint64_t size) override { target_.truncate(path, size); }
  std::string temporary_directory() override { return target_.temporary_directory(); }
  std::vector<std::string> list_directory(const std::string& path) override {
    return target_.list_directory(path);
  }
  std::string create_unique_directory(const std::string& parent, const std::string& prefix) override {
    return target_.create_unique_directory(parent, prefix);
  }
  std::unique_ptr<DirectoryLock> lock_directory(const std::string& path) override {
    return target_.lock_directory(path);
  }
  void remove_directory(const std::string& path) override { target_.remove_directory(path); }
  void remove_tree(const std::string& path) override { target_.remove_tree(path); }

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

// The path of `name` in `directory` (the current one when empty): a "/"
// between them unless `directory` ends with one.
std::string path_in(const std::string& directory, const std::string& name);

// Maps an errno value, met while working on `path`, to the runtime's
// input/output code (ENOENT is 2, or 3 when the directory is missing).
int io_code_from_errno(int error_number, const std::string& path);

}  // namespace cp::platform
