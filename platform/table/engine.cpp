#include "platform/table/engine.h"

#include <cstring>
#include <unistd.h>
#include <utility>
#include <vector>

#include "platform/errors.h"

namespace cp::platform {
namespace {

// The engine's code for "cannot initialise": its directory is unusable.
constexpr int engine_cannot_start = 0x2108;
// Folders made and lost to another run's start before they could be locked.
constexpr int make_attempts = 100;

std::string temp_root_path(FileSystem& files, const std::string& temp_root) {
  if (!temp_root.empty()) return temp_root;
  try {
    return files.temporary_directory();
  } catch (const InOutError& error) {
    throw EngineInitError(engine_cannot_start, {}, error.code());
  }
}

bool has_private_folder_name(const std::string& name) {
  const std::size_t prefix_length = std::strlen(private_folder_prefix);
  return name.size() == prefix_length + 6 && name.compare(0, prefix_length, private_folder_prefix) == 0;
}

// Removes the folder at `path` when it is a folder of this user (not a
// link) and its lock is free: the run that held it has ended without
// removing it.
void remove_if_abandoned(FileSystem& files, const std::string& path) {
  try {
    if (files.status(path).kind != FileKind::directory) return;
    const std::unique_ptr<DirectoryLock> lock = files.lock_directory(path);
    if (lock != nullptr && files.status(path).owner == ::geteuid()) files.remove_tree(path);
  } catch (const InOutError&) {
    // Not this run's to remove, or not removable now: it stays.
  }
}

void remove_abandoned_folders(FileSystem& files, const std::string& root) {
  std::vector<std::string> names;
  try {
    names = files.list_directory(root);
  } catch (const InOutError&) {
    return;
  }
  for (const std::string& name : names)
    if (has_private_folder_name(name)) remove_if_abandoned(files, path_in(root, name));
}

// A new private folder and its lock (null on a file system without locks:
// such a folder is never taken for abandoned either, since nobody can lock
// it).
std::pair<std::string, std::unique_ptr<DirectoryLock>> make_private_directory(FileSystem& files,
                                                                              const std::string& temp_root) {
  const std::string root = temp_root_path(files, temp_root);
  remove_abandoned_folders(files, root);
  for (int attempt = 0; attempt < make_attempts; ++attempt) {
    std::string path;
    try {
      path = files.create_unique_directory(root, private_folder_prefix);
    } catch (const InOutError& error) {
      throw EngineInitError(engine_cannot_start, root, error.code());
    }
    // Between making and locking it another run's start may take the new
    // folder for abandoned and remove it: then it is made again. One that
    // cannot be locked for another reason is kept, unlocked.
    try {
      std::unique_ptr<DirectoryLock> lock = files.lock_directory(path);
      if (lock != nullptr) return {std::move(path), std::move(lock)};
    } catch (const InOutError&) {
      return {std::move(path), nullptr};
    }
  }
  throw EngineInitError(engine_cannot_start, root);
}

}  // namespace

Engine::Engine(FileSystem& files, char decimal_separator, const std::string& temp_root)
    : Engine(files, decimal_separator, make_private_directory(files, temp_root)) {}

Engine::Engine(FileSystem& files, char decimal_separator,
               std::pair<std::string, std::unique_ptr<DirectoryLock>> folder)
    : files_(files),
      decimal_separator_(decimal_separator),
      private_directory_(std::move(folder.first)),
      lock_(std::move(folder.second)),
      removal_(private_directory_.c_str(), RemovalKind::folder) {}

Engine::~Engine() {
  if (!directory_removed_) {
    try {
      files_.remove_directory(private_directory_);
    } catch (const InOutError&) {
      // Left with files (or gone): the next run's start removes it.
    }
  }
  lock_.reset();
}

void Engine::remove_private_directory() {
  if (directory_removed_) return;
  files_.remove_tree(private_directory_);
  directory_removed_ = true;
}

}  // namespace cp::platform
