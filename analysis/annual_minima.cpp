/*
 * Finds each hydrological year's smallest D-day mean flow and records why a year has none. For
 * each year the flows are first laid out day by day, with gaps for days that are missing or not
 * counted, and then every unbroken run of D days is averaged. Years that yield a minimum also feed
 * monthly sums, from which the driest month and so the suggested start of the year are taken at
 * the end.
 */
#include "analysis/annual_minima.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "platform/errors.h"

namespace cp::analysis::low_flows {

namespace {

void require_duration(int duration) {
  if (duration < 1 || duration > longest_duration)
    throw platform::Error("A duração deve estar entre 1 e 366 dias (D=" + std::to_string(duration) + ")");
}

}  // namespace

std::size_t MinimaYears::minima_at_edge() const {
  return static_cast<std::size_t>(
      std::count_if(minima.begin(), minima.end(), [](const AnnualMinimum& minimum) { return minimum.at_edge; }));
}

MinimaYears minima_years(const input::dated::DailySeries& series, const day_selection::DayChoices& choices, int duration) {
  // Checked before the days are counted, so a bad duration is reported ahead of any error from
  // low_flow_years().
  require_duration(duration);
  return minima_years(series, choices, day_selection::low_flow_years(series, choices), duration);
}

MinimaYears minima_years(const input::dated::DailySeries& series, const day_selection::DayChoices& choices,
                         std::span<const day_selection::HydrologicalYear> counted, int duration) {
  require_duration(duration);
  const std::chrono::sys_days covered_first = series.first_day;
  const std::chrono::sys_days covered_last = series.last_day();
  day_selection::MonthOfDay month_of;
  // The flow of a day the year counts, or none.
  const auto flow_of = [&](std::chrono::sys_days day) -> std::optional<double> {
    // A hydrological year can reach beyond the series at either end; this test has to come first
    // because the index below is only valid inside it.
    if (day < covered_first || day > covered_last) return std::nullopt;
    if (!choices.months[month_of(day) - 1]) return std::nullopt;
    return series.flows[static_cast<std::size_t>((day - covered_first).count())];
  };
  // The distance from a window's last day to its first: with D = 7, a window ending on day 10
  // begins on day 4.
  const std::chrono::days window(duration - 1);
  MinimaYears years;
  std::array<double, 12> month_sums{};  // of the years with a minimum
  std::array<long, 12> month_days{};
  std::vector<std::optional<double>> flows;  // the year's, from its first day: each day's looked up once
  for (const day_selection::HydrologicalYear& year : counted) {
    if (!year.used) {
      years.left_out.push_back({year.start_year, LeftOutReason::missing_days, year.missing_percent()});
      continue;
    }
    // Starting afresh for each year is what keeps a window from spanning two years.
    flows.clear();
    for (std::chrono::sys_days day = year.first; day <= year.last; day += std::chrono::days(1))
      flows.push_back(flow_of(day));
    std::optional<AnnualMinimum> smallest;
    int run = 0;  // the present counted days that end on day i, in a row
    for (std::size_t i = 0; i < flows.size(); ++i) {
      // With D = 3 and flows 5, 4, none, 3, 2, 1 the run goes 1, 2, 0, 1, 2, 3, so only the last
      // day closes a window, with mean 2.
      run = flows[i] ? run + 1 : 0;
      if (run < duration) continue;
      double sum = 0;
      // Each window is summed anew, so no rounding error carries over from one window to the next.
      for (std::size_t back = 0; back < static_cast<std::size_t>(duration); ++back) sum += *flows[i - back];
      const double mean = sum / duration;
      // The strict comparison keeps the earliest of several windows with equal means.
      if (!smallest || mean < smallest->flow)
        smallest = AnnualMinimum{year.start_year, mean, year.first + std::chrono::days(static_cast<long>(i))};
    }
    if (!smallest) {
      years.left_out.push_back({year.start_year, LeftOutReason::no_window, year.missing_percent()});
      continue;
    }
    const std::chrono::days edge(duration);
    // With D = 7, a window ending 7 days after year.first is at the edge and one ending 8 days
    // after is not; likewise one beginning 7 days before year.last is and one beginning 8 days
    // before is not.
    smallest->at_edge = smallest->last_day - year.first <= edge || year.last - (smallest->last_day - window) <= edge;
    years.minima.push_back(*smallest);
    // Reached only by years with a minimum; all their counted flows enter the sums, not just those
    // of the window.
    for (std::size_t i = 0; i < flows.size(); ++i)
      if (flows[i]) {
        const unsigned month = month_of(year.first + std::chrono::days(static_cast<long>(i)));
        month_sums[month - 1] += *flows[i];
        ++month_days[month - 1];
      }
  }
  if (years.minima.size() >= fewest_years_for_suggestion) {
    // Months without a counted day are skipped, which also avoids dividing by zero; on equal means
    // the earlier calendar month stays.
    std::optional<std::size_t> driest;
    for (std::size_t month = 0; month < 12; ++month)
      if (month_days[month] > 0 &&
          (!driest || month_sums[month] / static_cast<double>(month_days[month]) <
                          month_sums[*driest] / static_cast<double>(month_days[*driest])))
        driest = month;
    // `driest` is 0-based and the answer 1-based: September (8) gives 10, October, and December
    // (11) wraps to 1, January.
    if (driest) years.suggested_year_start = static_cast<unsigned>((*driest + 1) % 12 + 1);
  }
  return years;
}

std::vector<AnnualMinimum> annual_minima(const input::dated::DailySeries& series, const day_selection::DayChoices& choices,
                                         int duration) {
  return minima_years(series, choices, duration).minima;
}

}  // namespace cp::analysis::low_flows
