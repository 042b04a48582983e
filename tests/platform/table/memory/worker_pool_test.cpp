#include "platform/table/memory/worker_pool.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <new>
#include <set>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

using namespace cp;

namespace {

// Every part of every job runs exactly once, jobs one after the other on
// the same threads, empty jobs included.
TEST(WorkerPool, RunsEachPartOfEachJobOnce) {
  platform::WorkerPool pool(3);
  const std::size_t part_counts[] = {1, 0, 7, 1000, 2};
  for (std::size_t parts : part_counts) {
    SCOPED_TRACE(parts);
    std::vector<std::atomic<int>> runs(parts);
    pool.start(parts, [&runs](std::size_t part) { runs[part].fetch_add(1, std::memory_order_relaxed); });
    pool.wait();
    for (std::size_t part = 0; part < parts; ++part) EXPECT_EQ(runs[part].load(), 1) << part;
  }
}

// An error a part raises comes out of wait(), once the other parts ran;
// the pool goes on with the next job.
TEST(WorkerPool, APartsErrorComesOutOfWait) {
  platform::WorkerPool pool(2);
  std::atomic<int> ran{0};
  pool.start(10, [&ran](std::size_t part) {
    ran.fetch_add(1);
    if (part == 4) throw std::runtime_error("part 4");
  });
  try {
    pool.wait();
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "part 4");
  }
  EXPECT_EQ(ran.load(), 10);
  pool.start(3, [&ran](std::size_t) { ran.fetch_add(1); });
  pool.wait();
  EXPECT_EQ(ran.load(), 13);
}

// A pool that goes away with a job under way finishes it first.
TEST(WorkerPool, EndsOnlyAfterTheJobUnderWay) {
  std::atomic<int> done{0};
  {
    platform::WorkerPool pool(2);
    pool.start(64, [&done](std::size_t) {
      volatile double sink = 0;
      for (int i = 0; i < 100000; ++i) sink = sink + i;
      done.fetch_add(1);
    });
  }
  EXPECT_EQ(done.load(), 64);
}

// A thread starter that gives the first `allowed` threads and then fails
// as the system does at its process limit (or out of memory).
platform::WorkerPool::ThreadStarter limited_starter(unsigned allowed, bool out_of_memory, unsigned& asked) {
  return [allowed, out_of_memory, &asked](std::function<void()> body) {
    if (asked++ >= allowed) {
      if (out_of_memory) throw std::bad_alloc();
      throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    }
    return std::thread(std::move(body));
  };
}

// When the system gives fewer threads than asked for, the pool works with
// those it got, or with none on the caller's thread; every part still runs
// once, errors still come out of wait(), and the results are those of a
// whole pool.
TEST(WorkerPool, WorksWithTheThreadsTheSystemGives) {
  struct Case {
    unsigned allowed;
    bool out_of_memory;
  };
  const Case cases[] = {{0, false}, {1, false}, {3, false}, {0, true}, {2, true}};
  constexpr std::size_t parts = 500;
  auto run_job = [](platform::WorkerPool& pool, std::set<std::thread::id>* threads) {
    std::vector<std::uint64_t> squares(parts, 0);
    std::mutex mutex;
    pool.start(parts, [&](std::size_t part) {
      squares[part] += part * part;
      const std::lock_guard<std::mutex> lock(mutex);
      threads->insert(std::this_thread::get_id());
    });
    pool.wait();
    return squares;
  };
  std::set<std::thread::id> whole_threads;
  platform::WorkerPool whole(4);
  const std::vector<std::uint64_t> expected = run_job(whole, &whole_threads);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.allowed << (c.out_of_memory ? " out of memory" : " at the limit"));
    unsigned asked = 0;
    platform::WorkerPool pool(4, limited_starter(c.allowed, c.out_of_memory, asked));
    EXPECT_EQ(pool.threads(), c.allowed);
    EXPECT_EQ(asked, c.allowed + 1) << "it stops asking at the first failure";
    std::set<std::thread::id> threads;
    EXPECT_EQ(run_job(pool, &threads), expected);
    EXPECT_LE(threads.size(), std::max(c.allowed, 1u));
    // The caller runs the parts only when the pool has no thread.
    EXPECT_EQ(threads.count(std::this_thread::get_id()), c.allowed == 0 ? 1u : 0u);

    pool.start(3, [](std::size_t part) {
      if (part == 1) throw std::runtime_error("part 1");
    });
    EXPECT_THROW(pool.wait(), std::runtime_error);
  }
}

}  // namespace
