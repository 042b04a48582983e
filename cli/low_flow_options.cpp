#include "cli/low_flow_options.h"

#include <charconv>

#include "analysis/annual_minima.h"
#include "cli/batch_options.h"
#include "cli/curve_images.h"
#include "cli/decimal_text.h"

namespace cp::cli {

namespace {

// A CSV option, its place in LowFlowArguments and LowFlowOptions, and the
// extension of its file in a folder.
struct FileOption {
  const char* name;
  std::optional<std::string> LowFlowArguments::*given;
  std::optional<std::string> LowFlowOptions::*option;
  const char* extension;
};

constexpr FileOption file_options[] = {
    {"--vazoes-minimas", &LowFlowArguments::low_flows, &LowFlowOptions::low_flows, low_flows_extension},
    {"--minimas-anuais", &LowFlowArguments::annual_minima, &LowFlowOptions::annual_minima, annual_minima_extension},
    {"--curvas-mensais", &LowFlowArguments::monthly_curves, &LowFlowOptions::monthly_curves,
     monthly_curves_extension},
    {"--curvas-anuais", &LowFlowArguments::annual_curves, &LowFlowOptions::annual_curves, annual_curves_extension},
};

// Takes a parsed value into `into`; false, with the reason, when refused.
template <typename Parsed, typename Into>
bool take(Parsed parsed, Into& into, std::string& reason) {
  if (auto* refused = std::get_if<std::string>(&parsed)) {
    reason = std::move(*refused);
    return false;
  }
  into = std::get<0>(std::move(parsed));
  return true;
}

}  // namespace

std::variant<int, std::string> parse_duration(const std::string& text) {
  int days = 0;
  const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), days);
  if (text.empty() || error != std::errc() || stop != text.data() + text.size() || days < 1 ||
      days > analysis::low_flows::longest_duration)
    return "valor inválido em --duracao: \"" + text + "\" (um número inteiro de dias de 1 a 366)";
  return days;
}

std::variant<double, std::string> parse_return_period(const std::string& text) {
  const std::optional<double> years = parse_decimal(text);
  if (!years || !(*years > 1))
    return "valor inválido em --retorno: \"" + text +
           "\" (um número de anos maior que 1, com vírgula ou ponto decimal)";
  return *years;
}

std::variant<analysis::quantiles::Method, std::string> parse_quantile_method(const std::string& text) {
  if (const auto method = analysis::quantiles::method_named(text)) return *method;
  return "valor inválido em --metodo: \"" + text + "\" (classe ou weibull)";
}

std::variant<plot::PercentAxisKind, std::string> parse_percent_axis(const std::string& text) {
  if (text == "linear") return plot::PercentAxisKind::linear;
  if (text == "probabilidade") return plot::PercentAxisKind::probability;
  return "valor inválido em --eixo: \"" + text + "\" (linear ou probabilidade)";
}

std::variant<LowFlowOptions, std::string> check_low_flow_options(const LowFlowArguments& given,
                                                                 const OtherOutputs& others) {
  LowFlowOptions options;
  std::string reason;
  if (given.duration && !take(parse_duration(*given.duration), options.duration, reason)) return reason;
  if (given.return_period && !take(parse_return_period(*given.return_period), options.return_period, reason))
    return reason;
  if (given.method && !take(parse_quantile_method(*given.method), options.method, reason)) return reason;
  if (given.axis && !take(parse_percent_axis(*given.axis), options.axis, reason)) return reason;
  options.in_summaries = given.in_summaries;
  options.normalise = given.normalise;
  options.comparison = given.comparison;
  for (const FileOption& file : file_options) options.*file.option = given.*file.given;

  if (options.in_summaries && !others.summary && !others.summary_csv)
    return std::string("a opção --q7-10 só vale com --resumo ou --csv-resumo");
  const bool low_flows_asked = options.in_summaries || options.low_flows;
  if (given.return_period && !low_flows_asked)
    return std::string("a opção --retorno só vale com --q7-10 ou --vazoes-minimas");
  if (given.duration && !low_flows_asked && !options.annual_minima)
    return std::string("a opção --duracao só vale com --q7-10, --vazoes-minimas ou --minimas-anuais");
  if (given.axis && !others.image && !options.comparison)
    return std::string("a opção --eixo só vale com --grafico ou --comparar");
  if (options.normalise && !options.comparison) return std::string("a opção --normalizar só vale com --comparar");
  if (given.method && !others.summary && !others.summary_csv && !options.monthly_curves && !options.annual_curves)
    return std::string("a opção --metodo só vale com --resumo, --csv-resumo, --curvas-mensais ou --curvas-anuais");
  return options;
}

std::optional<std::string> check_low_flow_outputs(platform::FileSystem& files, const LowFlowOptions& options,
                                                  std::size_t inputs) {
  for (const FileOption& file : file_options) {
    const std::optional<std::string>& path = options.*file.option;
    if (inputs > 1 && path && !names_a_folder(files, *path))
      return "com várias entradas, " + std::string(file.name) + " deve ser uma pasta (terminada em \"/\")";
  }
  if (!options.comparison) return std::nullopt;
  if (!curve_images_available())
    return std::string("a opção --comparar não está disponível nesta versão (compilada sem Qt)");
  if (!names_a_curve_image(*options.comparison))
    return std::string("o arquivo de --comparar deve terminar em .png, .svg ou .pdf");
  return std::nullopt;
}

std::vector<GivenFileOption> given_file_options(const LowFlowOptions& options) {
  std::vector<GivenFileOption> given;
  for (const FileOption& file : file_options)
    if (const std::optional<std::string>& value = options.*file.option) given.push_back({file.name, *value, file.extension});
  return given;
}

}  // namespace cp::cli
