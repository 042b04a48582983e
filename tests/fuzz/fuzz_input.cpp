/*
 * Serves one string of bytes as a file: MemoryFile copies from it at a moving position, and
 * MemoryFileSystem answers for input_path itself while passing other paths to target().
 */
#include "fuzz_input.h"

#include <algorithm>
#include <cstring>

#include "platform/errors.h"

using namespace cp;

namespace fuzz_input {

std::size_t MemoryFile::read(void* data, std::size_t size) {
  // A seek may leave the position past the end; returning 0 here also keeps the subtraction below
  // from wrapping.
  if (position_ >= bytes_.size()) return 0;
  const std::size_t got = std::min<std::size_t>(size, bytes_.size() - static_cast<std::size_t>(position_));
  std::memcpy(data, bytes_.data() + position_, got);
  position_ += got;
  return got;
}

void MemoryFile::write(const void*, std::size_t) { throw platform::InOutError(platform::io_code::access_denied); }

std::unique_ptr<platform::File> MemoryFileSystem::open(const std::string& path, platform::OpenMode mode) {
  if (path != input_path) return target().open(path, mode);
  if (mode != platform::OpenMode::read) throw platform::InOutError(platform::io_code::access_denied);
  return std::make_unique<MemoryFile>(input_);
}

bool MemoryFileSystem::is_existing_file(const std::string& path) {
  return path == input_path || target().is_existing_file(path);
}

platform::FileStatus MemoryFileSystem::status(const std::string& path) {
  if (path != input_path) return target().status(path);
  platform::FileStatus status;
  status.kind = platform::FileKind::regular;
  // Read permission alone, in keeping with open, which refuses other modes.
  status.mode = 0444;
  status.links = 1;
  return status;
}

}  // namespace fuzz_input
