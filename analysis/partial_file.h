// Files written whole or not at all: the bytes go to a temporary file beside
// the final name, which is renamed over that name only once complete. A
// failure removes the temporary file, so an existing file of the final name
// is never left half-replaced. Used by the report and the CSV exports.
#pragma once

#include <string>
#include <string_view>

#include "platform/file_system.h"

// The temporary name of one file being written. The destructor removes it
// unless commit() has renamed it into place.
class PartialFile {
 public:
  // Requires: `files` outlives the object. Nothing is created yet.
  PartialFile(platform::FileSystem& files, const std::string& final_path);
  ~PartialFile();
  PartialFile(const PartialFile&) = delete;
  PartialFile& operator=(const PartialFile&) = delete;

  // Where to write: the final name with ".~" and the process id appended.
  const std::string& path() const { return path_; }
  // Renames the written file over `final_path`; raises InOutError as the
  // file system's rename does, and the temporary file is then removed.
  void commit(const std::string& final_path);

 private:
  platform::FileSystem& files_;
  std::string path_;
  bool committed_ = false;
};

// Writes exactly `bytes` as the file at `path`, replacing a file of that
// name only when all is written and closed. Raises InOutError ("Disk full",
// "File access denied" and the like); an existing file is then unchanged.
void write_whole_file(platform::FileSystem& files, const std::string& path, std::string_view bytes);
