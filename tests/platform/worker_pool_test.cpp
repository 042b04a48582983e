#include "platform/worker_pool.h"

#include <atomic>
#include <cstddef>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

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

}  // namespace
