/*
 * Lets shapelib do its file work through C callbacks and carries the errors met on the way back to
 * the caller. hook_open takes its session from a thread-local pointer that a HookBinding sets, and
 * stores it in the heap object it returns as the handle; the hooks that take a handle find it
 * there. Exceptions stop at the hook, which gives shapelib a C failure value. The caller therefore
 * has to call raise_if_failed after shapelib returns to learn the cause.
 */
#include "platform/table/dbf/dbf_hooks.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

#include "platform/files/buffered_file.h"
#include "platform/table/engine_codes.h"
#include "platform/errors.h"

namespace platform::dbf {
namespace {

// Kept per thread, so threads opening tables at the same time do not take each other's session;
// null while nothing is bound.
thread_local HookSession* bound_session = nullptr;

// What shapelib holds as an SAFile.
struct HookFile {
  // The session must outlive the handle, since even closing may record an error in it.
  HookSession& session;
  BufferedFile file;
};

HookFile& from_handle(SAFile handle) { return *reinterpret_cast<HookFile*>(handle); }

constexpr SAOffset failed_seek = static_cast<SAOffset>(-1);

bool is_code_page_file(std::string_view name) {
  // Without this test the subtraction below would wrap for a short name.
  if (name.size() < 4) return false;
  const std::string_view extension = name.substr(name.size() - 4);
  return extension == ".cpg" || extension == ".CPG";
}

OpenMode mode_for(std::string_view access) {
  // 'w' is tested first because "w+b" holds both marks and must create the file; "rb+" gives
  // read_write, "rb" read.
  if (access.find('w') != std::string_view::npos) return OpenMode::create;
  if (access.find('+') != std::string_view::npos) return OpenMode::read_write;
  return OpenMode::read;
}

// Runs `operation` on the file unless its session already failed; any
// error is kept and `failure` returned.
template <typename Result, typename Operation>
Result guarded(SAFile handle, Result failure, Operation operation) {
  HookFile& hooked = from_handle(handle);
  if (hooked.session.failed()) return failure;
  try {
    return operation(hooked.file);
  } catch (...) {
    hooked.session.keep_first_error(std::current_exception());
    return failure;
  }
}

SAFile hook_open(const char* filename, const char* access) {
  HookSession* session = bound_session;
  // Refusing the code page file is not a failure: the session stays usable for the table itself.
  if (session == nullptr || session->failed() || is_code_page_file(filename)) return nullptr;
  try {
    auto file = session->files().open(session->path(), mode_for(access));
    return reinterpret_cast<SAFile>(new HookFile{*session, BufferedFile(std::move(file))});
  } catch (...) {
    session->keep_first_error(std::current_exception());
    return nullptr;
  }
}

SAOffset hook_read(void* data, SAOffset size, SAOffset count, SAFile handle) {
  return guarded(handle, SAOffset{0}, [&](BufferedFile& file) {
    // Counts whole elements only, as fread does: 10 bytes read at size 4 give 2. Size 0 would
    // divide by zero.
    return size == 0 ? SAOffset{0} : file.read(data, size * count) / size;
  });
}

SAOffset hook_write(void* data, SAOffset size, SAOffset count, SAFile handle) {
  return guarded(handle, SAOffset{0}, [&](BufferedFile& file) {
    // No partial count exists: shapelib gets the full count, or 0 when the write throws.
    file.write(data, size * count);
    return count;
  });
}

SAOffset hook_seek(SAFile handle, SAOffset offset, int whence) {
  return guarded(handle, failed_seek, [&](BufferedFile& file) {
    // SEEK_SET keeps base 0; at position 100, SEEK_CUR with offset 32 goes to byte 132.
    std::uint64_t base = 0;
    if (whence == SEEK_CUR) base = file.position();
    if (whence == SEEK_END) base = file.size();
    file.seek(base + offset);
    return SAOffset{0};
  });
}

SAOffset hook_tell(SAFile handle) {
  return guarded(handle, failed_seek,
                 [](BufferedFile& file) { return static_cast<SAOffset>(file.position()); });
}

int hook_flush(SAFile handle) {
  return guarded(handle, EOF, [](BufferedFile& file) {
    file.flush();
    return 0;
  });
}

int hook_close(SAFile handle) {
  // Takes ownership first, so the object is freed whether or not close throws. It does not go
  // through guarded, because a file must be closed even after its session failed.
  std::unique_ptr<HookFile> hooked(&from_handle(handle));
  try {
    hooked->file.close();
    return 0;
  } catch (...) {
    hooked->session.keep_first_error(std::current_exception());
    return EOF;
  }
}

// shapelib removes a stale code page file when it creates a table.
int hook_remove(const char* filename) {
  HookSession* session = bound_session;
  if (session == nullptr) return -1;
  try {
    // A file that is not there counts as removed.
    if (!session->files().is_existing_file(filename)) return 0;
    session->files().remove(filename);
    return 0;
  } catch (...) {
    return -1;
  }
}

// shapelib's own messages add nothing to the error kept in the session.
void hook_error(const char*) {}

// Locale-independent, unlike atof.
double hook_atof(const char* text) {
  double value = 0;
  // from_chars leaves `value` alone when it finds no number, so such a text reads as 0.
  std::from_chars(text, text + std::strlen(text), value);
  return value;
}

}  // namespace

void raise_engine_error(const InOutError& error, const std::string& path) {
  if (error.code() == io_code::file_not_found)
    throw EngineError(engine_code::no_such_table, {"Table does not exist", "File: " + path});
  throw EngineError(engine_code::file_error, {error.what(), "File: " + path});
}

HookSession::HookSession(FileSystem& files, std::string path)
    : files_(files), path_(std::move(path)) {
  hooks_.FOpen = hook_open;
  hooks_.FRead = hook_read;
  hooks_.FWrite = hook_write;
  hooks_.FSeek = hook_seek;
  hooks_.FTell = hook_tell;
  hooks_.FFlush = hook_flush;
  hooks_.FClose = hook_close;
  hooks_.Remove = hook_remove;
  hooks_.Error = hook_error;
  hooks_.Atof = hook_atof;
}

void HookSession::keep_first_error(std::exception_ptr error) {
  // Closing still runs after a failure and may fail too; that later error must not hide the first.
  if (error_ == nullptr) error_ = std::move(error);
}

void HookSession::raise_if_failed() {
  if (error_ == nullptr) return;
  try {
    std::rethrow_exception(error_);
  } catch (const InOutError& error) {
    raise_engine_error(error, path_);
  }
}

BufferedFile& buffered_file_of(SAFile file) { return from_handle(file).file; }

// Keeping the previous session lets bindings nest, provided they end in reverse order on the same
// thread.
HookBinding::HookBinding(HookSession& session) : previous_(bound_session) {
  bound_session = &session;
}

HookBinding::~HookBinding() { bound_session = previous_; }

}  // namespace platform::dbf
