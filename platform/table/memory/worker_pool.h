// A few threads that run the parts of one job while the caller goes on: the
// work tables format appended records on them, and sort their indexes. One
// job at a time; the caller starts it, does other work, and waits for it
// before starting the next or touching what the job writes. An error a part
// raises reaches the caller through wait(). A pool gets the threads the
// system can give (a process limit, little address space); with none, the
// caller runs the parts itself.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace cp::platform {

class WorkerPool {
 public:
  // Starts a thread running `body`, as std::thread does; raises
  // std::system_error (or std::bad_alloc) when the system cannot give one.
  using ThreadStarter = std::function<std::thread(std::function<void()> body)>;
  static std::thread start_system_thread(std::function<void()> body);

  // Asks `start_thread` for `threads` threads (at least one) and keeps those
  // it gives: it stops asking at the first that cannot be started.
  explicit WorkerPool(unsigned threads, const ThreadStarter& start_thread = start_system_thread);
  // Waits for the job under way, then stops the threads.
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // The number of threads a pool on this machine is given: the processors
  // but one (the caller's), at most `most`; 0 on a single processor.
  static unsigned threads_for_machine(unsigned most);

  // How many threads were started (0 when the system gave none).
  unsigned threads() const { return static_cast<unsigned>(threads_.size()); }

  // Runs part(0) .. part(parts - 1) on the threads, in no set order, and
  // returns at once; a pool without threads runs them here before it
  // returns. Requires: no job under way (wait() returned since the last
  // start).
  void start(std::size_t parts, std::function<void(std::size_t)> part);
  // Returns once every part of the started job has run; then raises the
  // first error a part raised, if one did (the other parts still ran).
  void wait();

 private:
  void serve();
  void stop_threads();

  std::mutex mutex_;
  std::condition_variable work_ready_;
  std::condition_variable job_done_;
  std::function<void(std::size_t)> part_;
  std::size_t next_part_ = 0;
  std::size_t parts_ = 0;
  std::size_t unfinished_ = 0;
  bool stopping_ = false;
  std::exception_ptr error_;  // the first a part of the job raised
  std::vector<std::thread> threads_;
};

}  // namespace cp::platform
