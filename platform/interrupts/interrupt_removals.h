// The paths a run removes when a signal interrupts it: its private work
// folder, and a file being written beside its final name. A fixed table of
// character buffers with an atomic state each, the one process-wide state of
// the platform: entries are added and dropped at any moment, also while the
// interrupt watch reads them, without allocating and without a lock.
#pragma once

namespace cp::platform {

enum class RemovalKind {
  file,    // removed with unlink()
  folder,  // removed with all it holds; links are removed, never followed
};

// Registers `path` for removal on interruption for the registration's life.
// Never throws and never allocates. When the table is full (128 entries) or
// the path is empty or longer than 4095 bytes, nothing is registered and
// registered() is false: an interruption then leaves that path behind.
// A relative path is taken from the working folder at the interruption.
class RemoveOnInterrupt {
 public:
  RemoveOnInterrupt(const char* path, RemovalKind kind) noexcept;
  ~RemoveOnInterrupt();
  RemoveOnInterrupt(const RemoveOnInterrupt&) = delete;
  RemoveOnInterrupt& operator=(const RemoveOnInterrupt&) = delete;

  bool registered() const { return slot_ >= 0; }

 private:
  int slot_ = -1;
};

// Marks the making of a path that is registered once made (see PartialFile):
// for the object's life remove_interrupt_paths() waits before it removes
// (two seconds at most), so that a file made but not yet registered is not
// left behind. Once the run is ending (end_interrupted_run), the calling
// thread waits for the end instead of making anything. Never throws.
class RegisteringCreation {
 public:
  RegisteringCreation() noexcept;
  ~RegisteringCreation();
  RegisteringCreation(const RegisteringCreation&) = delete;
  RegisteringCreation& operator=(const RegisteringCreation&) = delete;
};

// The run is ending: from now on a RegisteringCreation waits for the end,
// so nothing is made after the paths are removed. Requires: the run ends
// soon after, as end_interrupted_run() ends it.
void refuse_creations() noexcept;

// Removes every path registered now, each once (an entry taken here is not
// taken again, and its registration's end leaves it alone), once the
// creations in progress are registered. Files are
// removed with unlink() alone, which is async-signal-safe; a folder needs a
// walk of its entries (std::filesystem::remove_all), so this runs on an
// ordinary thread such as the interrupt watch's, never inside a signal
// handler. Errors are ignored: the run is ending.
void remove_interrupt_paths() noexcept;

}  // namespace cp::platform
