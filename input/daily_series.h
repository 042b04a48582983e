// A river's daily flows as the agencies' files give them: the station, and
// one entry per calendar day from the first to the last day the file
// covers, each a flow in m³/s or missing. Every dated reader makes one;
// what is counted of it is chosen afterwards (analysis/day_selection.h).
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace dated {

// m³/s in one ft³/s: a file in ft³/s is converted by this factor on reading.
inline constexpr double cubic_metres_per_cubic_foot = 0.028316846592;

struct DailySeries {
  std::string station_code;  // empty when the file names none
  std::string station_name;  // empty when the file names none
  std::string river;         // empty when the file names none
  std::string unit = "m³/s";  // the flows' unit, always m³/s once read
  std::chrono::sys_days first_day{};         // the first day the file covers
  std::vector<std::optional<double>> flows;  // one per day from first_day; empty: missing

  // The last day covered. Requires: !flows.empty().
  std::chrono::sys_days last_day() const {
    return first_day + std::chrono::days(static_cast<long>(flows.size()) - 1);
  }
};

}  // namespace dated
