/*
 * Implements the file interface on POSIX calls and turns their errno values into the runtime's
 * codes. PosixFileSystem::open() hands out a PosixFile that owns the descriptor and keeps its own
 * byte position, passed to pread and pwrite. Failures reported through errno go through
 * io_code_from_errno(), which may look at the path to choose a code.
 */
#include "platform/file_system.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/errors.h"

namespace platform {
namespace {

// The medium's own failure (errno EIO, which is 5 on Linux and would read as
// "File access denied"): the old system's data-error code.
constexpr int medium_read_fault = 23;

bool parent_directory_exists(const std::string& path) {
  const auto slash = path.find_last_of('/');
  // A bare name lies in the current directory, taken as existing. For "/a" the parent is "/",
  // since cutting at the slash would leave an empty path.
  if (slash == std::string::npos) return true;
  const std::string parent = slash == 0 ? "/" : path.substr(0, slash);
  struct stat info {};
  return ::stat(parent.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

[[noreturn]] void raise_errno(int error_number, const std::string& path) {
  throw InOutError(io_code_from_errno(error_number, path));
}

class PosixFile final : public File {
 public:
  PosixFile(int descriptor, std::string path) : fd_(descriptor), path_(std::move(path)) {}
  ~PosixFile() override {
    // An error of this close is dropped; callers who need it must call close() first.
    if (fd_ >= 0) ::close(fd_);
  }

  std::size_t read(void* data, std::size_t size) override {
    auto* bytes = static_cast<char*>(data);
    std::size_t done = 0;
    while (done < size) {
      // One call may deliver less than asked, so the loop goes on until the request is met or 0
      // bytes signal the end of the file. An interrupted call is repeated from the same position.
      const ssize_t got = ::pread(fd_, bytes + done, size - done, static_cast<off_t>(position_));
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
      const ssize_t put = ::pwrite(fd_, bytes + done, size - done, static_cast<off_t>(position_));
      if (put < 0) {
        if (errno == EINTR) continue;
        raise_errno(errno, path_);
      }
      // No progress without an errno is reported as a full disk; otherwise the loop would never
      // end.
      if (put == 0) throw InOutError(io_code::disk_full);
      done += static_cast<std::size_t>(put);
      position_ += static_cast<std::uint64_t>(put);
    }
  }

  // Makes no system call and checks nothing; a position past the end matters only to the next read
  // or write.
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
    // Forgotten before the call, so that neither a second close() nor the destructor closes a
    // descriptor number that may since belong to another file.
    fd_ = -1;
    if (::close(descriptor) != 0 && errno != EINTR) raise_errno(errno, path_);
  }

 private:
  int fd_;
  std::string path_;
  std::uint64_t position_ = 0;
};

}  // namespace

int io_code_from_errno(int error_number, const std::string& path) {
  switch (error_number) {
    case ENOENT:
      // For "/data/x.txt" the code is 2 if /data is a directory and 3 if not. The errno value came
      // in as an argument, so the stat call here cannot disturb it.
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
      // Unlisted values pass through as they are: ENOTEMPTY, 39 on Linux, ends up as "I/O error
      // 39".
      return error_number;
  }
}

std::unique_ptr<File> PosixFileSystem::open(const std::string& path, OpenMode mode) {
  int flags = O_CLOEXEC;
  switch (mode) {
    case OpenMode::read: flags |= O_RDONLY; break;
    case OpenMode::read_write: flags |= O_RDWR; break;
    case OpenMode::create: flags |= O_RDWR | O_CREAT | O_TRUNC; break;
  }
  int descriptor;
  do {
    // 0666 is narrowed by the process's umask and matters only when the file is created.
    descriptor = ::open(path.c_str(), flags, 0666);
  } while (descriptor < 0 && errno == EINTR);
  if (descriptor < 0) raise_errno(errno, path);
  struct stat info {};
  // Opening a directory read-only succeeds on POSIX, so it is refused here with the code that
  // EISDIR gives in the writing modes.
  if (::fstat(descriptor, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(descriptor);
    throw InOutError(io_code::access_denied);
  }
  return std::make_unique<PosixFile>(descriptor, path);
}

void PosixFileSystem::remove(const std::string& path) {
  if (::unlink(path.c_str()) != 0) raise_errno(errno, path);
}

void PosixFileSystem::rename(const std::string& from, const std::string& to) {
  // The target path decides between codes 2 and 3, so a missing target folder gives 3, and a
  // missing source with the folder present gives 2.
  if (::rename(from.c_str(), to.c_str()) != 0) raise_errno(errno, to);
}

bool PosixFileSystem::is_existing_file(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

}  // namespace platform
