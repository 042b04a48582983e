// Gathers the days of a file that gives one line per day, in any order and
// with days absent, into a daily series: each day at most once, the days
// between the first and the last that no line gives are missing.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "input/daily_series.h"

namespace dated {

class DayCollector {
 public:
  // `file_name` names the file in messages.
  explicit DayCollector(std::string_view file_name) : file_name_(file_name) {}

  // The flow of `day` (empty: missing), given on line `line`.
  void add(std::chrono::sys_days day, std::optional<double> flow, std::size_t line);

  // Moves the days gathered into `series` (its first_day and flows).
  // Raises DatedFileError "<file>: nenhum dia de dados" when none was given,
  // and, naming both lines, when a day was given twice.
  void finish(DailySeries& series);

 private:
  struct Day {
    std::chrono::sys_days day;
    std::optional<double> flow;
    std::size_t line;
  };
  std::string_view file_name_;
  std::vector<Day> days_;
};

}  // namespace dated
