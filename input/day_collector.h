// Gathers the days of a file that gives one line per day, in any order and
// with days absent, into a daily series: each day at most once, the days
// between the first and the last that no line gives are missing.
#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <optional>
#include <string_view>

#include "input/daily_series.h"

namespace cp::input::dated {

class DayCollector {
 public:
  // `file_name` names the file in messages. Requires: it outlives the
  // collector.
  explicit DayCollector(std::string_view file_name) : file_name_(file_name) {}

  // The flow of `day` (empty: missing) with its status `flags`, given on
  // line `line`. Raises
  // DatedFileError "<file>, linha <line>: o dia AAAA-MM-DD já foi dado na
  // linha <earlier>" when the day was given before, so a file's first fault
  // in line order is the one reported.
  void add(std::chrono::sys_days day, std::optional<double> flow, std::size_t line, DayFlags flags = 0);

  // Moves the days gathered into `series` (its first_day and flows, and its
  // flags when a day had some; its levels stay empty).
  // Raises DatedFileError "<file>: nenhum dia de dados" when none was given.
  void finish(DailySeries& series);

 private:
  struct Given {
    std::optional<double> flow;
    std::size_t line;
    DayFlags flags;
  };
  std::string_view file_name_;
  std::map<std::chrono::sys_days, Given> days_;  // in date order
  bool flagged_ = false;                          // a day was given flags
};

}  // namespace cp::input::dated
