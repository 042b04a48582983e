#include "analysis/annual_minima.h"

#include <optional>
#include <string>

#include "platform/errors.h"

namespace low_flows {

namespace {

void require_duration(int duration) {
  if (duration < 1 || duration > longest_duration)
    throw platform::Error("A duração deve estar entre 1 e 366 dias (D=" + std::to_string(duration) + ")");
}

}  // namespace

std::vector<AnnualMinimum> annual_minima(const dated::DailySeries& series, const day_selection::DayChoices& choices,
                                         int duration) {
  require_duration(duration);
  return annual_minima(series, choices, day_selection::count_days(series, choices).years, duration);
}

std::vector<AnnualMinimum> annual_minima(const dated::DailySeries& series, const day_selection::DayChoices& choices,
                                         std::span<const day_selection::HydrologicalYear> years, int duration) {
  require_duration(duration);
  const std::chrono::sys_days covered_first = series.first_day;
  const std::chrono::sys_days covered_last = series.last_day();
  day_selection::MonthOfDay month_of;
  // The flow of a day the year counts, or none.
  const auto flow_of = [&](std::chrono::sys_days day) -> std::optional<double> {
    if (day < covered_first || day > covered_last) return std::nullopt;
    if (!choices.months[month_of(day) - 1]) return std::nullopt;
    return series.flows[static_cast<std::size_t>((day - covered_first).count())];
  };
  std::vector<AnnualMinimum> minima;
  std::vector<std::optional<double>> flows;  // the year's, from its first day: each day's looked up once
  for (const day_selection::HydrologicalYear& year : years) {
    if (!year.used) continue;
    flows.clear();
    for (std::chrono::sys_days day = year.first; day <= year.last; day += std::chrono::days(1))
      flows.push_back(flow_of(day));
    std::optional<AnnualMinimum> smallest;
    int run = 0;  // the present counted days that end on day i, in a row
    for (std::size_t i = 0; i < flows.size(); ++i) {
      run = flows[i] ? run + 1 : 0;
      if (run < duration) continue;
      double sum = 0;
      for (std::size_t back = 0; back < static_cast<std::size_t>(duration); ++back) sum += *flows[i - back];
      const double mean = sum / duration;
      if (!smallest || mean < smallest->flow)
        smallest = AnnualMinimum{year.start_year, mean, year.first + std::chrono::days(static_cast<long>(i))};
    }
    if (smallest) minima.push_back(*smallest);
  }
  return minima;
}

}  // namespace low_flows
