#include "output/dated_files.h"

#include "analysis/annual_minima.h"
#include "analysis/base_flow.h"
#include "analysis/dated_figures.h"
#include "analysis/monthly_curves.h"
#include "output/base_flow_csv.h"
#include "output/curve_family_csv.h"
#include "output/low_flow_csv.h"
#include "platform/files/partial_file.h"

namespace cp::output::dated_files {

std::optional<analysis::curve_families::AnnualCurves> write_dated_files(
    platform::FileSystem& files, const DatedFiles& asked, const input::dated::DailySeries& series,
    const analysis::day_selection::DayChoices& choices) {
  const int default_duration = analysis::dated_figures::default_duration;
  const double default_return_period = analysis::dated_figures::default_return_period;
  const std::span<const int> durations = asked.durations.empty() ? std::span(&default_duration, 1) : asked.durations;
  const std::span<const double> return_periods =
      asked.return_periods.empty() ? std::span(&default_return_period, 1) : asked.return_periods;
  if (asked.low_flows) {
    std::vector<analysis::dated_figures::LowFlowFigures> pairs;
    for (const int duration : durations)
      for (const double return_period : return_periods)
        pairs.push_back(
            analysis::dated_figures::low_flow_figures(series, choices, duration, return_period, asked.position));
    platform::write_whole_file(files, *asked.low_flows, low_flows::low_flows_csv(pairs, asked.form));
  }
  if (asked.annual_minima) {
    std::vector<analysis::low_flows::MinimaYears> years;
    for (const int duration : durations) years.push_back(analysis::low_flows::minima_years(series, choices, duration));
    platform::write_whole_file(files, *asked.annual_minima, low_flows::annual_minima_csv(years, durations, asked.form));
  }
  if (asked.monthly_curves)
    platform::write_whole_file(
        files, *asked.monthly_curves,
        curve_families::monthly_curves_csv(
            analysis::curve_families::monthly_curves(series, choices, asked.percents, asked.method), asked.form));
  if (asked.base_flow)
    platform::write_whole_file(files, *asked.base_flow,
                               base_flow_csv::base_flow_csv(series, analysis::base_flow::base_flow(series), asked.form));
  if (!asked.annual_curves) return std::nullopt;
  analysis::curve_families::AnnualCurves curves =
      analysis::curve_families::annual_curves(series, choices, asked.method);
  platform::write_whole_file(files, *asked.annual_curves, curve_families::annual_curves_csv(curves, asked.form));
  return curves;
}

}  // namespace cp::output::dated_files
