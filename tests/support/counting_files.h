// A file system that passes every call to another and counts the files
// opened and the bytes read from them, over every opening and every thread;
// `name`, when given, limits the counts to the paths that end in it.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "platform/files/file_system.h"

namespace test_support {

class CountingFiles final : public cp::platform::ForwardingFileSystem {
 public:
  explicit CountingFiles(cp::platform::FileSystem& real, std::string name = {})
      : ForwardingFileSystem(real), name_(std::move(name)) {}
  std::unique_ptr<cp::platform::File> open(const std::string& path, cp::platform::OpenMode mode) override {
    std::unique_ptr<cp::platform::File> file = ForwardingFileSystem::open(path, mode);
    if (!path.ends_with(name_)) return file;
    ++opens;
    return std::make_unique<CountingFile>(std::move(file), bytes_read);
  }
  std::atomic<int> opens{0};
  std::atomic<std::uint64_t> bytes_read{0};

 private:
  class CountingFile final : public cp::platform::ForwardingFile {
   public:
    CountingFile(std::unique_ptr<cp::platform::File> file, std::atomic<std::uint64_t>& bytes_read)
        : ForwardingFile(std::move(file)), bytes_read_(bytes_read) {}
    std::size_t read(void* data, std::size_t size) override {
      const std::size_t got = ForwardingFile::read(data, size);
      bytes_read_ += got;
      return got;
    }

   private:
    std::atomic<std::uint64_t>& bytes_read_;
  };

  std::string name_;
};

}  // namespace test_support
