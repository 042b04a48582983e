// Catches the signals that interrupt a run (SIGINT, SIGTERM, SIGHUP) on a
// thread of its own, which waits for them with sigwait(): what it does then
// is ordinary code, not a signal handler. By default it ends the run at
// once, removing the registered paths (interrupt_removals.h) first; a front
// end with an event loop sets a handler that closes its window instead.
#pragma once

#include <csignal>
#include <functional>
#include <mutex>
#include <thread>

namespace cp::platform {

class InterruptWatch {
 public:
  // Blocks the three signals in the calling thread, and so in every thread
  // it starts later, and starts the watching thread.
  // Requires: made in main() before any other thread exists, and only one.
  // When the thread cannot start, the signals are left as they were and
  // keep their default action (watching() is false); never throws.
  InterruptWatch() noexcept;
  // Stops the watching thread and puts the signal mask back; a signal that
  // came meanwhile then takes its default action.
  ~InterruptWatch();
  InterruptWatch(const InterruptWatch&) = delete;
  InterruptWatch& operator=(const InterruptWatch&) = delete;

  bool watching() const { return thread_.joinable(); }

  // While set, the first signal is handed to `handler` (on the watching
  // thread) instead of ending the run; any later signal ends the run all the
  // same. An empty handler puts the default back. Once this returns, a
  // handler set before is no longer running nor called.
  void set_handler(std::function<void(int signal)> handler);

 private:
  void watch();

  std::mutex mutex_;
  std::function<void(int)> handler_;
  bool handled_ = false;
  bool stopping_ = false;
  sigset_t previous_mask_{};
  std::thread thread_;
};

// Ends the run that `signal` interrupted: refuses new files to remove (see
// refuse_creations), removes the registered paths, then
// raises the signal again with its default action, so the run ends as the
// signal would have ended it (a parent sees the signal; a shell reports
// 128 + signal). Never returns. Requires: called on the watching thread,
// where the signal is blocked.
[[noreturn]] void end_interrupted_run(int signal) noexcept;

}  // namespace cp::platform
