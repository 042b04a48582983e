/*
 * Turns a dated series and the days chosen from it into CSV texts, either handed back as four
 * tables or written to the paths asked for. Small helpers pair each statistic in the analysis code
 * with its CSV writer, and both entry points go through them, so a table and its file hold the
 * same text for the same settings. The base flow has no table and is made only on the way to its
 * file. Nothing is kept between calls.
 */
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

namespace {

using Series = input::dated::DailySeries;
using Choices = analysis::day_selection::DayChoices;

std::span<const int> durations_of(const DatedFiles& settings) {
  // Static storage matters here: the returned span points at this constant, and an ordinary local
  // would be gone once the function returns. The same holds for the default return period below.
  static constexpr int default_duration = analysis::dated_figures::default_duration;
  return settings.durations.empty() ? std::span(&default_duration, 1) : settings.durations;
}

std::span<const double> return_periods_of(const DatedFiles& settings) {
  static constexpr double default_return_period = analysis::dated_figures::default_return_period;
  return settings.return_periods.empty() ? std::span(&default_return_period, 1) : settings.return_periods;
}

// Every pair of D and T, by D then T.
std::string low_flows_text(const DatedFiles& settings, const Series& series, const Choices& choices) {
  std::vector<analysis::dated_figures::LowFlowFigures> pairs;
  // Durations 7 and 30 with return periods 10 and 25 give the pairs (7, 10), (7, 25), (30, 10),
  // (30, 25), and the file's lines follow that order.
  for (const int duration : durations_of(settings))
    for (const double return_period : return_periods_of(settings))
      pairs.push_back(
          analysis::dated_figures::low_flow_figures(series, choices, duration, return_period, settings.low_flow_settings));
  return low_flows::low_flows_csv(pairs, settings.form);
}

std::string annual_minima_text(const DatedFiles& settings, const Series& series, const Choices& choices) {
  std::vector<analysis::low_flows::MinimaYears> years;
  for (const int duration : durations_of(settings))
    years.push_back(analysis::low_flows::minima_years(series, choices, duration));
  // Passes the same resolved durations the loop ran over, because the CSV writer matches years[i]
  // to durations[i] by position.
  return low_flows::annual_minima_csv(years, durations_of(settings), settings.form);
}

std::string monthly_curves_text(const DatedFiles& settings, const Series& series, const Choices& choices) {
  return curve_families::monthly_curves_csv(
      analysis::curve_families::monthly_curves(series, choices, settings.percents, settings.method), settings.form);
}

}  // namespace

// The braces evaluate from left to right and fill the members in the order they are declared, so
// when several statistics would fail, the error raised is that of the earliest table.
DatedTables dated_tables(const DatedFiles& settings, const Series& series, const Choices& choices) {
  return {low_flows_text(settings, series, choices), annual_minima_text(settings, series, choices),
          monthly_curves_text(settings, series, choices),
          curve_families::annual_curves_csv(analysis::curve_families::annual_curves(series, choices, settings.method),
                                            settings.form)};
}

std::optional<analysis::curve_families::AnnualCurves> write_dated_files(platform::FileSystem& files,
                                                                        const DatedFiles& asked, const Series& series,
                                                                        const Choices& choices) {
  // The text is complete before write_whole_file is called, so a statistic that raises stops the
  // run before its own path is touched.
  if (asked.low_flows) platform::write_whole_file(files, *asked.low_flows, low_flows_text(asked, series, choices));
  if (asked.annual_minima)
    platform::write_whole_file(files, *asked.annual_minima, annual_minima_text(asked, series, choices));
  if (asked.monthly_curves)
    platform::write_whole_file(files, *asked.monthly_curves, monthly_curves_text(asked, series, choices));
  if (asked.base_flow)
    platform::write_whole_file(files, *asked.base_flow,
                               base_flow_csv::base_flow_csv(series, analysis::base_flow::base_flow(series), asked.form));
  if (!asked.annual_curves) return std::nullopt;
  // Kept in a variable so that the file and the returned value come from one computation. The
  // curves go last because the early return above ends the function when they are not asked for.
  analysis::curve_families::AnnualCurves curves =
      analysis::curve_families::annual_curves(series, choices, asked.method);
  platform::write_whole_file(files, *asked.annual_curves, curve_families::annual_curves_csv(curves, asked.form));
  return curves;
}

}  // namespace cp::output::dated_files
