#include "cli/low_flow_outputs.h"

#include "analysis/annual_curves.h"
#include "analysis/annual_minima.h"
#include "analysis/monthly_curves.h"
#include "cli/batch_options.h"
#include "output/curve_family_csv.h"
#include "output/low_flow_csv.h"
#include "platform/files/partial_file.h"

dated_figures::LowFlowFigures low_flow_figures(const dated::DailySeries* series,
                                               const day_selection::DayChoices& choices,
                                               const LowFlowOptions& options) {
  if (series == nullptr) return {options.duration, options.return_period, {}, no_dates_reason + std::string(".")};
  return dated_figures::low_flow_figures(*series, choices, options.duration, options.return_period);
}

std::vector<std::string> no_dates_messages(const LowFlowOptions& options) {
  std::vector<std::string> messages;
  const auto add = [&](const std::optional<std::string>& asked, const char* option) {
    if (asked) messages.push_back(option + std::string(" ") + no_dates_reason + ".");
  };
  add(options.low_flows, "--vazoes-minimas");
  add(options.annual_minima, "--minimas-anuais");
  add(options.monthly_curves, "--curvas-mensais");
  add(options.annual_curves, "--curvas-anuais");
  return messages;
}

std::optional<plot::CurveBand> write_dated_files(platform::FileSystem& files, const std::string& input,
                                                 const dated::DailySeries& series,
                                                 const day_selection::DayChoices& choices,
                                                 const LowFlowOptions& options, std::span<const double> percents,
                                                 CsvForm form) {
  const auto write = [&](const std::string& option, const char* extension, const std::string& text) {
    platform::write_whole_file(files, output_path(files, option, input, extension), text);
  };
  if (options.low_flows) {
    write(*options.low_flows, low_flows_extension,
          low_flows::low_flows_csv(low_flow_figures(&series, choices, options), form));
  }
  if (options.annual_minima)
    write(*options.annual_minima, annual_minima_extension,
          low_flows::annual_minima_csv(low_flows::annual_minima(series, choices, options.duration), form));
  if (options.monthly_curves)
    write(*options.monthly_curves, monthly_curves_extension,
          curve_families::monthly_curves_csv(
              curve_families::monthly_curves(series, choices, percents, options.quantile_method()), form));
  if (!options.annual_curves) return std::nullopt;
  const curve_families::AnnualCurves curves =
      curve_families::annual_curves(series, choices, options.quantile_method());
  write(*options.annual_curves, annual_curves_extension, curve_families::annual_curves_csv(curves, form));
  if (curves.years.empty()) return std::nullopt;
  return plot::CurveBand{{curve_families::annual_percents.begin(), curve_families::annual_percents.end()},
                         curves.band.lower,
                         curves.band.median,
                         curves.band.upper};
}
