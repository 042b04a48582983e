// Routes all of shapelib's file access for one .dbf file through our
// FileSystem seam, each file under a BufferedFile. shapelib's hooks carry no
// context of their own, so a HookBinding names the session for the one
// shapelib call that opens or creates the file; the file object that call
// gets carries its session from then on. Hooks never throw into shapelib:
// the first error is kept in the session (and every later file operation
// then fails at once) until the caller raises it.
#pragma once

#include <exception>
#include <string>

#include <shapefil.h>

#include "platform/files/buffered_file.h"
#include "platform/errors.h"
#include "platform/files/file_system.h"

namespace platform::dbf {

// The engine's error for an input/output failure on the table file `path`:
// "Table does not exist" for a missing file, else the input/output message;
// either followed by "File: <path>".
[[noreturn]] void raise_engine_error(const InOutError& error, const std::string& path);

class HookSession {
 public:
  // Every file shapelib opens in this session is `path` (it asks for the
  // name with ".dbf" put in place of any extension) except the code page's
  // file ".cpg", which is never opened. Requires: `files` outlives it.
  HookSession(FileSystem& files, std::string path);
  HookSession(const HookSession&) = delete;
  HookSession& operator=(const HookSession&) = delete;

  FileSystem& files() const { return files_; }
  const std::string& path() const { return path_; }
  SAHooks* hooks() { return &hooks_; }

  bool failed() const { return error_ != nullptr; }
  void keep_first_error(std::exception_ptr error);
  // Raises the kept error, if any: an input/output error as the engine's
  // error for this file (raise_engine_error), any other as it is.
  void raise_if_failed();

 private:
  FileSystem& files_;
  std::string path_;
  SAHooks hooks_{};
  std::exception_ptr error_;
};

// The buffered file under a file that these hooks opened (a DBFHandle's
// `fp`), for writes that go past shapelib. Its errors are InOutError; the
// caller keeps them in the session.
BufferedFile& buffered_file_of(SAFile file);

// Names `session` to shapelib's hooks for the lifetime of the binding.
class HookBinding {
 public:
  explicit HookBinding(HookSession& session);
  ~HookBinding();
  HookBinding(const HookBinding&) = delete;
  HookBinding& operator=(const HookBinding&) = delete;

 private:
  HookSession* previous_;
};

}  // namespace platform::dbf
