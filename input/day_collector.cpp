#include "input/day_collector.h"

#include <algorithm>
#include <string>

#include "input/dated_error.h"
#include "input/day_text.h"

namespace dated {

void DayCollector::add(std::chrono::sys_days day, std::optional<double> flow, std::size_t line) {
  days_.push_back({day, flow, line});
}

void DayCollector::finish(DailySeries& series) {
  if (days_.empty()) fail_in_file(file_name_, "nenhum dia de dados");
  std::stable_sort(days_.begin(), days_.end(), [](const Day& a, const Day& b) { return a.day < b.day; });
  for (std::size_t i = 1; i < days_.size(); ++i)
    if (days_[i].day == days_[i - 1].day)
      fail_at_line(file_name_, days_[i].line,
                   "o dia " + iso_date_text(days_[i].day) + " já foi dado na linha " + std::to_string(days_[i - 1].line));
  series.first_day = days_.front().day;
  series.flows.assign(static_cast<std::size_t>((days_.back().day - days_.front().day).count()) + 1, std::nullopt);
  for (const Day& d : days_) series.flows[static_cast<std::size_t>((d.day - series.first_day).count())] = d.flow;
  days_.clear();
}

}  // namespace dated
