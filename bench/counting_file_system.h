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

class CountingFileSystem final : public platform::FileSystem {
 public:
  // Requires: `files` outlives this object.
  explicit CountingFileSystem(platform::FileSystem& files) : files_(files) {}

  const FileCallCounts& counts() const { return counts_; }
  void reset() { counts_ = {}; }

  std::unique_ptr<platform::File> open(const std::string& path, platform::OpenMode mode) override {
    ++counts_.opens;
    return std::make_unique<CountingFile>(files_.open(path, mode), counts_);
  }
  void remove(const std::string& path) override { files_.remove(path); }
  void rename(const std::string& from, const std::string& to) override { files_.rename(from, to); }
  bool is_existing_file(const std::string& path) override { return files_.is_existing_file(path); }
  platform::FileStatus status(const std::string& path) override { return files_.status(path); }
  std::string read_link(const std::string& path) override { return files_.read_link(path); }
  platform::TemporaryFile create_temporary(const std::string& directory,
                                           const std::optional<platform::FileStatus>& like) override {
    ++counts_.opens;
    platform::TemporaryFile made = files_.create_temporary(directory, like);
    made.file = std::make_unique<CountingFile>(std::move(made.file), counts_);
    return made;
  }
  void truncate(const std::string& path, std::uint64_t size) override { files_.truncate(path, size); }

 private:
  class CountingFile final : public platform::File {
   public:
    CountingFile(std::unique_ptr<platform::File> file, FileCallCounts& counts)
        : file_(std::move(file)), counts_(counts) {}
    std::size_t read(void* data, std::size_t size) override {
      ++counts_.reads;
      const std::size_t got = file_->read(data, size);
      counts_.bytes_read += static_cast<std::int64_t>(got);
      return got;
    }
    void write(const void* data, std::size_t size) override {
      ++counts_.writes;
      counts_.bytes_written += static_cast<std::int64_t>(size);
      file_->write(data, size);
    }
    void seek(std::uint64_t position) override { file_->seek(position); }
    std::uint64_t position() const override { return file_->position(); }
    std::uint64_t size() override { return file_->size(); }
    void close() override { file_->close(); }

   private:
    std::unique_ptr<platform::File> file_;
    FileCallCounts& counts_;
  };

  platform::FileSystem& files_;
  FileCallCounts counts_;
};

}  // namespace bench
