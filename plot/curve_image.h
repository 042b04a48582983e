// Pictures of the flow-duration curve's charts as files: PNG, SVG or PDF
// (vector), chosen by the file's extension, drawn at the size the options
// give (plot/picture_options.h, 1000 x 700 pixels unless told), never the
// window's, so a picture does not depend on the window it came from; one
// curve, several compared, or the annual minima's frequency plot. The bytes are written whole through the file
// seam. Requires a QApplication (Qt Charts draws with widgets).
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "analysis/reference_flows.h"
#include "output/minima_plot.h"
#include "platform/files/file_system.h"
#include "plot/picture_options.h"

namespace cp::plot {

enum class ImageFormat { png, svg, pdf };

// The picture's size unless told.
inline constexpr int image_width = PictureSize{}.width;
inline constexpr int image_height = PictureSize{}.height;

// A picture that cannot be made or written, with its Portuguese text.
class ImageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The format named by the extension of `path`: ".png", ".svg" or ".pdf" in
// any case; empty for any other.
std::optional<ImageFormat> image_format_for(std::string_view path);

// The extension of a picture in `format`: ".png", ".svg" or ".pdf".
const char* image_extension(ImageFormat format);

// The chart of `curve` titled `title` (plot/curve_chart.h) with `options`,
// drawn options.size.width x options.size.height pixels, as the bytes of a
// PNG (its resolution options.size.dpi), an SVG or a one-page PDF file
// (its page options.size printed at options.size.dpi). Raises ImageError
// "Não foi possível gerar a imagem PNG" (or "o arquivo PDF") when Qt cannot
// encode it.
// Requires: options as CurveOptions says.
QByteArray curve_image(const QString& title, const analysis::FlowDurationCurve& curve, ImageFormat format,
                       const CurveOptions& options = {});

// The chart comparing `curves` (plot/comparison_chart.h), as curve_image.
QByteArray comparison_image(std::span<const LabelledCurve> curves, ImageFormat format,
                            const ComparisonOptions& options);

// The title of the picture of `curve`, the curve of the series at
// `input_path`: options.title when given (empty for none), else the
// station's (output/chart_title_text.h: its code, name and river, from
// curve.summary.import), else the input's file name.
QString curve_title(const std::string& input_path, const analysis::FlowDurationCurve& curve,
                    const CurveOptions& options);

// The frequency plot of the annual minima `plot` titled `title`
// (plot/minima_chart.h), as curve_image.
QByteArray minima_image(const QString& title, const output::minima_plot::MinimaPlot& plot, ImageFormat format,
                        const MinimaOptions& options = {});

// Writes the picture of `curve` with `options` to `path` in the format its
// extension names, titled curve_title(input_path, curve, options); an
// existing file is replaced only once the picture is written whole. Raises
// ImageError "o arquivo do gráfico deve terminar em .png, .svg ou .pdf: PATH" for
// another extension, and "Não foi possível gravar o gráfico PATH: " + the
// file system's message ("Disk full", "File access denied") when writing
// fails.
void write_curve_image(platform::FileSystem& files, const std::string& path, const std::string& input_path,
                       const analysis::FlowDurationCurve& curve, const CurveOptions& options = {});

// Writes the picture comparing `curves` to `path`, as write_curve_image and
// with its errors.
void write_comparison_image(platform::FileSystem& files, const std::string& path,
                            std::span<const LabelledCurve> curves, const ComparisonOptions& options);

// Writes the frequency plot of the annual minima `plot` to `path`, titled
// options.title when given (empty for none), else with the file name of
// `input_path` (output/chart_title_text.h's input_title), as
// write_curve_image and with its errors.
void write_minima_image(platform::FileSystem& files, const std::string& path, const std::string& input_path,
                        const output::minima_plot::MinimaPlot& plot, const MinimaOptions& options = {});

}  // namespace cp::plot
