// One input's statistics over its dates, for the batch front end: Q(D,T)
// for the summaries, the files of --vazoes-minimas, --minimas-anuais,
// --curvas-mensais and --curvas-anuais, and the annual band for --grafico,
// all from the series and the choices an import kept. An input without
// dates (a .DSC or .DES) has none of them, and says so in one line each.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "analysis/dated_figures.h"
#include "analysis/day_selection.h"
#include "cli/low_flow_options.h"
#include "input/daily_series.h"
#include "output/csv_form.h"
#include "platform/files/file_system.h"
#include "plot/picture_options.h"

namespace cp::cli {

// The reason an input without dates has no Q(D,T) in the summaries.
inline constexpr const char* no_dates_reason = "só para arquivos datados (os arquivos .DSC e .DES não têm datas)";

// Q(D,T) of `series` (null for an input without dates) for each pair of
// the D and T of `options`, by D then T in their order:
// analysis::dated_figures::low_flow_figures over `choices` and the
// hydrological `years` its load counted, each fit assessed when `assess`
// (for the printed summary), or, without a series, refused
// with no_dates_reason and a full stop. Raises as
// analysis::dated_figures::low_flow_figures.
std::vector<analysis::dated_figures::LowFlowFigures> low_flow_figures(
    const input::dated::DailySeries* series, const analysis::day_selection::DayChoices& choices,
    std::span<const analysis::day_selection::HydrologicalYear> years, const LowFlowOptions& options, bool assess);

// One line per CSV option of `options`, and --grafico-minimas, that an
// input without dates cannot have: "--vazoes-minimas só para arquivos datados (...).", said after the
// input's name as its other messages.
std::vector<std::string> no_dates_messages(const LowFlowOptions& options);

// Writes each CSV file `options` asks for `input` (its own file, or its
// file in a folder) from `series` and `choices`, in `form`, with
// output::dated_files::write_dated_files: the monthly curves at `percents`; with
// fewer than ten minima every method's line of --vazoes-minimas has an
// empty flow and the refusal. Returns the band of the annual curves when
// --curvas-anuais was asked and a year was counted, for the picture.
// Raises as output::dated_files::write_dated_files.
std::optional<plot::CurveBand> write_dated_files(platform::FileSystem& files, const std::string& input,
                                                 const input::dated::DailySeries& series,
                                                 const analysis::day_selection::DayChoices& choices,
                                                 const LowFlowOptions& options, std::span<const double> percents,
                                                 output::CsvForm form);

}  // namespace cp::cli
