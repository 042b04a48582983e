// The desktop database engine of one run: the file system its tables are
// written through, the decimal separator its fields convert texts with
// (taken once at start), and the run's private folder that holds the work
// tables. Two copies running at once never share a folder.
#pragma once

#include <string>

#include "platform/file_system.h"

namespace platform {

class Engine {
 public:
  // Starts the engine: makes a folder of its own (mode 0700, unique name)
  // inside `temp_root` (std::filesystem::temp_directory_path() when empty,
  // which honours TMPDIR). Throws EngineInitError when it cannot.
  // Requires: `files` outlives the engine.
  Engine(FileSystem& files, char decimal_separator, const std::string& temp_root = {});
  // Removes the private folder if it is still there and empty.
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  FileSystem& files() const { return files_; }
  char decimal_separator() const { return decimal_separator_; }
  // The folder for the work tables, without a final "/".
  const std::string& private_directory() const { return private_directory_; }
  // Removes the (empty) private folder; throws InOutError when it cannot.
  // Doing it again does nothing.
  void remove_private_directory();

 private:
  FileSystem& files_;
  char decimal_separator_;
  std::string private_directory_;
  bool directory_removed_ = false;
};

}  // namespace platform
