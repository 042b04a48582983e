// The batch front end's options for the statistics over a dated series'
// dates: Q(D,T) in the summaries (--q7-10, --duracao, --retorno, --posicao), the low
// flows, annual minima, monthly and annual curves as CSV files, the quantile
// method (--metodo), and the picture's percent axis and comparison
// (--eixo, --comparar, --normalizar), and the annual minima's frequency
// plot (--grafico-minimas). Their values are taken through the
// options' table (cli/batch_option_table.h); their files are checked here.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/bootstrap.h"
#include "analysis/low_flow_fits.h"
#include "analysis/plotting_positions.h"
#include "analysis/quantile_method.h"
#include "platform/files/file_system.h"
#include "plot/picture_options.h"

namespace cp::cli {

// The extensions of these CSV files written into a folder: vazoes.csv gives
// vazoes.vazoes-minimas.csv, beside the curve CSV vazoes.csv.
inline constexpr const char* low_flows_extension = ".vazoes-minimas.csv";
inline constexpr const char* annual_minima_extension = ".minimas-anuais.csv";
inline constexpr const char* monthly_curves_extension = ".curvas-mensais.csv";
inline constexpr const char* annual_curves_extension = ".curvas-anuais.csv";
inline constexpr const char* base_flow_extension = ".vazao-de-base.csv";

struct LowFlowOptions {
  bool in_summaries = false;                // --q7-10: Q(D,T) in --resumo and --csv-resumo
  std::vector<int> durations = {7};         // --duracao: each D, 1 to 366
  std::vector<double> return_periods = {10};  // --retorno: each T, above 1
  // --posicao: the annual minima's plotting positions, of the empirical Q(D,T)
  analysis::plotting_positions::Position position = analysis::plotting_positions::Position::weibull;
  analysis::low_flows::FitMethod fit = analysis::low_flows::FitMethod::moments;  // --ajuste
  double confidence = 90;  // --confianca: the intervals' level in percent, in (0, 100)
  int resamples = static_cast<int>(analysis::bootstrap::Options{}.resamples);  // --reamostras
  unsigned seed = static_cast<unsigned>(analysis::bootstrap::default_seed);       // --semente
  std::optional<std::string> low_flows;      // --vazoes-minimas: a file, or a folder for each input's file
  std::optional<std::string> annual_minima;  // --minimas-anuais: the same
  std::optional<std::string> monthly_curves;  // --curvas-mensais: the same
  std::optional<std::string> annual_curves;   // --curvas-anuais: the same; the band on --grafico's plot
  std::optional<std::string> base_flow;       // --vazao-de-base: the same
  // --metodo: the quantile method of the summaries' reference flows and of
  // the curves; empty when not given (classe, with today's outputs).
  std::optional<analysis::quantiles::Method> method;
  plot::PercentAxisKind axis = plot::PercentAxisKind::linear;  // --eixo
  std::optional<std::string> comparison;  // --comparar: one picture of every input's curve
  std::optional<std::string> minima_image;  // --grafico-minimas: a picture file, or a folder for each input's PNG
  bool normalise = false;                 // --normalizar

  // The first D and T: those of --q7-10's statistic in the summaries and
  // of the import's study in the report.
  int duration() const { return durations.front(); }
  double return_period() const { return return_periods.front(); }
  // How Q(D,T) is fitted, and, when `assess`, assessed (the outputs that
  // show the fits' tests and intervals: --vazoes-minimas, --resumo, the
  // workbook).
  analysis::low_flows::LowFlowSettings low_flow_settings(bool assess) const {
    return {position, fit, assess,
            {confidence / 100, static_cast<std::size_t>(resamples), static_cast<std::uint64_t>(seed)}};
  }
  analysis::quantiles::Method quantile_method() const { return method.value_or(analysis::quantiles::Method::classes); }
  // True when a CSV file of these statistics was asked for.
  bool writes_files() const { return low_flows || annual_minima || monthly_curves || annual_curves || base_flow; }
  // True when any output needs the dated series of an input.
  bool needs_dates() const { return in_summaries || writes_files() || minima_image; }
};

// The reason the outputs of `options` are refused for `inputs` inputs, or
// none: with several inputs each CSV option and --grafico-minimas must name
// a folder; --comparar and --grafico-minimas must name a .png, .svg or .pdf
// file (or a folder, --grafico-minimas), in a build that draws pictures. Which
// names are existing folders is asked of `files`. Raises
// CurveImagesUnavailable when the pictures' module cannot be loaded.
std::optional<std::string> check_low_flow_outputs(platform::FileSystem& files, const LowFlowOptions& options,
                                                  std::size_t inputs);

// A CSV option of these that was given: its name, its value and the
// extension of each input's file when the value names a folder.
struct GivenFileOption {
  const char* name;
  std::string value;
  const char* extension;
};

// The CSV options of `options` that were given, in the usage's order; a
// dated input writes their files, a legacy one none.
std::vector<GivenFileOption> given_file_options(const LowFlowOptions& options);

}  // namespace cp::cli
