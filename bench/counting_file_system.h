// A file system for the benchmarks that passes every operation to another
// one and counts the calls that reach the operating system: opens, reads
// and writes of files (a read or a write is one pread or pwrite), with the
// bytes moved. A command's counts tell whether it reads and writes in large
// blocks or calls the system once per record.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/files/file_system.h"

namespace bench {

struct FileCallCounts {
  std::int64_t opens = 0;
  std::int64_t reads = 0;
  std::int64_t writes = 0;
  std::int64_t bytes_read = 0;
  std::int64_t bytes_written = 0;
};

class CountingFileSystem final : public cp::platform::ForwardingFileSystem {
 public:
  // Requires: `files` outlives this object.
  explicit CountingFileSystem(cp::platform::FileSystem& files) : ForwardingFileSystem(files) {}

  const FileCallCounts& counts() const { return counts_; }
  void reset() { counts_ = {}; }

  std::unique_ptr<cp::platform::File> open(const std::string& path, cp::platform::OpenMode mode) override {
    ++counts_.opens;
    return std::make_unique<CountingFile>(ForwardingFileSystem::open(path, mode), counts_);
  }
  cp::platform::TemporaryFile create_temporary(const std::string& directory,
                                               const std::optional<cp::platform::FileStatus>& like) override {
    ++counts_.opens;
    cp::platform::TemporaryFile made = ForwardingFileSystem::create_temporary(directory, like);
    made.file = std::make_unique<CountingFile>(std::move(made.file), counts_);
    return made;
  }

 private:
  class CountingFile final : public cp::platform::ForwardingFile {
   public:
    CountingFile(std::unique_ptr<cp::platform::File> file, FileCallCounts& counts)
        : ForwardingFile(std::move(file)), counts_(counts) {}
    std::size_t read(void* data, std::size_t size) override {
      ++counts_.reads;
      const std::size_t got = ForwardingFile::read(data, size);
      counts_.bytes_read += static_cast<std::int64_t>(got);
      return got;
    }
    void write(const void* data, std::size_t size) override {
      ++counts_.writes;
      counts_.bytes_written += static_cast<std::int64_t>(size);
      ForwardingFile::write(data, size);
    }

   private:
    FileCallCounts& counts_;
  };

  FileCallCounts counts_;
};

}  // namespace bench
