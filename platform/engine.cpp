/*
 * Gives a run its own folder under the temporary root and takes it away again. The constructor
 * throws if the folder cannot be made; remove_private_directory() reports a failed removal, while
 * the destructor ignores it. Both use rmdir, so work tables must be deleted first.
 */
#include "platform/engine.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "platform/errors.h"

namespace platform {
namespace {

// The engine's code for "cannot initialise": its directory is unusable.
constexpr int engine_cannot_start = 0x2108;

std::string make_private_directory(const std::string& temp_root) {
  std::error_code error;
  std::filesystem::path root = temp_root.empty()
                                   ? std::filesystem::temp_directory_path(error)
                                   : std::filesystem::path(temp_root);
  if (error) throw EngineInitError(engine_cannot_start);
  std::string pattern = (root / "curva-permanencia-XXXXXX").string();
  // mkdtemp replaces the six X in place, so it needs a writable, null-terminated copy.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (::mkdtemp(buffer.data()) == nullptr) throw EngineInitError(engine_cannot_start);
  return std::string(buffer.data());
}

}  // namespace

Engine::Engine(FileSystem& files, char decimal_separator, const std::string& temp_root)
    : files_(files),
      decimal_separator_(decimal_separator),
      private_directory_(make_private_directory(temp_root)) {}

Engine::~Engine() {
  if (!directory_removed_) ::rmdir(private_directory_.c_str());
}

void Engine::remove_private_directory() {
  if (directory_removed_) return;
  // A folder already gone counts as removed. Any other failure leaves the flag unset, so the
  // destructor tries once more.
  if (::rmdir(private_directory_.c_str()) != 0 && errno != ENOENT)
    throw InOutError(io_code_from_errno(errno, private_directory_));
  directory_removed_ = true;
}

}  // namespace platform
