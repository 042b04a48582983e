/*
 * Runs the numbered parts of a job on a fixed set of threads. start() publishes the job under the
 * mutex and wakes the threads; each serve() loop takes the next number, runs it unlocked and
 * counts it off, and the last one done wakes wait(). The job's counters and its first error are
 * shared under that mutex.
 */
#include "platform/table/memory/worker_pool.h"

#include <algorithm>
#include <new>
#include <system_error>
#include <utility>

namespace cp::platform {

std::thread WorkerPool::start_system_thread(std::function<void()> body) { return std::thread(std::move(body)); }

WorkerPool::WorkerPool(unsigned threads, const ThreadStarter& start_thread) {
  const unsigned wanted = std::max(threads, 1u);
  threads_.reserve(wanted);
  try {
    for (unsigned i = 0; i < wanted; ++i) threads_.push_back(start_thread([this] { serve(); }));
  } catch (const std::system_error&) {
    // The system gives no more threads: the pool works with those it has.
  } catch (const std::bad_alloc&) {
    // The same, for the memory a thread needs.
  } catch (...) {
    // The destructor does not run when the constructor raises, and a std::thread destroyed
    // unjoined ends the program.
    stop_threads();
    throw;
  }
}

WorkerPool::~WorkerPool() {
  {
    std::unique_lock<std::mutex> lock(mutex_);
    job_done_.wait(lock, [this] { return unfinished_ == 0; });
  }
  stop_threads();
}

void WorkerPool::stop_threads() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  work_ready_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

unsigned WorkerPool::threads_for_machine(unsigned most) {
  const unsigned processors = std::thread::hardware_concurrency();
  // An unknown processor count is reported as 0 and gives 0 as well; 8 processors with `most` 4
  // give 4.
  return processors <= 1 ? 0 : std::min(processors - 1, most);
}

void WorkerPool::start(std::size_t parts, std::function<void(std::size_t)> part) {
  // Errors are kept for wait() here too, so the caller meets them in the same place with or
  // without threads.
  if (threads_.empty()) {
    for (std::size_t i = 0; i < parts; ++i) {
      try {
        part(i);
      } catch (...) {
        if (!error_) error_ = std::current_exception();
      }
    }
    return;
  }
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
  // Taking the error out leaves the pool ready for the next job.
  if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
}

void WorkerPool::serve() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    work_ready_.wait(lock, [this] { return stopping_ || next_part_ < parts_; });
    if (next_part_ >= parts_) return;  // stopping, and nothing left to run
    const std::size_t part = next_part_++;
    // part_ can be called unlocked because start() does not replace it until the job before has
    // finished.
    lock.unlock();
    std::exception_ptr error;
    try {
      part_(part);
    } catch (...) {
      error = std::current_exception();
    }
    lock.lock();
    if (error && !error_) error_ = std::move(error);
    if (--unfinished_ == 0) job_done_.notify_all();
  }
}

}  // namespace cp::platform
