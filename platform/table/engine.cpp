#include "platform/table/engine.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

#include "platform/errors.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The engine's code for "cannot initialise": its directory is unusable.
constexpr int engine_cannot_start = 0x2108;
// Folders made and lost to another run's start before they could be locked.
constexpr int make_attempts = 100;

fs::path temp_root_path(const std::string& temp_root) {
  std::error_code error;
  fs::path root = temp_root.empty() ? fs::temp_directory_path(error) : fs::path(temp_root);
  if (error) throw EngineInitError(engine_cannot_start);
  return root;
}

bool has_private_folder_name(const std::string& name) {
  const std::size_t prefix_length = std::strlen(private_folder_prefix);
  return name.size() == prefix_length + 6 && name.compare(0, prefix_length, private_folder_prefix) == 0;
}

// True when `descriptor` is the folder `path` names now (not a link), and
// with `own`, a folder of this user.
bool names_folder(int descriptor, const std::string& path, bool own) {
  struct stat opened {}, named {};
  return ::fstat(descriptor, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 &&
         S_ISDIR(named.st_mode) && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino &&
         (!own || named.st_uid == ::geteuid());
}

int open_folder(const std::string& path) {
  return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Removes the folder at `path` when it is ours and its lock is free: the
// run that held it has ended without removing it.
void remove_if_abandoned(const std::string& path) {
  const int descriptor = open_folder(path);
  if (descriptor < 0) return;
  if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0 && names_folder(descriptor, path, true)) {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  ::close(descriptor);
}

void remove_abandoned_folders(const fs::path& root) {
  std::error_code error;
  for (fs::directory_iterator entry(root, error), end; !error && entry != end; entry.increment(error)) {
    if (!has_private_folder_name(entry->path().filename().string())) continue;
    std::error_code type_error;
    if (!entry->is_directory(type_error) || entry->is_symlink(type_error)) continue;
    remove_if_abandoned(entry->path().string());
  }
}

// A new private folder and the descriptor that holds its lock (-1 on a file
// system without locks: such a folder is never taken for abandoned either,
// since nobody can lock it).
std::pair<std::string, int> make_private_directory(const std::string& temp_root) {
  const fs::path root = temp_root_path(temp_root);
  remove_abandoned_folders(root);
  const std::string pattern = (root / (std::string(private_folder_prefix) + "XXXXXX")).string();
  for (int attempt = 0; attempt < make_attempts; ++attempt) {
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr) throw EngineInitError(engine_cannot_start);
    std::string path(buffer.data());
    // Between mkdtemp and flock another run's start may take the new folder
    // for abandoned and remove it: then it is made again. One that cannot
    // be locked for another reason is kept, unlocked.
    const int descriptor = open_folder(path);
    if (descriptor < 0) {
      if (errno == ENOENT) continue;
      return {std::move(path), -1};
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
      const bool taken = errno == EWOULDBLOCK;
      ::close(descriptor);
      if (taken) continue;
      return {std::move(path), -1};
    }
    if (names_folder(descriptor, path, false)) return {std::move(path), descriptor};
    ::close(descriptor);
  }
  throw EngineInitError(engine_cannot_start);
}

}  // namespace

Engine::Engine(FileSystem& files, char decimal_separator, const std::string& temp_root)
    : Engine(files, decimal_separator, make_private_directory(temp_root)) {}

Engine::Engine(FileSystem& files, char decimal_separator, std::pair<std::string, int> folder)
    : files_(files),
      decimal_separator_(decimal_separator),
      private_directory_(std::move(folder.first)),
      lock_descriptor_(folder.second),
      removal_(private_directory_.c_str(), RemovalKind::folder) {}

Engine::~Engine() {
  if (!directory_removed_) ::rmdir(private_directory_.c_str());
  if (lock_descriptor_ >= 0) ::close(lock_descriptor_);
}

void Engine::remove_private_directory() {
  if (directory_removed_) return;
  std::error_code error;
  fs::remove_all(private_directory_, error);
  if (error) throw InOutError(io_code_from_errno(error.value(), private_directory_));
  directory_removed_ = true;
}

}  // namespace platform
