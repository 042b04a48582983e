/*
 * Gathers days in a date-ordered map, then lays them out as one gapless array indexed by days
 * since the first.
 */
#include "input/day_collector.h"

#include <string>

#include "input/dated_error.h"
#include "input/day_text.h"

namespace cp::input::dated {

void DayCollector::add(std::chrono::sys_days day, std::optional<double> flow, std::size_t line, DayFlags flags) {
  // On a repeated day try_emplace keeps the earlier entry, whose line the message needs.
  const auto [given, added] = days_.try_emplace(day, Given{flow, line, flags});
  if (!added)
    fail_at_line(file_name_, line,
                 "o dia " + iso_date_text(day) + " já foi dado na linha " + std::to_string(given->second.line));
  flagged_ = flagged_ || flags != 0;
}

void DayCollector::finish(DailySeries& series) {
  if (days_.empty()) fail_in_file(file_name_, "nenhum dia de dados");
  series.first_day = days_.begin()->first;
  // Both ends count: 1 and 3 January differ by 2 but take 3 entries.
  const auto count = static_cast<std::size_t>((days_.rbegin()->first - series.first_day).count()) + 1;
  series.flows.assign(count, std::nullopt);
  series.flags.clear();
  // The flags either stay empty or match the flows in length.
  if (flagged_) series.flags.assign(count, 0);
  for (const auto& [day, given] : days_) {
    const auto index = static_cast<std::size_t>((day - series.first_day).count());
    series.flows[index] = given.flow;
    if (flagged_) series.flags[index] = given.flags;
  }
  days_.clear();
  flagged_ = false;
}

}  // namespace cp::input::dated
