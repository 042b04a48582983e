/*
 * Checks where the low-flow outputs are to go and lists the CSV options that were given. Both
 * functions walk the same table, so a row added there reaches the check and the list alike. The
 * check stops at the first refusal and returns its text, taking the CSV options first, then the
 * minima picture, then the comparison; an empty result means no refusal.
 */
#include "cli/low_flow_options.h"

#include "cli/batch_options.h"
#include "cli/curve_images.h"

namespace cp::cli {

namespace {

// A CSV option, its place in LowFlowOptions, and the extension of its file
// in a folder.
struct FileOption {
  const char* name;
  // A pointer to member, so one loop can read each field from whichever LowFlowOptions it is
  // handed.
  std::optional<std::string> LowFlowOptions::*option;
  const char* extension;
};

constexpr FileOption file_options[] = {
    {"--vazoes-minimas", &LowFlowOptions::low_flows, low_flows_extension},
    {"--minimas-anuais", &LowFlowOptions::annual_minima, annual_minima_extension},
    {"--curvas-mensais", &LowFlowOptions::monthly_curves, monthly_curves_extension},
    {"--curvas-anuais", &LowFlowOptions::annual_curves, annual_curves_extension},
    {"--vazao-de-base", &LowFlowOptions::base_flow, base_flow_extension},
};

}  // namespace

std::optional<std::string> check_low_flow_outputs(platform::FileSystem& files, const LowFlowOptions& options,
                                                  std::size_t inputs) {
  for (const FileOption& file : file_options) {
    const std::optional<std::string>& path = options.*file.option;
    if (inputs > 1 && path && !names_a_folder(files, *path))
      return "com várias entradas, " + std::string(file.name) + " deve ser uma pasta (terminada em \"/\")";
  }
  if (options.minima_image) {
    // Asked before the extension: without pictures names_a_curve_image is false for every path,
    // and a good ".png" would be blamed.
    if (!curve_images_available())
      return std::string("a opção --grafico-minimas não está disponível nesta versão (compilada sem Qt)");
    const bool folder = names_a_folder(files, *options.minima_image);
    if (inputs > 1 && !folder)
      return std::string("com várias entradas, --grafico-minimas deve ser uma pasta (terminada em \"/\")");
    // A folder skips this call, which in a build with Qt loads the pictures' module and can throw
    // CurveImagesUnavailable through this function.
    if (!folder && !names_a_curve_image(*options.minima_image))
      return std::string("o arquivo de --grafico-minimas deve terminar em .png, .svg ou .pdf");
  }
  if (!options.comparison) return std::nullopt;
  if (!curve_images_available())
    return std::string("a opção --comparar não está disponível nesta versão (compilada sem Qt)");
  // The number of inputs does not matter here, as they share one plot.
  if (!names_a_curve_image(*options.comparison))
    return std::string("o arquivo de --comparar deve terminar em .png, .svg ou .pdf");
  return std::nullopt;
}

std::vector<GivenFileOption> given_file_options(const LowFlowOptions& options) {
  std::vector<GivenFileOption> given;
  // Keeps the table's order and leaves out options not given.
  for (const FileOption& file : file_options)
    if (const std::optional<std::string>& value = options.*file.option) given.push_back({file.name, *value, file.extension});
  return given;
}

}  // namespace cp::cli
