/*
 * Keys the days in an ordered map, so a repeat shows at insertion and the first and last entries
 * bound the series that finish lays out.
 */
#include "input/day_collector.h"

#include <string>

#include "input/dated_error.h"
#include "input/day_text.h"

namespace dated {

void DayCollector::add(std::chrono::sys_days day, std::optional<double> flow, std::size_t line) {
  // try_emplace keeps the earlier entry, whose line number the message needs.
  const auto [given, added] = days_.try_emplace(day, Given{flow, line});
  if (!added)
    fail_at_line(file_name_, line,
                 "o dia " + iso_date_text(day) + " já foi dado na linha " + std::to_string(given->second.line));
}

void DayCollector::finish(DailySeries& series) {
  if (days_.empty()) fail_in_file(file_name_, "nenhum dia de dados");
  series.first_day = days_.begin()->first;
  // Both ends count: days 1 and 4 differ by 3 and give 4 entries, and days 2 and 3 stay missing if
  // no line gave them.
  series.flows.assign(static_cast<std::size_t>((days_.rbegin()->first - series.first_day).count()) + 1, std::nullopt);
  for (const auto& [day, given] : days_)
    series.flows[static_cast<std::size_t>((day - series.first_day).count())] = given.flow;
  days_.clear();
}

}  // namespace dated
