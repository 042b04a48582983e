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
  if (asked.low_flows)
    platform::write_whole_file(files, *asked.low_flows,
                               low_flows::low_flows_csv(analysis::dated_figures::low_flow_figures(
                                                            series, choices, asked.duration, asked.return_period, asked.position),
                                                        asked.form));
  if (asked.annual_minima)
    platform::write_whole_file(
        files, *asked.annual_minima,
        low_flows::annual_minima_csv(analysis::low_flows::minima_years(series, choices, asked.duration), asked.form));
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
