/*
 * Joins one input's dated series to the analysis and output code, as the batch options ask. One
 * function gathers Q(D,T) for the summaries, another words the refusals for an input without
 * dates, and the last resolves the options' paths, has the CSV files written and hands back the
 * annual band for the picture. They share no state: each works only from the arguments it is
 * given.
 */
#include "cli/low_flow_outputs.h"

#include "analysis/annual_curves.h"
#include "cli/batch_options.h"
#include "output/dated_files.h"

namespace cp::cli {

std::vector<analysis::dated_figures::LowFlowFigures> low_flow_figures(
    const input::dated::DailySeries* series, const analysis::day_selection::DayChoices& choices,
    std::span<const analysis::day_selection::HydrologicalYear> years, const LowFlowOptions& options, bool assess) {
  // D is the outer loop: durations 7 and 30 with return periods 10 and 50 give (7,10), (7,50),
  // (30,10), (30,50). A null series still gives one entry per pair, carrying the refusal, so the
  // size is the same with or without dates.
  std::vector<analysis::dated_figures::LowFlowFigures> pairs;
  for (const int duration : options.durations)
    for (const double return_period : options.return_periods)
      pairs.push_back(series == nullptr ? analysis::dated_figures::LowFlowFigures{duration, return_period, {},
                                                                                   no_dates_reason + std::string(".")}
                                        : analysis::dated_figures::low_flow_figures(*series, choices, years, duration,
                                                                                    return_period,
                                                                                    options.low_flow_settings(assess)));
  return pairs;
}

std::vector<std::string> no_dates_messages(const LowFlowOptions& options) {
  std::vector<std::string> messages;
  // Lines follow the order of the calls below, not the order typed. Q(D,T) of the summaries has no
  // line here, since low_flow_figures puts the reason in its entries.
  const auto add = [&](const std::optional<std::string>& asked, const char* option) {
    if (asked) messages.push_back(option + std::string(" ") + no_dates_reason + ".");
  };
  add(options.low_flows, "--vazoes-minimas");
  add(options.annual_minima, "--minimas-anuais");
  add(options.monthly_curves, "--curvas-mensais");
  add(options.annual_curves, "--curvas-anuais");
  add(options.base_flow, "--vazao-de-base");
  add(options.minima_image, "--grafico-minimas");
  return messages;
}

std::optional<plot::CurveBand> write_dated_files(platform::FileSystem& files, const std::string& input,
                                                 const input::dated::DailySeries& series,
                                                 const analysis::day_selection::DayChoices& choices,
                                                 const LowFlowOptions& options, std::span<const double> percents,
                                                 output::CsvForm form) {
  const auto path = [&](const std::optional<std::string>& option, const char* extension) {
    return option ? std::optional<std::string>(output_path(files, *option, input, extension)) : std::nullopt;
  };
  // The braced list is filled by position, and its paths share one type, so two of them swapped
  // would still compile and send a statistic to the other's file.
  const std::optional<analysis::curve_families::AnnualCurves> curves = output::dated_files::write_dated_files(
      files,
      {path(options.low_flows, low_flows_extension), path(options.annual_minima, annual_minima_extension),
       path(options.monthly_curves, monthly_curves_extension), path(options.annual_curves, annual_curves_extension),
       options.durations, options.return_periods, options.quantile_method(), percents, form, options.low_flow_settings(true),
       path(options.base_flow, base_flow_extension)},
      series, choices);
  // Without a counted year there is no band to draw, even though the files were asked for.
  if (!curves || curves->years.empty()) return std::nullopt;
  return plot::CurveBand{
      {analysis::curve_families::annual_percents.begin(), analysis::curve_families::annual_percents.end()},
      curves->band.lower,
      curves->band.median,
      curves->band.upper};
}

}  // namespace cp::cli
