/*
 * Puts faults between the code under test and a real file system. Each fault is an optional member
 * that the `fail_` methods fill; the overridden calls look at it first and either throw its code
 * or forward. Opened files come back wrapped in a `FaultyFile`, which holds references to the
 * budgets and the close code instead of copies. That is why faults set or cleared later reach
 * files already open, and why all these files draw on the same byte counts.
 */
#include "support/faulty_file_system.h"

#include <algorithm>
#include <utility>

#include "platform/errors.h"

using namespace cp;

namespace test_support {
namespace {

using platform::InOutError;

// The references point into the `FaultyFileSystem` that opened the file, which must therefore
// outlive it.
class FaultyFile final : public platform::ForwardingFile {
 public:
  FaultyFile(std::unique_ptr<platform::File> real,
             std::optional<FaultyFileSystem::Budget>& write_budget,
             std::optional<FaultyFileSystem::Budget>& read_budget,
             const std::optional<int>& close_code)
      : ForwardingFile(std::move(real)),
        write_budget_(write_budget),
        read_budget_(read_budget),
        close_code_(close_code) {}

  std::size_t read(void* data, std::size_t size) override {
    if (read_budget_) {
      // Judged by the bytes asked for, not those the file still has, while only the bytes
      // delivered are deducted. With 10 left, a read of 6 that delivers 6 leaves 4; another read
      // of 6 then throws and sets the budget to 0, so that even smaller nonempty reads fail from
      // there on.
      if (size > read_budget_->bytes_left) {
        read_budget_->bytes_left = 0;
        throw InOutError(read_budget_->code);
      }
      const std::size_t got = ForwardingFile::read(data, size);
      read_budget_->bytes_left -= got;
      return got;
    }
    return ForwardingFile::read(data, size);
  }

  void write(const void* data, std::size_t size) override {
    if (write_budget_) {
      // With 10 bytes left, a write of 16 passes 10 on, leaves 0 and throws; the next write passes
      // 0 and throws again. The cast loses nothing, as the result is at most `size`.
      const auto fits = static_cast<std::size_t>(std::min<std::uint64_t>(size, write_budget_->bytes_left));
      ForwardingFile::write(data, fits);
      write_budget_->bytes_left -= fits;
      if (fits < size) throw InOutError(write_budget_->code);
      return;
    }
    ForwardingFile::write(data, size);
  }

  void close() override {
    // Marked as closed before the real close and the throw, so a second close does nothing and the
    // fault is raised once per file.
    if (closed_) return;
    closed_ = true;
    ForwardingFile::close();
    if (close_code_) throw InOutError(*close_code_);
  }

 private:
  std::optional<FaultyFileSystem::Budget>& write_budget_;
  std::optional<FaultyFileSystem::Budget>& read_budget_;
  const std::optional<int>& close_code_;
  bool closed_ = false;
};

}  // namespace

void FaultyFileSystem::fail_open(int code, std::string path) {
  open_code_ = code;
  open_path_ = std::move(path);
}

// A new call replaces the budget, so the count starts afresh even for files already open.
void FaultyFileSystem::fail_writes_after(std::uint64_t bytes, int code) {
  write_budget_ = Budget{bytes, code};
}

void FaultyFileSystem::fail_reads_after(std::uint64_t bytes, int code) {
  read_budget_ = Budget{bytes, code};
}

void FaultyFileSystem::fail_close(int code) { close_code_ = code; }

void FaultyFileSystem::fail_writable_open(int code, std::string path) {
  writable_open_code_ = code;
  writable_open_path_ = std::move(path);
}

void FaultyFileSystem::faults_only_for(std::string path) { faulty_path_ = std::move(path); }

void FaultyFileSystem::fail_remove(int code) { remove_code_ = code; }

void FaultyFileSystem::fail_make_directory(int code) { make_directory_code_ = code; }

void FaultyFileSystem::fail_lock(int code) { lock_code_ = code; }

void FaultyFileSystem::fail_remove_tree(int code) { remove_tree_code_ = code; }

// Empties the optionals in place, which the open files see through their references.
void FaultyFileSystem::clear_faults() {
  for (std::optional<int>* code : {&open_code_, &close_code_, &remove_code_, &writable_open_code_,
                                   &make_directory_code_, &lock_code_, &remove_tree_code_})
    code->reset();
  write_budget_.reset();
  read_budget_.reset();
  open_path_.clear();
  writable_open_path_.clear();
  faulty_path_.clear();
}

void FaultyFileSystem::check_open(const std::string& path, platform::OpenMode mode) const {
  // Checked before the writable fault, so when both match, this code is the one raised. Paths are
  // compared as exact text, so another spelling of the same file does not match.
  if (open_code_ && (open_path_.empty() || open_path_ == path)) throw InOutError(*open_code_);
  if (writable_open_code_ && mode != platform::OpenMode::read &&
      (writable_open_path_.empty() || writable_open_path_ == path))
    throw InOutError(*writable_open_code_);
}

std::unique_ptr<platform::File> FaultyFileSystem::faulty(std::unique_ptr<platform::File> file,
                                                         const std::string& path) {
  // The choice is made once, at opening: a file bound to the never-set members stays free of
  // faults even if `faulty_path_` changes later.
  if (!faulty_path_.empty() && faulty_path_ != path)
    return std::make_unique<FaultyFile>(std::move(file), no_budget_, no_budget_, no_code_);
  return std::make_unique<FaultyFile>(std::move(file), write_budget_, read_budget_, close_code_);
}

std::unique_ptr<platform::File> FaultyFileSystem::open(const std::string& path,
                                                       platform::OpenMode mode) {
  check_open(path, mode);
  return faulty(ForwardingFileSystem::open(path, mode), path);
}

platform::TemporaryFile FaultyFileSystem::create_temporary(const std::string& directory,
                                                           const std::optional<platform::FileStatus>& like) {
  // The folder stands in for the path here, since the file has no name yet. The wrapping below
  // uses the path of the file made, so `faults_only_for` with the folder's path does not cover it.
  check_open(directory, platform::OpenMode::create);
  platform::TemporaryFile made = ForwardingFileSystem::create_temporary(directory, like);
  made.file = faulty(std::move(made.file), made.path);
  return made;
}

void FaultyFileSystem::remove(const std::string& path) {
  // Throws before forwarding, as the overrides below do, so the real file system stays untouched
  // when the fault is set.
  if (remove_code_) throw InOutError(*remove_code_);
  ForwardingFileSystem::remove(path);
}

std::string FaultyFileSystem::create_unique_directory(const std::string& parent, const std::string& prefix) {
  if (make_directory_code_) throw InOutError(*make_directory_code_);
  return ForwardingFileSystem::create_unique_directory(parent, prefix);
}

std::unique_ptr<platform::DirectoryLock> FaultyFileSystem::lock_directory(const std::string& path) {
  if (lock_code_) throw InOutError(*lock_code_);
  return ForwardingFileSystem::lock_directory(path);
}

void FaultyFileSystem::remove_tree(const std::string& path) {
  if (remove_tree_code_) throw InOutError(*remove_tree_code_);
  ForwardingFileSystem::remove_tree(path);
}

}  // namespace test_support
