// What is counted of a daily series: the days of a period (both ends
// included) and of chosen calendar months, grouped into hydrological years,
// a year dropped when its share of missing days exceeds a limit. The
// definitions are written up in docs/day_selection.md.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "input/daily_series.h"

namespace cp::analysis::day_selection {

struct DayChoices {
  // The first and last day chosen; empty: the period is open at that end
  // (the period counted then begins or ends with the days covered).
  std::optional<std::chrono::sys_days> first;
  std::optional<std::chrono::sys_days> last;
  std::array<bool, 12> months = {true, true, true, true, true, true,
                                 true, true, true, true, true, true};  // the months counted; [0] is January
  unsigned hydrological_year_start = 1;  // the month a hydrological year begins, 1..12
  // The limit on missing days (--max-falhas): drop a year whose share
  // missing exceeds it. Empty when not given: the curve then keeps every
  // year (curve_default_max_missing) and the low-flow statistics drop a
  // year above low_flow_default_max_missing (low_flow_choices).
  std::optional<double> max_missing_percent;
};

inline constexpr double curve_default_max_missing = 100;
inline constexpr double low_flow_default_max_missing = 5;

// The choices the low-flow statistics (annual minima, Q(D,T), annual
// curves) count by: `choices` with the limit on missing days given, else
// low_flow_default_max_missing.
inline DayChoices low_flow_choices(const DayChoices& choices) {
  DayChoices low = choices;
  low.max_missing_percent = choices.max_missing_percent.value_or(low_flow_default_max_missing);
  return low;
}

// One hydrological year: its days are those of the year inside the chosen
// period and months; a day the file does not cover counts as missing.
struct HydrologicalYear {
  int start_year = 0;  // the calendar year in which it begins
  std::chrono::sys_days first{};  // its first and last day counted
  std::chrono::sys_days last{};
  std::int64_t days = 0;
  std::int64_t present = 0;
  std::int64_t missing = 0;
  bool used = true;  // false: dropped by max_missing_percent

  double missing_percent() const { return days == 0 ? 0.0 : 100.0 * static_cast<double>(missing) / static_cast<double>(days); }
};

struct CountedDays {
  std::vector<double> flows;  // the present flows of the used years, in date order
  std::chrono::sys_days first{};  // the period counted: the chosen period within the days covered
  std::chrono::sys_days last{};
  std::int64_t present = 0;  // days of the used years with a flow
  std::int64_t missing = 0;  // days of the used years without one
  // Every year the period counted touches that has a day in the chosen
  // months, in order (dropped ones included).
  std::vector<HydrologicalYear> years;

  std::int64_t years_dropped() const;
};

// Requires: `series` has at least one day; choices.hydrological_year_start
// in 1..12. Raises platform::Error "o período escolhido começa depois do
// fim do arquivo (<d>)" when the first day chosen is after the last day
// covered, "O período escolhido (<a> a <b>) não tem dados: o arquivo cobre
// de <c> a <d>" when the chosen period otherwise misses the days covered
// (it ends before them), and "Nenhuma vazão contada no período, nos meses
// e nos anos escolhidos" when no flow is left.
CountedDays count_days(const input::dated::DailySeries& series, const DayChoices& choices);

// The hydrological `years` of a count_days of the same series and period,
// each marked `used` again by the limit of low_flow_choices(choices): the
// years of the low-flow statistics, for a caller that has counted the days
// already (count_days keeps every year, marked by its own limit).
inline std::vector<HydrologicalYear> low_flow_years(std::span<const HydrologicalYear> years,
                                                    const DayChoices& choices) {
  std::vector<HydrologicalYear> marked(years.begin(), years.end());
  const double limit = choices.max_missing_percent.value_or(low_flow_default_max_missing);
  for (HydrologicalYear& year : marked) year.used = !(year.missing_percent() > limit);
  return marked;
}

// The years count_days gives with every year kept, each marked `used` by
// the limit of low_flow_choices(choices): the years of the low-flow
// statistics, where a limit that leaves no year is no error. Raises
// count_days's errors for the period and for a series without a flow.
inline std::vector<HydrologicalYear> low_flow_years(const input::dated::DailySeries& series, const DayChoices& choices) {
  DayChoices every = choices;
  every.max_missing_percent = curve_default_max_missing;
  return low_flow_years(count_days(series, every).years, choices);
}
// The calendar month (1..12) of a day, worked out again only when the day
// is outside the month of the one asked for before: a walk over days in
// order converts a date once a month rather than once a day.
class MonthOfDay {
 public:
  unsigned operator()(std::chrono::sys_days day) {
    if (day < month_start_ || day >= next_month_start_) {
      const std::chrono::year_month_day date{day};
      month_ = static_cast<unsigned>(date.month());
      month_start_ = std::chrono::sys_days(date.year() / date.month() / 1);
      next_month_start_ = std::chrono::sys_days(date.year() / date.month() / std::chrono::last) + std::chrono::days(1);
    }
    return month_;
  }

 private:
  unsigned month_ = 0;
  std::chrono::sys_days month_start_{};
  std::chrono::sys_days next_month_start_{};  // the empty month [epoch, epoch) until a day is asked for
};

}  // namespace cp::analysis::day_selection
