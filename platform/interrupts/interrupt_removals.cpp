#include "platform/interrupts/interrupt_removals.h"

#include <atomic>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace cp::platform {
namespace {

// Each of the 32 inputs a run takes at once holds two (its work folder and
// the file it is writing), the run's summary one more.
constexpr int slot_count = 128;
constexpr std::size_t path_capacity = 4096;
constexpr int folder_walks = 3;

// An entry's life: free -> filling -> ready -> free, or ready -> taken
// (for good) by remove_interrupt_paths().
enum SlotState : int { free_slot, filling, ready, taken };

struct Slot {
  std::atomic<int> state{free_slot};
  RemovalKind kind = RemovalKind::file;
  char path[path_capacity] = {};
};

static_assert(std::atomic<int>::is_always_lock_free);

// The signal-time state: written only through RemoveOnInterrupt and
// RegisteringCreation.
Slot slots[slot_count];
std::atomic<int> creations_in_progress{0};
std::atomic<bool> creations_refused{false};

// How long remove_interrupt_paths() waits for the creations in progress, in
// steps of a millisecond: a file system that hangs must not hang the end.
constexpr int creation_wait_steps = 2000;

void wait_for_creations() noexcept {
  const timespec step{0, 1'000'000};
  for (int waited = 0; waited < creation_wait_steps && creations_in_progress.load() > 0; ++waited)
    ::nanosleep(&step, nullptr);
}

}  // namespace

// The counter and the refusal are sequentially consistent: a creation that
// misses the refusal is seen in progress by wait_for_creations(), which
// runs after it.
RegisteringCreation::RegisteringCreation() noexcept {
  creations_in_progress.fetch_add(1);
  if (!creations_refused.load()) return;
  creations_in_progress.fetch_sub(1);
  for (;;) ::pause();  // the interrupt signals are blocked here: the run's end takes this thread
}

RegisteringCreation::~RegisteringCreation() { creations_in_progress.fetch_sub(1); }

void refuse_creations() noexcept { creations_refused.store(true); }

RemoveOnInterrupt::RemoveOnInterrupt(const char* path, RemovalKind kind) noexcept {
  const std::size_t length = std::strlen(path);
  if (length == 0 || length >= path_capacity) return;
  for (int index = 0; index < slot_count; ++index) {
    int expected = free_slot;
    if (!slots[index].state.compare_exchange_strong(expected, filling)) continue;
    slots[index].kind = kind;
    std::memcpy(slots[index].path, path, length + 1);
    slots[index].state.store(ready, std::memory_order_release);
    slot_ = index;
    return;
  }
}

RemoveOnInterrupt::~RemoveOnInterrupt() {
  if (slot_ < 0) return;
  int expected = ready;
  slots[slot_].state.compare_exchange_strong(expected, free_slot);
}

void remove_interrupt_paths() noexcept {
  wait_for_creations();
  for (Slot& slot : slots) {
    int expected = ready;
    if (!slot.state.compare_exchange_strong(expected, taken, std::memory_order_acquire)) continue;
    if (slot.kind == RemovalKind::file) {
      ::unlink(slot.path);
      continue;
    }
    // The interrupted run may make a file in the folder while it is being
    // emptied, and so keep it from going: then it is walked again.
    try {
      std::error_code error;
      for (int walk = 0; walk < folder_walks; ++walk) {
        std::filesystem::remove_all(slot.path, error);
        if (!error) break;
      }
    } catch (...) {
      // No memory for the walk: the next run's start removes the folder.
    }
  }
}

}  // namespace cp::platform
