#include "plot/curve_image.h"

#include <QBuffer>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <new>
#include <utility>

#include "common/path_text.h"
#include "common/print_geometry.h"
#include "output/chart_title_text.h"
#include "platform/files/partial_file.h"
#include "platform/errors.h"
#include "plot/comparison_chart.h"
#include "plot/curve_chart.h"
#include "plot/print_style.h"
#include "plot/minima_chart.h"
#include "plot/raster_pool.h"

namespace cp::plot {
namespace {

// Inches in a metre, for the PNG's dots per metre.
constexpr double inches_per_metre = 1 / 0.0254;

// The address space a PNG picture takes beyond its image and two copies of
// it: Qt's fonts and glyph caches and the chart's items. Measured under
// ulimit -v (Qt 6.4, Debian's fonts): a 1000 x 700 picture begun with
// about 30 MB of room or less crashed inside Qt; 40 MB keeps a margin.
constexpr std::size_t png_working_bytes = std::size_t{40} << 20;

// Draws `chart` with `painter` over `target`, the chart laid out at
// `size` (in points, plot/print_style.h); the chart is deleted with the
// scene it is drawn in.
void paint_chart(QPainter& painter, std::unique_ptr<QChart> owned, const QSizeF& size, const QRectF& target) {
  QGraphicsScene scene;
  QChart* chart = owned.release();
  scene.addItem(chart);
  chart->resize(size);
  chart->layout()->activate();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  scene.render(&painter, target, chart->geometry());
}

void paint_chart(QPainter& painter, std::unique_ptr<QChart> chart, const QSizeF& size) {
  paint_chart(painter, std::move(chart), size, QRectF(QPointF(0, 0), size));
}

// An image that does not fit in memory raises std::bad_alloc: its pixels,
// two copies of them (converted for the encoder, encoded), the drawing's
// own needs and the stacks of the threads Qt may split the fills among are
// first checked against the address space left.
QByteArray png_image(std::unique_ptr<QChart> chart, const PictureSize& picture) {
  const QSize size(picture.width, picture.height);
  const std::size_t image_bytes = std::size_t{4} * static_cast<std::size_t>(picture.width) * picture.height;
  require_address_space(png_working_bytes + 3 * image_bytes + raster_threads_bytes());
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) throw std::bad_alloc();
  image.fill(Qt::white);
  {
    // Laid out in points, drawn scaled to the pixels.
    QPainter painter(&image);
    paint_chart(painter, std::move(chart), layout_size(picture), QRectF(QPointF(0, 0), size));
  }
  // Set once drawn, as the PNG's resolution.
  const int dots_per_metre = static_cast<int>(std::lround(picture.dpi * inches_per_metre));
  image.setDotsPerMeterX(dots_per_metre);
  image.setDotsPerMeterY(dots_per_metre);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) throw ImageError("Não foi possível gerar a imagem PNG");
  return bytes;
}

// Its width and height are the pixels at the picture's resolution (in
// millimetres); its view box is the layout's points, drawn as they are.
QByteArray svg_image(std::unique_ptr<QChart> chart, const PictureSize& picture) {
  const QSizeF points = layout_size(picture);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setSize(QSize(picture.width, picture.height));
  generator.setResolution(picture.dpi);
  generator.setViewBox(QRectF(QPointF(0, 0), points));
  generator.setTitle(chart->title());
  {
    QPainter painter(&generator);
    painter.fillRect(QRectF(QPointF(0, 0), points), Qt::white);
    paint_chart(painter, std::move(chart), points);
  }
  return bytes;
}

// The page is the picture's size at its resolution; the writer counts in
// points, the chart's layout, drawn as it is.
QByteArray pdf_image(std::unique_ptr<QChart> chart, const PictureSize& picture) {
  const QSizeF points = layout_size(picture);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setResolution(static_cast<int>(common::points_per_inch));
  writer.setTitle(chart->title());
  writer.setCreator(QStringLiteral("curva-permanencia"));
  writer.setPageSize(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  QPainter painter;
  if (!painter.begin(&writer)) throw ImageError("Não foi possível gerar o arquivo PDF");
  painter.fillRect(QRectF(QPointF(0, 0), points), Qt::white);
  paint_chart(painter, std::move(chart), points);
  if (!painter.end()) throw ImageError("Não foi possível gerar o arquivo PDF");
  return bytes;
}

// PDF leaves the switch for the last return, so each path returns a value while the switch still
// names every format and needs no default.
QByteArray chart_image(std::unique_ptr<QChart> chart, ImageFormat format, const PictureSize& picture) {
  switch (format) {
    case ImageFormat::png:
      return png_image(std::move(chart), picture);
    case ImageFormat::svg:
      return svg_image(std::move(chart), picture);
    case ImageFormat::pdf:
      break;
  }
  return pdf_image(std::move(chart), picture);
}

ImageFormat format_of(const std::string& path) {
  const std::optional<ImageFormat> format = image_format_for(path);
  if (!format) throw ImageError("o arquivo do gráfico deve terminar em .png, .svg ou .pdf: " + path);
  return *format;
}

// The view borrows the bytes, which outlive the call. A platform error is rethrown as ImageError
// with the path added, so callers meet one type for drawing and writing failures.
void write_picture(platform::FileSystem& files, const std::string& path, const QByteArray& bytes) {
  try {
    platform::write_whole_file(files, path,
                               std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  } catch (const platform::Error& error) {
    throw ImageError("Não foi possível gravar o gráfico " + path + ": " + error.what());
  }
}

std::string lower_case(std::string text) {
  // The character goes in as unsigned char because tolower is undefined for negative values, which
  // UTF-8 bytes can be where char is signed.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

std::optional<ImageFormat> image_format_for(std::string_view path) {
  // Lower-casing first makes "plot.PNG" match; the extension is compared with its dot.
  const std::string extension = lower_case(common::extension_of(path));
  if (extension == ".png") return ImageFormat::png;
  if (extension == ".svg") return ImageFormat::svg;
  if (extension == ".pdf") return ImageFormat::pdf;
  return std::nullopt;
}

const char* image_extension(ImageFormat format) {
  switch (format) {
    case ImageFormat::png:
      return ".png";
    case ImageFormat::svg:
      return ".svg";
    case ImageFormat::pdf:
      break;
  }
  return ".pdf";
}

QByteArray curve_image(const QString& title, const analysis::FlowDurationCurve& curve, ImageFormat format,
                       const CurveOptions& options) {
  CurveOptions in_points = options;
  in_points.units_per_point = 1;
  return chart_image(std::make_unique<CurveChart>(title, curve, options.size.width, in_points), format,
                     options.size);
}

QByteArray comparison_image(std::span<const LabelledCurve> curves, ImageFormat format,
                            const ComparisonOptions& options) {
  ComparisonOptions in_points = options;
  in_points.units_per_point = 1;
  return chart_image(std::make_unique<ComparisonChart>(curves, options.size.width, in_points), format,
                     options.size);
}

QString curve_title(const std::string& input_path, const analysis::FlowDurationCurve& curve,
                    const CurveOptions& options) {
  if (options.title) return QString::fromStdString(*options.title);
  const std::optional<analysis::ImportFacts>& import = curve.summary.import;
  const std::string title = import ? output::chart_title_text::station_title(*import, input_path)
                                   : output::chart_title_text::input_title(input_path);
  return QString::fromStdString(title);
}

QByteArray minima_image(const QString& title, const output::minima_plot::MinimaPlot& plot, ImageFormat format,
                        const MinimaOptions& options) {
  MinimaOptions in_points = options;
  in_points.units_per_point = 1;
  return chart_image(std::make_unique<MinimaChart>(title, plot, in_points), format, options.size);
}

void write_curve_image(platform::FileSystem& files, const std::string& path, const std::string& input_path,
                       const analysis::FlowDurationCurve& curve, const CurveOptions& options) {
  const ImageFormat format = format_of(path);
  write_picture(files, path, curve_image(curve_title(input_path, curve, options), curve, format, options));
}

void write_comparison_image(platform::FileSystem& files, const std::string& path,
                            std::span<const LabelledCurve> curves, const ComparisonOptions& options) {
  const ImageFormat format = format_of(path);
  write_picture(files, path, comparison_image(curves, format, options));
}

void write_minima_image(platform::FileSystem& files, const std::string& path, const std::string& input_path,
                        const output::minima_plot::MinimaPlot& plot, const MinimaOptions& options) {
  const ImageFormat format = format_of(path);
  const QString title = QString::fromStdString(options.title ? *options.title
                                                              : output::chart_title_text::input_title(input_path));
  write_picture(files, path, minima_image(title, plot, format, options));
}

}  // namespace cp::plot
