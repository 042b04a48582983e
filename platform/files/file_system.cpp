#include "platform/files/file_system.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "platform/errors.h"

namespace cp::platform {
namespace {

// The medium's own failure (errno EIO, which is 5 on Linux and would read as
// "File access denied"): the old system's data-error code.
constexpr int medium_read_fault = 23;

// Judges by the text of the path: "a/b.txt" checks "a", "/b.txt" checks "/", and "b.txt" counts as
// having its folder, the current one. stat follows links, so a link to a directory will do.
bool parent_directory_exists(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return true;
  const std::string parent = slash == 0 ? "/" : path.substr(0, slash);
  struct stat info {};
  return ::stat(parent.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The number comes by value because choosing the code may call stat, which can change errno.
[[noreturn]] void raise_errno(int error_number, const std::string& path) {
  throw InOutError(io_code_from_errno(error_number, path));
}

// A signal can interrupt an open that waits, as on a FIFO, so EINTR means try again. Other
// failures leave errno for the caller; mode counts only when the flags hold O_CREAT.
int open_retrying(const std::string& path, int flags, mode_t mode) {
  int descriptor;
  do {
    descriptor = ::open(path.c_str(), flags, mode);
  } while (descriptor < 0 && errno == EINTR);
  return descriptor;
}

// Expects the mode from lstat, since stat would report a link's target instead of the link.
FileKind kind_of(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::regular;
  if (S_ISDIR(mode)) return FileKind::directory;
  if (S_ISLNK(mode)) return FileKind::symbolic_link;
  return FileKind::other;
}

// Six letters or digits from the system's random source.
std::string random_name_part() {
  static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device source;
  // The bounds are inclusive and sizeof counts the closing zero byte: 62 characters give 63, so
  // the last index is 61, the "9".
  std::uniform_int_distribution<std::size_t> pick(0, sizeof alphabet - 2);
  std::string part(6, ' ');
  for (char& c : part) c = alphabet[pick(source)];
  return part;
}

// Tries this many names before giving up, as mkstemp does.
constexpr int temporary_name_tries = 100;

// With positions, transfers use pread and pwrite at position_, leaving the kernel's own offset
// alone. Without them, position_ has no say in where bytes are read or written.
class PosixFile final : public File {
 public:
  // A file without positions (a FIFO, a socket, a character device such as
  // a terminal or /dev/null) is read and written in sequence.
  PosixFile(int descriptor, std::string path, bool positioned)
      : fd_(descriptor), path_(std::move(path)), positioned_(positioned) {}
  // A failure to close is lost here; a caller who needs to know calls close() first, which leaves
  // fd_ negative.
  ~PosixFile() override {
    if (fd_ >= 0) ::close(fd_);
  }

  // One call may deliver less than asked, so the loop goes on until the request is filled or a
  // read gives 0, the end. A request for 10 bytes may come as 6 and then 4. If a later piece
  // fails, position_ has already moved past the earlier ones.
  std::size_t read(void* data, std::size_t size) override {
    auto* bytes = static_cast<char*>(data);
    std::size_t done = 0;
    while (done < size) {
      const ssize_t got = positioned_
                              ? ::pread(fd_, bytes + done, size - done, static_cast<off_t>(position_))
                              : ::read(fd_, bytes + done, size - done);
      if (got < 0) {
        if (errno == EINTR) continue;
        raise_errno(errno, path_);
      }
      if (got == 0) break;
      done += static_cast<std::size_t>(got);
      position_ += static_cast<std::uint64_t>(got);
    }
    return done;
  }

  void write(const void* data, std::size_t size) override {
    const auto* bytes = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
      const ssize_t put = positioned_
                              ? ::pwrite(fd_, bytes + done, size - done, static_cast<off_t>(position_))
                              : ::write(fd_, bytes + done, size - done);
      if (put < 0) {
        // An interrupted call has written nothing, so the same piece can be sent again.
        if (errno == EINTR) continue;
        raise_errno(errno, path_);
      }
      // Taking nothing without an error would otherwise keep this loop running forever.
      if (put == 0) throw InOutError(io_code::disk_full);
      done += static_cast<std::size_t>(put);
      position_ += static_cast<std::uint64_t>(put);
    }
  }

  // Makes no system call and checks nothing. In a regular file, a read beyond the end returns 0
  // and a write there leaves a gap that reads as zeros.
  void seek(std::uint64_t position) override { position_ = position; }
  std::uint64_t position() const override { return position_; }

  std::uint64_t size() override {
    struct stat info {};
    if (::fstat(fd_, &info) != 0) raise_errno(errno, path_);
    return static_cast<std::uint64_t>(info.st_size);
  }

  void close() override {
    if (fd_ < 0) return;
    const int descriptor = fd_;
    // Cleared before closing, so that after a throw the destructor cannot close the same number
    // again, which may by then belong to another file. For that reason EINTR is not retried
    // either: Linux has released the descriptor already.
    fd_ = -1;
    if (::close(descriptor) != 0 && errno != EINTR) raise_errno(errno, path_);
  }

 private:
  int fd_;
  std::string path_;
  bool positioned_;
  std::uint64_t position_ = 0;
};

// Holds a directory's lock through a descriptor of the directory itself,
// opened never through a link (negative when the open failed, errno set).
class PosixDirectoryLock final : public DirectoryLock {
 public:
  // O_CLOEXEC keeps a program started by exec from inheriting the descriptor, and the lock with
  // it.
  explicit PosixDirectoryLock(const std::string& path)
      : fd_(open_retrying(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC, 0)) {}
  // Closing the descriptor is what gives up the flock; there is no separate unlock.
  ~PosixDirectoryLock() override {
    if (fd_ >= 0) ::close(fd_);
  }
  PosixDirectoryLock(const PosixDirectoryLock&) = delete;
  PosixDirectoryLock& operator=(const PosixDirectoryLock&) = delete;
  int descriptor() const { return fd_; }

 private:
  int fd_;
};

// True when `descriptor` is the file `path` names now (not a link).
bool names_opened_file(int descriptor, const std::string& path) {
  struct stat opened {}, named {};
  return ::fstat(descriptor, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 && !S_ISLNK(named.st_mode) &&
         opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// True when `descriptor` is the directory `path` names now (not a link).
bool names_directory(int descriptor, const std::string& path) {
  struct stat named {};
  return names_opened_file(descriptor, path) && ::lstat(path.c_str(), &named) == 0 && S_ISDIR(named.st_mode);
}

// Holds a temporary file's lock through a descriptor of its own, so that
// closing the file for its last check keeps the lock.
class PosixFileLock final : public FileLock {
 public:
  explicit PosixFileLock(int descriptor) : fd_(descriptor) {}
  ~PosixFileLock() override { ::close(fd_); }
  PosixFileLock(const PosixFileLock&) = delete;
  PosixFileLock& operator=(const PosixFileLock&) = delete;

 private:
  int fd_;
};

// True for a name create_temporary gives: temporary_file_prefix, digits,
// "-" and six letters or digits.
bool has_temporary_name(const std::string& name) {
  const std::string prefix = temporary_file_prefix;
  const std::size_t dash = name.find('-', prefix.size());
  const auto all = [&](std::size_t from, std::size_t to, int (*is)(int)) {
    for (std::size_t i = from; i < to; ++i)
      if (!is(static_cast<unsigned char>(name[i]))) return false;
    return true;
  };
  return name.starts_with(prefix) && dash != std::string::npos && dash > prefix.size() &&
         name.size() == dash + 7 && all(prefix.size(), dash, ::isdigit) && all(dash + 1, name.size(), ::isalnum);
}

// Removes the temporary file at `path` when it is a regular file of this
// user and nobody holds its lock: the run that made it ended without
// removing it.
void remove_if_abandoned(const std::string& path) {
  struct stat named {};
  if (::lstat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode) || named.st_uid != ::geteuid()) return;
  const int descriptor = open_retrying(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0);
  if (descriptor < 0) return;
  if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0 && names_opened_file(descriptor, path)) ::unlink(path.c_str());
  ::close(descriptor);
}

// The outcome of locking a temporary file just made.
enum class MadeLock { held, taken_by_a_sweep, unsupported };

// Locks the new file `path` open at `descriptor`, into `lock`. Another run's
// sweep may have taken the unlocked file for abandoned meanwhile: then it
// is (or is about to be) removed.
MadeLock lock_made_file(int descriptor, const std::string& path, std::unique_ptr<FileLock>& lock) {
  if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0)
    return errno == EWOULDBLOCK ? MadeLock::taken_by_a_sweep : MadeLock::unsupported;
  if (!names_opened_file(descriptor, path)) return MadeLock::taken_by_a_sweep;
  const int held = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
  if (held < 0) raise_errno(errno, path);
  lock = std::make_unique<PosixFileLock>(held);
  return MadeLock::held;
}

}  // namespace

std::string path_in(const std::string& directory, const std::string& name) {
  // Without this case an empty directory would turn "b" into "/b", a name in the root.
  if (directory.empty()) return name;
  return directory + (directory.back() == '/' ? "" : "/") + name;
}

int io_code_from_errno(int error_number, const std::string& path) {
  switch (error_number) {
    case ENOENT:
      // ENOENT does not tell which part is missing, so the folder is looked at now: for "data/x",
      // file_not_found if "data" exists, else invalid_filename.
      return parent_directory_exists(path) ? io_code::file_not_found : io_code::invalid_filename;
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL:
    case ELOOP:
      return io_code::invalid_filename;
    case EMFILE:
    case ENFILE:
      return io_code::too_many_open_files;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case EBUSY:
      return io_code::access_denied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return io_code::disk_full;
    case EIO:
      return medium_read_fault;
    default:
      // A number without a case of its own becomes the code unchanged.
      return error_number;
  }
}

std::unique_ptr<File> PosixFileSystem::open(const std::string& path, OpenMode mode) {
  int flags = O_CLOEXEC;
  switch (mode) {
    case OpenMode::read: flags |= O_RDONLY; break;
    case OpenMode::read_write: flags |= O_RDWR; break;
    // O_TRUNC empties an existing file at the open itself, before anything is written.
    case OpenMode::create: flags |= O_RDWR | O_CREAT | O_TRUNC; break;
    case OpenMode::write_existing: flags |= O_WRONLY; break;
  }
  const int descriptor = open_retrying(path, flags, 0666);
  if (descriptor < 0) raise_errno(errno, path);
  struct stat info {};
  const bool known = ::fstat(descriptor, &info) == 0;
  // Linux lets a directory be opened for reading and fails only the later read; checking here
  // reports it at the open.
  if (known && S_ISDIR(info.st_mode)) {
    ::close(descriptor);
    throw InOutError(io_code::access_denied);
  }
  // pread and pwrite fail on pipes and terminals, so only regular files and block devices use
  // them, or a file whose kind fstat could not tell.
  const bool positioned = !known || S_ISREG(info.st_mode) || S_ISBLK(info.st_mode);
  return std::make_unique<PosixFile>(descriptor, path, positioned);
}

void PosixFileSystem::remove(const std::string& path) {
  if (::unlink(path.c_str()) != 0) raise_errno(errno, path);
}

// The code is chosen by looking at the folder of `to`, even when `from` is the missing one.
void PosixFileSystem::rename(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) raise_errno(errno, to);
}

// Any failure of stat gives false, a folder that may not be searched included; status() tells such
// cases apart.
bool PosixFileSystem::is_existing_file(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool PosixFileSystem::is_directory(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

FileStatus PosixFileSystem::status(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    // Only ENOENT means missing. A path that runs through a regular file gives ENOTDIR and throws.
    if (errno == ENOENT) return {};
    raise_errno(errno, path);
  }
  return {kind_of(info.st_mode), static_cast<std::uint32_t>(info.st_mode & 07777), info.st_uid, info.st_gid,
          static_cast<std::uint64_t>(info.st_nlink)};
}

std::optional<FileIdentity> PosixFileSystem::identity(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return FileIdentity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
                      kind_of(info.st_mode)};
}

std::string PosixFileSystem::read_link(const std::string& path) {
  std::vector<char> text(256);
  for (;;) {
    const ssize_t got = ::readlink(path.c_str(), text.data(), text.size());
    if (got < 0) raise_errno(errno, path);
    const auto length = static_cast<std::size_t>(got);
    // readlink cuts a long text without saying so, so a full buffer may hold only part of it: 255
    // bytes fit at first, 256 cause another try with 512.
    if (length < text.size()) return std::string(text.data(), length);
    text.resize(text.size() * 2);
  }
}

// mkstemp itself cannot be used: it always makes the file 0600, and a new
// file must get the bits the umask and a default ACL give it.
TemporaryFile PosixFileSystem::create_temporary(const std::string& directory,
                                                const std::optional<FileStatus>& like) {
  sweep_once(directory);
  const std::string prefix = path_in(directory, temporary_file_prefix + std::to_string(::getpid()) + '-');
  const int flags = O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  for (int attempt = 0;; ++attempt) {
    std::string path = prefix + random_name_part();
    const int descriptor = open_retrying(path, flags, like ? 0600 : 0666);
    if (descriptor < 0) {
      if (errno == EEXIST && attempt + 1 < temporary_name_tries) continue;
      raise_errno(errno, path);
    }
    auto file = std::make_unique<PosixFile>(descriptor, path, true);
    std::unique_ptr<FileLock> lock;
    if (lock_made_file(descriptor, path, lock) == MadeLock::taken_by_a_sweep) {
      file.reset();
      ::unlink(path.c_str());
      if (attempt + 1 < temporary_name_tries) continue;
      throw InOutError(io_code::access_denied);
    }
    if (like) {
      // Best effort: only root may give a file away, and a user may choose
      // only a group of their own; failing both, the file stays this user's
      // and its bits are set all the same.
      if (::fchown(descriptor, like->owner, like->group) != 0 &&
          ::fchown(descriptor, static_cast<uid_t>(-1), like->group) != 0) {
      }
      if (::fchmod(descriptor, like->mode) != 0) {
        const int error_number = errno;
        file.reset();
        ::unlink(path.c_str());
        raise_errno(error_number, path);
      }
    }
    return {std::move(file), std::move(path), std::move(lock)};
  }
}

void PosixFileSystem::sweep_once(const std::string& directory) {
  {
    const std::lock_guard lock(swept_mutex_);
    if (!swept_.insert(directory).second) return;
  }
  std::vector<std::string> names;
  try {
    names = list_directory(directory.empty() ? "." : directory);
  } catch (const InOutError&) {
    return;  // making the file says why the folder cannot be used
  }
  for (const std::string& name : names)
    if (has_temporary_name(name)) remove_if_abandoned(path_in(directory, name));
}

void PosixFileSystem::truncate(const std::string& path, std::uint64_t size) {
  int result;
  do {
    result = ::truncate(path.c_str(), static_cast<off_t>(size));
  } while (result != 0 && errno == EINTR);
  if (result != 0) raise_errno(errno, path);
}

std::string PosixFileSystem::temporary_directory() {
  try {
    return std::filesystem::temp_directory_path().string();
  } catch (const std::filesystem::filesystem_error& error) {
    raise_errno(error.code().value(), error.path1().string());
  }
}

std::vector<std::string> PosixFileSystem::list_directory(const std::string& path) {
  std::vector<std::string> names;
  std::error_code error;
  // Both opening and stepping report through `error`, and a failed step ends the loop too; the
  // check afterwards separates failure from the end.
  for (std::filesystem::directory_iterator entry(path, error), end; !error && entry != end;
       entry.increment(error))
    names.push_back(entry->path().filename().string());
  if (error) raise_errno(error.value(), path);
  return names;
}

std::string PosixFileSystem::create_unique_directory(const std::string& parent, const std::string& prefix) {
  // mkdtemp overwrites the six X's in this string, which then holds the real name.
  std::string path = path_in(parent, prefix + "XXXXXX");
  if (::mkdtemp(path.data()) == nullptr) raise_errno(errno, path);
  return path;
}

std::unique_ptr<DirectoryLock> PosixFileSystem::lock_directory(const std::string& path) {
  auto lock = std::make_unique<PosixDirectoryLock>(path);
  // errno still comes from the open in the constructor, so nothing that could change it may go in
  // between.
  if (lock->descriptor() < 0) {
    if (errno == ENOENT) return nullptr;
    raise_errno(errno, path);
  }
  if (::flock(lock->descriptor(), LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) return nullptr;
    raise_errno(errno, path);
  }
  // The directory may have been replaced between open and flock, leaving the lock on one that
  // nobody finds by this name. Checking only makes sense once the lock is held; returning null
  // destroys `lock` and releases it.
  if (!names_directory(lock->descriptor(), path)) return nullptr;
  return lock;
}

void PosixFileSystem::remove_directory(const std::string& path) {
  if (::rmdir(path.c_str()) != 0) raise_errno(errno, path);
}

void PosixFileSystem::remove_tree(const std::string& path) {
  std::error_code error;
  std::filesystem::remove_all(path, error);
  if (error) raise_errno(error.value(), path);
}

}  // namespace cp::platform
