/*
 * Runs one job at a time, split into numbered parts that a fixed set of threads take in turn.
 * start publishes the job under the mutex, serve claims the next number and runs it unlocked, and
 * the thread that finishes the last part wakes wait. A new start must follow the end of the
 * previous job, because it replaces the function and counters the threads use.
 */
#include "platform/worker_pool.h"

#include <algorithm>
#include <utility>

namespace platform {

WorkerPool::WorkerPool(unsigned threads) {
  threads_.reserve(std::max(threads, 1u));
  for (unsigned i = 0; i < std::max(threads, 1u); ++i) threads_.emplace_back([this] { serve(); });
}

WorkerPool::~WorkerPool() {
  {
    std::unique_lock<std::mutex> lock(mutex_);
    job_done_.wait(lock, [this] { return unfinished_ == 0; });
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  work_ready_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

unsigned WorkerPool::threads_for_machine(unsigned most) {
  // hardware_concurrency is 0 when the count is unknown, so that too gives 0; 8 processors with
  // `most` 4 give 4.
  const unsigned processors = std::thread::hardware_concurrency();
  return processors <= 1 ? 0 : std::min(processors - 1, most);
}

void WorkerPool::start(std::size_t parts, std::function<void(std::size_t)> part) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    part_ = std::move(part);
    next_part_ = 0;
    parts_ = parts;
    unfinished_ = parts;
  }
  work_ready_.notify_all();
}

void WorkerPool::wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  job_done_.wait(lock, [this] { return unfinished_ == 0; });
  if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
}

void WorkerPool::serve() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    work_ready_.wait(lock, [this] { return stopping_ || next_part_ < parts_; });
    if (next_part_ >= parts_) return;  // stopping, and nothing left to run
    const std::size_t part = next_part_++;
    lock.unlock();
    std::exception_ptr error;
    try {
      part_(part);
    } catch (...) {
      error = std::current_exception();
    }
    lock.lock();
    // A part that throws does not stop the others; the first error stored is the one wait
    // rethrows.
    if (error && !error_) error_ = std::move(error);
    if (--unfinished_ == 0) job_done_.notify_all();
  }
}

}  // namespace platform
