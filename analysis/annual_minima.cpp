#include "analysis/annual_minima.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/errors.h"

namespace cp::analysis::low_flows {

std::size_t MinimaYears::minima_at_edge() const {
  return static_cast<std::size_t>(
      std::count_if(minima.begin(), minima.end(), [](const AnnualMinimum& minimum) { return minimum.at_edge; }));
}

MinimaYears minima_years(const input::dated::DailySeries& series, const day_selection::DayChoices& choices, int duration) {
  if (duration < 1 || duration > longest_duration)
    throw platform::Error("A duração deve estar entre 1 e 366 dias (D=" + std::to_string(duration) + ")");
  const std::vector<day_selection::HydrologicalYear> counted = day_selection::low_flow_years(series, choices);
  const std::chrono::sys_days covered_first = series.first_day;
  const std::chrono::sys_days covered_last = series.last_day();
  // The flow of a day the year counts, or none.
  const auto flow_of = [&](std::chrono::sys_days day) -> std::optional<double> {
    if (day < covered_first || day > covered_last) return std::nullopt;
    const unsigned month = static_cast<unsigned>(std::chrono::year_month_day(day).month());
    if (!choices.months[month - 1]) return std::nullopt;
    return series.flows[static_cast<std::size_t>((day - covered_first).count())];
  };
  const std::chrono::days window(duration - 1);
  MinimaYears years;
  std::array<double, 12> month_sums{};  // of the years with a minimum
  std::array<long, 12> month_days{};
  for (const day_selection::HydrologicalYear& year : counted) {
    if (!year.used) {
      years.left_out.push_back({year.start_year, LeftOutReason::missing_days, year.missing_percent()});
      continue;
    }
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
    if (!smallest) {
      years.left_out.push_back({year.start_year, LeftOutReason::no_window, year.missing_percent()});
      continue;
    }
    const std::chrono::days edge(duration);
    smallest->at_edge = smallest->last_day - year.first <= edge || year.last - (smallest->last_day - window) <= edge;
    years.minima.push_back(*smallest);
    for (std::chrono::sys_days day = year.first; day <= year.last; day += std::chrono::days(1))
      if (const std::optional<double> flow = flow_of(day)) {
        const auto month = static_cast<std::size_t>(static_cast<unsigned>(std::chrono::year_month_day(day).month()));
        month_sums[month - 1] += *flow;
        ++month_days[month - 1];
      }
  }
  if (years.minima.size() >= fewest_years_for_suggestion) {
    std::optional<std::size_t> driest;
    for (std::size_t month = 0; month < 12; ++month)
      if (month_days[month] > 0 &&
          (!driest || month_sums[month] / static_cast<double>(month_days[month]) <
                          month_sums[*driest] / static_cast<double>(month_days[*driest])))
        driest = month;
    if (driest) years.suggested_year_start = static_cast<unsigned>((*driest + 1) % 12 + 1);
  }
  return years;
}

std::vector<AnnualMinimum> annual_minima(const input::dated::DailySeries& series, const day_selection::DayChoices& choices,
                                         int duration) {
  return minima_years(series, choices, duration).minima;
}

}  // namespace cp::analysis::low_flows
