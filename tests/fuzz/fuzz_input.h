// What the fuzz targets share: the fuzzer's bytes served as one file of an
// in-memory file seam, so that the readers that take a path or a file read
// them without a disk, and the folder each target's work tables live in.
// Requires: the bytes outlive the files opened on them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/files/file_system.h"

namespace fuzz_input {

// The path under which MemoryFileSystem serves the fuzzer's bytes.
inline constexpr const char* input_path = "entrada.fuzz";

// A read-only file over `bytes`; a write raises "File access denied".
class MemoryFile final : public cp::platform::File {
 public:
  explicit MemoryFile(std::string_view bytes) : bytes_(bytes) {}
  std::size_t read(void* data, std::size_t size) override;
  void write(const void* data, std::size_t size) override;
  void seek(std::uint64_t position) override { position_ = position; }
  std::uint64_t position() const override { return position_; }
  std::uint64_t size() override { return bytes_.size(); }
  void close() override {}

 private:
  std::string_view bytes_;
  std::uint64_t position_ = 0;
};

// The real file system, except that input_path opens for reading as the
// bytes given by set_input.
class MemoryFileSystem final : public cp::platform::ForwardingFileSystem {
 public:
  MemoryFileSystem() : cp::platform::ForwardingFileSystem(real_) {}
  void set_input(std::string_view bytes) { input_ = bytes; }

  std::unique_ptr<cp::platform::File> open(const std::string& path, cp::platform::OpenMode mode) override;
  bool is_existing_file(const std::string& path) override;
  cp::platform::FileStatus status(const std::string& path) override;

 private:
  cp::platform::PosixFileSystem real_;
  std::string_view input_;
};

// The fuzzer's bytes as a string view.
inline std::string_view bytes_of(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz_input
