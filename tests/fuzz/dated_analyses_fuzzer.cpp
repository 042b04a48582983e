// What is counted of a daily series (period, months, hydrological year,
// --max-falhas), its annual D-day minima, Q(D,T) by every method and the
// low-flow indices (MAM(D), the base flow and its index, the trends), over
// series and choices drawn from the fuzzer's bytes. Aborts on a count that
// does not add up, a minimum outside the flows counted, a NaN low flow, a
// base flow above its day's flow or on a missing day, or a NaN index or
// p-value outside [0, 1].
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "analysis/annual_minima.h"
#include "analysis/base_flow.h"
#include "analysis/low_flow_indices.h"
#include "analysis/dated_figures.h"
#include "analysis/day_selection.h"
#include "output/curve_summary_text.h"
#include "platform/errors.h"

using namespace cp;

namespace {

using namespace std::chrono;

// The flows a byte stands for: missing, zero, negative, small, large, huge.
std::optional<double> flow_of(std::uint8_t byte, double scale) {
  // Byte 255 is a missing day; the rest are shifted by 8, so at scale 1 byte 0 gives -8, byte 8
  // gives 0 and byte 254 gives 246.
  if (byte == 0xFF) return std::nullopt;
  return (static_cast<double>(byte) - 8) * scale;
}

// Draws year, offset, length, scale and pattern in that order; a changed order would give saved
// inputs another meaning. When the bytes run out the ranges give their minimum, so an empty input
// yields one day, 1 January 1600, with flow 1.
input::dated::DailySeries series_of(FuzzedDataProvider& data) {
  input::dated::DailySeries series;
  const int year = data.ConsumeIntegralInRange(1600, 2400);
  series.first_day = sys_days(std::chrono::year(year) / January / 1) + days(data.ConsumeIntegralInRange(0, 400));
  const std::size_t length = data.ConsumeIntegralInRange<std::size_t>(1, 40 * 366);
  const double scales[] = {1, 0.001, 1e-300, 1e30, 1e300, 0.5};
  const double scale = scales[data.ConsumeIntegralInRange<std::size_t>(0, std::size(scales) - 1)];
  // The pattern repeats along the series, so a few bytes can fill up to 14640 days. ConsumeBytes
  // may return fewer bytes than asked, even none, and the empty test below keeps the modulo from
  // dividing by zero.
  const std::vector<std::uint8_t> pattern = data.ConsumeBytes<std::uint8_t>(data.ConsumeIntegralInRange(1, 4096));
  series.flows.reserve(length);
  for (std::size_t day = 0; day < length; ++day)
    series.flows.push_back(pattern.empty() ? std::optional<double>(1) : flow_of(pattern[day % pattern.size()], scale));
  return series;
}

analysis::day_selection::DayChoices choices_of(FuzzedDataProvider& data, const input::dated::DailySeries& series) {
  analysis::day_selection::DayChoices choices;
  // Up to 800 days either side, so a chosen period can miss the series altogether or end before it
  // starts.
  const auto around = [&](sys_days day) { return day + days(data.ConsumeIntegralInRange(-800, 800)); };
  if (data.ConsumeBool()) choices.first = around(series.first_day);
  if (data.ConsumeBool()) choices.last = around(series.last_day());
  const auto months = data.ConsumeIntegral<std::uint16_t>();
  // Bit 15 says whether months are chosen at all and bits 0 to 11 set them: 0x8005 keeps indexes 0
  // and 2, 0x8000 none. Without bit 15 the default months stay.
  if ((months & 0x8000) != 0)
    for (std::size_t month = 0; month < 12; ++month) choices.months[month] = (months >> month & 1) != 0;
  choices.hydrological_year_start = data.ConsumeIntegralInRange(1u, 12u);
  choices.max_missing_percent = data.ConsumeFloatingPointInRange(0.0, 100.0);
  return choices;
}

void check_counted(const input::dated::DailySeries& series, const analysis::day_selection::DayChoices& choices) {
  const analysis::day_selection::CountedDays counted = analysis::day_selection::count_days(series, choices);
  std::int64_t present = 0, missing = 0;
  for (const analysis::day_selection::HydrologicalYear& year : counted.years) {
    if (year.present + year.missing != year.days || year.first > year.last) std::abort();
    // Only used years enter the totals; the comma keeps both sums under the one if.
    if (year.used) present += year.present, missing += year.missing;
  }
  // The flows must hold one entry per present day, and a count that returns with no flow at all
  // also aborts.
  if (present != counted.present || missing != counted.missing ||
      counted.flows.size() != static_cast<std::size_t>(counted.present) || counted.flows.empty())
    std::abort();
}

void check_minima(const input::dated::DailySeries& series, const analysis::day_selection::DayChoices& choices,
                  int duration) {
  const std::vector<analysis::low_flows::AnnualMinimum> minima =
      analysis::low_flows::annual_minima(series, choices, duration);
  // With no flow present these stay infinite, the slack is infinite too and both bounds become
  // NaN, so a minimum from such a series aborts.
  double lowest = INFINITY, highest = -INFINITY;
  for (const std::optional<double>& flow : series.flows)
    if (flow) lowest = std::min(lowest, *flow), highest = std::max(highest, *flow);
  for (std::size_t i = 0; i < minima.size(); ++i) {
    // A mean of D flows lies among them, give or take its rounding.
    const double slack = 1e-9 * std::max(std::abs(lowest), std::abs(highest));
    // Written as a negation so that a NaN minimum aborts too.
    if (!(minima[i].flow >= lowest - slack && minima[i].flow <= highest + slack)) std::abort();
    // Start years must strictly rise, which also rules out two minima for one year.
    if (i > 0 && minima[i].start_year <= minima[i - 1].start_year) std::abort();
  }
}

void check_base_flow(const input::dated::DailySeries& series) {
  const analysis::base_flow::BaseFlow base = analysis::base_flow::base_flow(series);
  if (base.flows.size() != series.flows.size()) std::abort();
  for (std::size_t day = 0; day < series.flows.size(); ++day)
    if (base.flows[day] && (!series.flows[day] || !(*base.flows[day] <= *series.flows[day]))) std::abort();
  // NaN fails this test as well as an index above 1; an index below 0 passes.
  if (base.index && !(*base.index <= 1)) std::abort();
}

void check_indices(const input::dated::DailySeries& series, const analysis::day_selection::DayChoices& choices,
                   int duration) {
  const analysis::low_flows::LowFlowIndices indices = analysis::low_flows::low_flow_indices(series, choices, duration);
  if (indices.mean_annual_minimum && std::isnan(*indices.mean_annual_minimum)) std::abort();
  for (const std::optional<analysis::trend::Trend>& trend : {indices.minima_trend, indices.means_trend})
    if (trend && (!(trend->p_value >= 0 && trend->p_value <= 1) || std::isnan(trend->sen_slope))) std::abort();
}

}  // namespace

// Draws the series, the choices, the duration and the period once, then puts them through the
// analyses. Those that may refuse their input have a try each, so a refusal by one does not keep
// the others from running.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  const input::dated::DailySeries series = series_of(data);
  const analysis::day_selection::DayChoices choices = choices_of(data, series);
  const int duration = data.ConsumeIntegralInRange(0, 400);
  const double periods[] = {10, 2, 1.01, 100, 1000, 1, 0.5};
  const double period = periods[data.ConsumeIntegralInRange<std::size_t>(0, std::size(periods) - 1)];
  try {
    check_counted(series, choices);
  } catch (const platform::Error&) {
  }
  try {
    check_minima(series, choices, duration);
  } catch (const platform::Error&) {
  }
  // Outside any try: an exception from base_flow leaves the function and counts as a crash, unlike
  // the refusals caught around it.
  check_base_flow(series);
  try {
    check_indices(series, choices, duration);
  } catch (const platform::Error&) {
  }
  try {
    const analysis::dated_figures::LowFlowFigures figures =
        analysis::dated_figures::low_flow_figures(series, choices, duration, period);
    for (const analysis::low_flows::LowFlow& flow : figures.flows)
      if (flow.flow && std::isnan(*flow.flow)) std::abort();
    (void)output::curve_summary_text::low_flows_note(figures);
  } catch (const platform::Error&) {
  }
  return 0;
}
