// A file system that ignores the letter case of names, as a FAT stick or a
// Windows or macOS share does, over the real one: a name is found under any
// case of its letters, and a new file keeps the case it was given.
#pragma once

#include <string>

#include "platform/files/file_system.h"

namespace test_support {

class CaseIgnoringFileSystem final : public cp::platform::ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;

  std::unique_ptr<cp::platform::File> open(const std::string& path, cp::platform::OpenMode mode) override;
  void remove(const std::string& path) override;
  void rename(const std::string& from, const std::string& to) override;
  bool is_existing_file(const std::string& path) override;
  bool is_directory(const std::string& path) override;
  cp::platform::FileStatus status(const std::string& path) override;
  std::optional<cp::platform::FileIdentity> identity(const std::string& path) override;
  void truncate(const std::string& path, std::uint64_t size) override;

 private:
  // `path` with its file name replaced by the entry of its folder that has
  // that name but for the letters' case; `path` itself when none has.
  std::string found(const std::string& path);
};

}  // namespace test_support
