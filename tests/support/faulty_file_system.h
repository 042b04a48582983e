// A file system for tests that passes every call to a real one and makes
// chosen calls fail with a chosen input/output code, so "Disk full", a
// medium's read error or a failed close are tested without a broken disk.
// Faults may be set at any time, also while its files are open; byte limits
// count over all its files together.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/files/file_system.h"

namespace test_support {

class FaultyFileSystem final : public cp::platform::ForwardingFileSystem {
 public:
  // `real` must outlive this object and the files it opens.
  explicit FaultyFileSystem(cp::platform::FileSystem& real) : ForwardingFileSystem(real) {}

  // Opening `path` (any path when empty) raises `code`. Creating a
  // temporary file counts as opening its folder (as given) for writing.
  void fail_open(int code, std::string path = {});
  // The first `bytes` bytes written go through; the write that would pass
  // them writes the part that fits and raises `code`, as a full disk does,
  // and so does every later write.
  void fail_writes_after(std::uint64_t bytes, int code);
  // Reads go through while they ask for no more than `bytes` bytes in all;
  // the read that asks for more delivers nothing and raises `code`, and so
  // does every later read.
  void fail_reads_after(std::uint64_t bytes, int code);
  // Every close releases the file and then raises `code`.
  void fail_close(int code);
  // Opening `path` (any path when empty) for writing raises `code`, as a
  // read-only file or medium does; opening it for reading goes through.
  void fail_writable_open(int code, std::string path = {});
  // The read, write and close faults apply only to files opened afterwards
  // at `path` (all files again when empty).
  void faults_only_for(std::string path);
  // Every remove raises `code`, removing nothing.
  void fail_remove(int code);
  // Making a unique folder raises `code`, making nothing.
  void fail_make_directory(int code);
  // Taking a folder's lock raises `code`, as on a medium without locks.
  void fail_lock(int code);
  // Every removal of a tree raises `code`, removing nothing.
  void fail_remove_tree(int code);
  // Lets every later call through again (files already open included).
  void clear_faults();

  std::unique_ptr<cp::platform::File> open(const std::string& path, cp::platform::OpenMode mode) override;
  void remove(const std::string& path) override;
  std::string create_unique_directory(const std::string& parent, const std::string& prefix) override;
  std::unique_ptr<cp::platform::DirectoryLock> lock_directory(const std::string& path) override;
  void remove_tree(const std::string& path) override;
  cp::platform::TemporaryFile create_temporary(const std::string& directory,
                                               const std::optional<cp::platform::FileStatus>& like) override;

  // A limit of bytes over all files, and the code raised past it.
  struct Budget {
    std::uint64_t bytes_left;
    int code;
  };

 private:
  // Raises the open faults set for `path` opened in `mode`.
  void check_open(const std::string& path, cp::platform::OpenMode mode) const;
  // `file`, opened at `path`, under the read, write and close faults.
  std::unique_ptr<cp::platform::File> faulty(std::unique_ptr<cp::platform::File> file, const std::string& path);

  std::optional<int> open_code_;
  std::string open_path_;
  std::optional<Budget> write_budget_;
  std::optional<Budget> read_budget_;
  std::optional<int> close_code_;
  std::optional<int> remove_code_;
  std::optional<int> make_directory_code_;
  std::optional<int> lock_code_;
  std::optional<int> remove_tree_code_;
  std::optional<int> writable_open_code_;
  std::string writable_open_path_;
  std::string faulty_path_;
  // Never set: what files outside faulty_path_ see.
  std::optional<Budget> no_budget_;
  std::optional<int> no_code_;
};

}  // namespace test_support
