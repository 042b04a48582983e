// The batch front end's pictures of the curve (--grafico, and several
// inputs compared on one plot) and of the annual minima (--grafico-minimas). A build with the window draws them with
// plot/ on Qt's offscreen platform, so no display is needed, from a module
// loaded only when a picture is asked for, so that the other runs start
// without Qt; a build without Qt has none, and the option is refused.
#pragma once

#include <memory>
#include <span>
#include <stdexcept>
#include <string>

namespace cp::cli {

// The pictures' module of a build with Qt cannot be loaded (it is missing
// beside the executable, or broken); the text says why, in Portuguese.
class CurveImagesUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The pictures' module cannot be loaded for lack of memory (its libraries
// do not fit in the address space left); the text is the front end's
// "Memória insuficiente para concluir o comando.".
class CurveImagesOutOfMemory : public CurveImagesUnavailable {
 public:
  CurveImagesOutOfMemory() : CurveImagesUnavailable("Memória insuficiente para concluir o comando.") {}
};

}  // namespace cp::cli

#include "analysis/reference_flows.h"
#include "output/minima_plot.h"
#include "platform/files/file_system.h"
#include "plot/picture_options.h"
#include "output/study_dossier.h"
#include "plot/study_figures.h"

namespace cp::cli {

class CurveImages {
 public:
  virtual ~CurveImages() = default;
  // Writes the picture of `curve`, the curve of the series at `input`, to
  // `path`: PNG, SVG or PDF by its extension, titled options.title when
  // given, else with the station or the input's file name (plot::curve_title),
  // on the percent axis options.axis names, with options.band beside it
  // when given, at options.size (plot/picture_options.h). Raises the picture's errors with
  // their Portuguese texts.
  virtual void write(platform::FileSystem& files, const std::string& path, const std::string& input,
                     const analysis::FlowDurationCurve& curve, const plot::CurveOptions& options) = 0;
  // The plain picture: linear percent axis, no band, the default size.
  void write(platform::FileSystem& files, const std::string& path, const std::string& input,
             const analysis::FlowDurationCurve& curve) {
    write(files, path, input, curve, plot::CurveOptions{});
  }
  // Writes the picture of `curves` on one plot, one labelled line each, to
  // `path` as write does. Requires: each curve not null; the curves need
  // only outlive the call.
  virtual void write_comparison(platform::FileSystem& files, const std::string& path,
                                std::span<const plot::LabelledCurve> curves,
                                const plot::ComparisonOptions& options) = 0;
  // Writes the frequency plot of the annual minima `plot`, of the series
  // at `input`, to `path` as write does, on the axis options.axis names.
  virtual void write_minima(platform::FileSystem& files, const std::string& path, const std::string& input,
                            const output::minima_plot::MinimaPlot& plot, const plot::MinimaOptions& options) = 0;
  // Writes the A4 PDF of `dossier` with its figures drawn from `figures`
  // to `path` (plot/study_report.h), raising its errors with their
  // Portuguese texts.
  virtual void write_study(platform::FileSystem& files, const std::string& path,
                           const output::study_dossier::Dossier& dossier, const plot::StudyFigures& figures) = 0;
};

// True when this build draws pictures.
bool curve_images_available();

// True when `path` ends in an extension a picture is written in: ".png",
// ".svg" or ".pdf", in any case. Always false in a build without pictures. Loads the
// pictures' module; raises CurveImagesUnavailable when it cannot,
// CurveImagesOutOfMemory when that is for lack of memory.
bool names_a_curve_image(const std::string& path);

// The extension of a picture written into a folder: ".png"; of the annual
// minima's plot, ".minimas.png".
inline constexpr const char* folder_image_extension = ".png";
inline constexpr const char* folder_minima_image_extension = ".minimas.png";

// The pictures of this build, ready to draw: unless QT_QPA_PLATFORM is set
// it is set to "offscreen" first, unless XDG_RUNTIME_DIR is set Qt's
// runtime folder is put inside `work_folder` (the run's private folder,
// removed with it, instead of a "runtime-<user>" folder Qt would leave in
// the temporary folder), and a QApplication is made unless one exists (the
// C library's numbers are kept as they were). Null in a build without
// pictures. Raises CurveImagesUnavailable as names_a_curve_image.
std::unique_ptr<CurveImages> make_curve_images(const std::string& work_folder);

}  // namespace cp::cli
