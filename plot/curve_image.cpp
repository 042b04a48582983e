#include "plot/curve_image.h"

#include <QBuffer>
#include <QFile>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <algorithm>
#include <cctype>
#include <memory>
#include <utility>

#include "platform/files/partial_file.h"
#include "common/path_text.h"
#include "platform/errors.h"
#include "plot/comparison_chart.h"
#include "plot/curve_chart.h"

namespace plot {
namespace {

const QSize image_size(image_width, image_height);

// Draws `chart` with `painter`, over the whole picture; the chart is
// deleted with the scene it is drawn in.
void paint_chart(QPainter& painter, std::unique_ptr<QChart> owned) {
  QGraphicsScene scene;
  QChart* chart = owned.release();
  scene.addItem(chart);
  chart->resize(image_size);
  chart->layout()->activate();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  scene.render(&painter, QRectF(QPointF(0, 0), image_size), chart->geometry());
}

QByteArray png_image(std::unique_ptr<QChart> chart) {
  QImage image(image_size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    paint_chart(painter, std::move(chart));
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) throw ImageError("Não foi possível gerar a imagem PNG");
  return bytes;
}

QByteArray svg_image(std::unique_ptr<QChart> chart) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setSize(image_size);
  generator.setViewBox(QRect(QPoint(0, 0), image_size));
  generator.setTitle(chart->title());
  {
    QPainter painter(&generator);
    painter.fillRect(QRect(QPoint(0, 0), image_size), Qt::white);
    paint_chart(painter, std::move(chart));
  }
  return bytes;
}

QByteArray chart_image(std::unique_ptr<QChart> chart, ImageFormat format) {
  return format == ImageFormat::png ? png_image(std::move(chart)) : svg_image(std::move(chart));
}

ImageFormat format_of(const std::string& path) {
  const std::optional<ImageFormat> format = image_format_for(path);
  if (!format) throw ImageError("o arquivo do gráfico deve terminar em .png ou .svg: " + path);
  return *format;
}

void write_picture(platform::FileSystem& files, const std::string& path, const QByteArray& bytes) {
  try {
    platform::write_whole_file(files, path,
                               std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  } catch (const platform::Error& error) {
    throw ImageError("Não foi possível gravar o gráfico " + path + ": " + error.what());
  }
}

std::string lower_case(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

std::optional<ImageFormat> image_format_for(std::string_view path) {
  const std::string extension = lower_case(common::extension_of(path));
  if (extension == ".png") return ImageFormat::png;
  if (extension == ".svg") return ImageFormat::svg;
  return std::nullopt;
}

const char* image_extension(ImageFormat format) { return format == ImageFormat::png ? ".png" : ".svg"; }

QByteArray curve_image(const QString& title, const FlowDurationCurve& curve, ImageFormat format,
                       const CurveOptions& options) {
  return chart_image(std::make_unique<CurveChart>(title, curve, image_width, options), format);
}

QByteArray comparison_image(std::span<const LabelledCurve> curves, ImageFormat format,
                            const ComparisonOptions& options) {
  return chart_image(std::make_unique<ComparisonChart>(curves, image_width, options), format);
}

void write_curve_image(platform::FileSystem& files, const std::string& path, const std::string& input_path,
                       const FlowDurationCurve& curve, const CurveOptions& options) {
  const ImageFormat format = format_of(path);
  write_picture(files, path,
                curve_image(QFile::decodeName(common::file_name_part(input_path).c_str()), curve, format, options));
}

void write_comparison_image(platform::FileSystem& files, const std::string& path,
                            std::span<const LabelledCurve> curves, const ComparisonOptions& options) {
  const ImageFormat format = format_of(path);
  write_picture(files, path, comparison_image(curves, format, options));
}

}  // namespace plot
