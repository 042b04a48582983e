// Files written whole or not at all: every output file of the system (the
// report, the CSV exports, the pictures) goes through PartialFile. The bytes
// go to a new temporary file beside the final one, which takes its place only
// once complete, so a failure never leaves an existing file half-replaced.
// What the final name is decides how it takes its place; see PartialFile.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/file_system.h"
#include "platform/interrupts/interrupt_removals.h"

namespace cp::platform {

// One file being written. A symbolic link is followed to the file it names,
// which is the one written (the link stays). Then:
// - nothing there: a temporary file (temporary_file_prefix) in the
//   target's folder is renamed to the target (the file is locked while it
//   exists, and its name tells a later run's sweep what it is: see
//   FileSystem::create_temporary);
// - a regular file of one link: the same, the temporary file having been
//   given the old file's permission bits (and owner and group, where the
//   system allows);
// - a regular file of several hard links: the whole content goes to the
//   temporary file first, then is copied into the existing file, so every
//   link sees it;
// - anything else (a FIFO, a device such as /dev/null, also when only the
//   system can follow the links to it, as /dev/stdout's to a pipe):
//   written directly, never replaced.
// The destructor removes the temporary file, whatever happened; while it
// exists it is registered for removal should a signal end the run.
class PartialFile {
 public:
  // Opens where the bytes go. Requires: `files` outlives the object. Raises
  // InOutError: "File access denied" for an existing file this user may not
  // write or a directory, "Invalid filename" for a missing folder or a loop
  // of links, and the file system's other errors.
  PartialFile(FileSystem& files, const std::string& final_path);
  ~PartialFile();
  PartialFile(const PartialFile&) = delete;
  PartialFile& operator=(const PartialFile&) = delete;

  // Where to write the whole content, from its start; the object keeps it
  // and closes it in commit().
  File& file() { return *file_; }
  // Puts the written content in place, as the class comment says. Raises
  // InOutError as the file system's close, rename and writes do; short of a
  // failure in the copy into a hard-linked file, the final file is then
  // unchanged.
  void commit();

 private:
  enum class Way { rename, copy_in_place, direct };

  // Creates the temporary file beside target_ and writes into it.
  void begin_temporary(const std::optional<FileStatus>& like);

  FileSystem& files_;
  std::string target_;
  Way way_ = Way::rename;
  std::string temporary_path_;
  std::optional<RemoveOnInterrupt> removal_on_interrupt_;
  std::unique_ptr<FileLock> temporary_lock_;  // held while the temporary file exists
  std::unique_ptr<File> file_;
  // The hard-linked file, open for writing while the content is made.
  std::unique_ptr<File> in_place_;
};

// Writes exactly `bytes` as the file at `path` through a PartialFile.
// Raises InOutError ("Disk full", "File access denied" and the like); an
// existing file is then unchanged.
void write_whole_file(FileSystem& files, const std::string& path, std::string_view bytes);

}  // namespace cp::platform
