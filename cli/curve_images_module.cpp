// The pictures' module: plot/ and Qt built into a module of their own that
// the batch front end loads only when a picture is asked for
// (cli/curve_images_loader.cpp), so that every other run starts without Qt.
#include <QApplication>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>
#include <string>

#include "cli/curve_images.h"
#include "cli/curve_images_module.h"
#include "plot/curve_image.h"
#include "plot/raster_pool.h"
#include "plot/study_report.h"

namespace cp::cli {

namespace {

// Qt's own notes (such as the offscreen platform's remark on a missing
// XDG_RUNTIME_DIR) are not the batch user's messages; its errors are.
void keep_qt_errors_only(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
}

class QtCurveImages final : public CurveImages {
 public:
  explicit QtCurveImages(const std::string& work_folder) {
    if (QCoreApplication::instance() != nullptr) return;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("XDG_RUNTIME_DIR", (work_folder + "/qt-runtime").c_str(), 0);
    qInstallMessageHandler(keep_qt_errors_only);
    // QApplication adopts the user's locale; the reports and the CSV files
    // write their numbers with the C library and must keep the full stop.
    const std::string numeric = std::setlocale(LC_NUMERIC, nullptr);
    application_.emplace(argc_, argv_);
    std::setlocale(LC_NUMERIC, numeric.c_str());
    try {
      plot::keep_one_raster_thread();
    } catch (const std::bad_alloc&) {
      throw CurveImagesOutOfMemory();
    }
  }

  using CurveImages::write;
  void write(platform::FileSystem& files, const std::string& path, const std::string& input,
             const analysis::FlowDurationCurve& curve, const plot::CurveOptions& options) override {
    plot::write_curve_image(files, path, input, curve, options);
  }

  void write_comparison(platform::FileSystem& files, const std::string& path,
                        std::span<const plot::LabelledCurve> curves,
                        const plot::ComparisonOptions& options) override {
    plot::write_comparison_image(files, path, curves, options);
  }

  void write_minima(platform::FileSystem& files, const std::string& path, const std::string& input,
                    const output::minima_plot::MinimaPlot& plot, const plot::MinimaOptions& options) override {
    plot::write_minima_image(files, path, input, plot, options);
  }

  void write_study(platform::FileSystem& files, const std::string& path, const output::study_dossier::Dossier& dossier,
                   const plot::StudyFigures& figures) override {
    plot::write_study_report(files, path, dossier, figures);
  }

 private:
  // QApplication keeps references to its arguments for its whole life.
  int argc_ = 1;
  char name_[sizeof "curva-permanencia-cli"] = "curva-permanencia-cli";
  char* argv_[2] = {name_, nullptr};
  std::optional<QApplication> application_;
};

}  // namespace

}  // namespace cp::cli

// The module's entry points, looked up by name (curve_images_module.h).
extern "C" {

cp::cli::curve_images_module::NamesACurveImage cp_names_a_curve_image;
cp::cli::curve_images_module::MakeCurveImages cp_make_curve_images;

bool cp_names_a_curve_image(const std::string& path) { return cp::plot::image_format_for(path).has_value(); }

cp::cli::CurveImages* cp_make_curve_images(const std::string& work_folder) {
  return new cp::cli::QtCurveImages(work_folder);
}

}  // extern "C"
