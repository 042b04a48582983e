// Timing helpers of the benchmarks: the wall time of a step, the median of
// repeated runs and the process's peak resident memory.
#pragma once

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

// Seconds that `step()` takes.
template <typename Step>
double seconds_of(Step&& step) {
  const auto start = std::chrono::steady_clock::now();
  step();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The median of `times` (the mean of the middle two for an even count).
// Requires: !times.empty().
inline double median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  const std::size_t middle = times.size() / 2;
  return times.size() % 2 == 1 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
}

// The median time of `runs` runs of `step()` after one warm-up run.
template <typename Step>
double median_seconds(int runs, Step&& step) {
  step();
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) times.push_back(seconds_of(step));
  return median(times);
}

// The peak resident set of this process so far, in bytes.
inline long long peak_resident_bytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<long long>(usage.ru_maxrss) * 1024;
}

}  // namespace bench
