// The desktop database engine of one run: the file system its tables are
// written through, the decimal separator its fields convert texts with
// (taken once at start), and the run's private folder that holds the work
// tables. Two copies running at once never share a folder. Each run holds a
// lock on its folder for its whole life, so that what a run killed outright
// (kill -9, a power cut) left behind is told from a folder in use and
// removed by the next run's start.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/files/file_system.h"
#include "platform/interrupts/interrupt_removals.h"

namespace cp::platform {

// The name of every run's private folder: this prefix and six characters.
inline constexpr const char* private_folder_prefix = "curva-permanencia-run-";

class Engine {
 public:
  // Starts the engine, its folder made, locked and swept through `files`.
  // First removes, inside `temp_root` (files.temporary_directory() when
  // empty, which honours TMPDIR), the abandoned private folders: those
  // named as ours (private_folder_prefix and six characters), owned by this
  // user, not a link, and whose lock nobody holds; a folder of another user
  // or one a live run holds is never touched, and nothing is reported. Then
  // makes a folder of its own there (mode 0700, unique name), takes its
  // lock (files.lock_directory) and registers it for removal on
  // interruption. Throws EngineInitError when it cannot make the folder.
  // Requires: `files` outlives the engine.
  Engine(FileSystem& files, char decimal_separator, const std::string& temp_root = {});
  // Removes the private folder if it is still there and empty, and lets go
  // of its lock (a folder left with files is then the next run's to remove).
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  FileSystem& files() const { return files_; }
  char decimal_separator() const { return decimal_separator_; }
  // The folder for the work tables, without a final "/".
  const std::string& private_directory() const { return private_directory_; }
  // Removes the private folder with whatever is left in it (such as the
  // runtime folder of Qt's picture drawing); throws InOutError when it
  // cannot, and a later call tries again. A folder already gone, or doing
  // it again, is not an error.
  void remove_private_directory();

 private:
  Engine(FileSystem& files, char decimal_separator, std::pair<std::string, std::unique_ptr<DirectoryLock>> folder);

  FileSystem& files_;
  char decimal_separator_;
  std::string private_directory_;
  std::unique_ptr<DirectoryLock> lock_;  // null on a medium without locks
  RemoveOnInterrupt removal_;
  bool directory_removed_ = false;
};

}  // namespace cp::platform
