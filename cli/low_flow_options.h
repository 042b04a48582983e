// The batch front end's options for the statistics over a dated series'
// dates: Q(D,T) in the summaries (--q7-10, --duracao, --retorno), the low
// flows, annual minima, monthly and annual curves as CSV files, the quantile
// method (--metodo), and the picture's percent axis and comparison
// (--eixo, --comparar, --normalizar). Checked apart from the other options,
// then against them, once the command line is read.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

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

struct LowFlowOptions {
  bool in_summaries = false;                // --q7-10: Q(D,T) in --resumo and --csv-resumo
  int duration = 7;                         // --duracao: D, 1 to 366
  double return_period = 10;                // --retorno: T, above 1
  std::optional<std::string> low_flows;      // --vazoes-minimas: a file, or a folder for each input's file
  std::optional<std::string> annual_minima;  // --minimas-anuais: the same
  std::optional<std::string> monthly_curves;  // --curvas-mensais: the same
  std::optional<std::string> annual_curves;   // --curvas-anuais: the same; the band on --grafico's plot
  // --metodo: the quantile method of the summaries' reference flows and of
  // the curves; empty when not given (classe, with today's outputs).
  std::optional<analysis::quantiles::Method> method;
  plot::PercentAxisKind axis = plot::PercentAxisKind::linear;  // --eixo
  std::optional<std::string> comparison;  // --comparar: one picture of every input's curve
  bool normalise = false;                 // --normalizar

  analysis::quantiles::Method quantile_method() const { return method.value_or(analysis::quantiles::Method::classes); }
  // True when a CSV file of these statistics was asked for.
  bool writes_files() const { return low_flows || annual_minima || monthly_curves || annual_curves; }
  // True when any output needs the dated series of an input.
  bool needs_dates() const { return in_summaries || writes_files(); }
};

// The values of these options as given, before they are checked
// (taken through cli/batch_option_table.h).
struct LowFlowArguments {
  bool in_summaries = false;
  bool normalise = false;
  std::optional<std::string> duration, return_period, method, axis;
  std::optional<std::string> low_flows, annual_minima, monthly_curves, annual_curves, comparison;
};

// D of --duracao, a whole number 1 to 366; T of --retorno, a number above 1
// as parse_decimal reads it (a decimal comma or full stop); the method of --metodo, classe or
// weibull; the axis of --eixo, linear or probabilidade. Or the reason each
// is refused, naming the option and the value.
std::variant<int, std::string> parse_duration(const std::string& text);
std::variant<double, std::string> parse_return_period(const std::string& text);
std::variant<analysis::quantiles::Method, std::string> parse_quantile_method(const std::string& text);
std::variant<plot::PercentAxisKind, std::string> parse_percent_axis(const std::string& text);

// What the other options tell of these: whether --resumo, --csv-resumo or
// --grafico were given.
struct OtherOutputs {
  bool summary = false;
  bool summary_csv = false;
  bool image = false;
};

// The options of `given`, or the reason they are refused: a value refused
// by its parser; --duracao or --retorno without an output of Q(D,T) or the
// minima; --q7-10 without --resumo or --csv-resumo; --eixo without
// --grafico or --comparar; --normalizar without --comparar; --metodo
// without an output it changes.
std::variant<LowFlowOptions, std::string> check_low_flow_options(const LowFlowArguments& given,
                                                                 const OtherOutputs& others);

// The reason the outputs of `options` are refused for `inputs` inputs, or
// none: with several inputs each CSV option must name a folder; --comparar
// must name a .png or .svg file, in a build that draws pictures. Which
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
