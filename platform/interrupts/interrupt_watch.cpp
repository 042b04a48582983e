#include "platform/interrupts/interrupt_watch.h"

#include <csignal>
#include <pthread.h>
#include <unistd.h>

#include "platform/interrupts/interrupt_removals.h"

namespace cp::platform {
namespace {

sigset_t interrupt_signals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGHUP);
  return signals;
}

}  // namespace

InterruptWatch::InterruptWatch() noexcept {
  const sigset_t signals = interrupt_signals();
  if (pthread_sigmask(SIG_BLOCK, &signals, &previous_mask_) != 0) return;
  try {
    thread_ = std::thread([this] { watch(); });
  } catch (...) {
    pthread_sigmask(SIG_SETMASK, &previous_mask_, nullptr);
  }
}

InterruptWatch::~InterruptWatch() {
  if (!thread_.joinable()) return;
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  // Wakes watch() from sigwait(); stopping_ is already set by then, so the thread returns instead
  // of ending the run.
  pthread_kill(thread_.native_handle(), SIGTERM);
  thread_.join();
  pthread_sigmask(SIG_SETMASK, &previous_mask_, nullptr);
}

void InterruptWatch::set_handler(std::function<void(int)> handler) {
  const std::lock_guard lock(mutex_);
  handler_ = std::move(handler);
}

void InterruptWatch::watch() {
  const sigset_t signals = interrupt_signals();
  for (;;) {
    int signal = 0;
    if (sigwait(&signals, &signal) != 0) continue;
    std::unique_lock lock(mutex_);
    if (stopping_) return;
    if (handler_ && !handled_) {
      handled_ = true;
      // Runs with mutex_ held, which makes set_handler() wait for it to finish; the handler must
      // therefore not call set_handler() itself.
      handler_(signal);
      continue;
    }
    lock.unlock();
    end_interrupted_run(signal);
  }
}

void end_interrupted_run(int signal) noexcept {
  refuse_creations();
  remove_interrupt_paths();
  std::signal(signal, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  std::raise(signal);
  _exit(128 + signal);
}

}  // namespace cp::platform
