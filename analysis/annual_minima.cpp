#include "analysis/annual_minima.h"

#include <string>

#include "platform/errors.h"

namespace cp::analysis::low_flows {

std::vector<AnnualMinimum> annual_minima(const input::dated::DailySeries& series,
                                         const day_selection::DayChoices& choices, int duration) {
  if (duration < 1 || duration > longest_duration)
    throw platform::Error("A duração deve estar entre 1 e 366 dias (D=" + std::to_string(duration) + ")");
  const day_selection::CountedDays counted = day_selection::count_days(series, choices);
  const std::chrono::sys_days covered_first = series.first_day;
  const std::chrono::sys_days covered_last = series.last_day();
  // The flow of a day the year counts, or none.
  const auto flow_of = [&](std::chrono::sys_days day) -> std::optional<double> {
    if (day < covered_first || day > covered_last) return std::nullopt;
    const unsigned month = static_cast<unsigned>(std::chrono::year_month_day(day).month());
    if (!choices.months[month - 1]) return std::nullopt;
    return series.flows[static_cast<std::size_t>((day - covered_first).count())];
  };
  std::vector<AnnualMinimum> minima;
  for (const day_selection::HydrologicalYear& year : counted.years) {
    if (!year.used) continue;
    std::optional<AnnualMinimum> smallest;
    int run = 0;  // the present counted days that end on `day`, in a row
    for (std::chrono::sys_days day = year.first; day <= year.last; day += std::chrono::days(1)) {
      run = flow_of(day) ? run + 1 : 0;
      if (run < duration) continue;
      double sum = 0;
      for (int back = 0; back < duration; ++back) sum += *flow_of(day - std::chrono::days(back));
      const double mean = sum / duration;
      if (!smallest || mean < smallest->flow) smallest = AnnualMinimum{year.start_year, mean, day};
    }
    if (smallest) minima.push_back(*smallest);
  }
  return minima;
}

}  // namespace cp::analysis::low_flows
