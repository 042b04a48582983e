// Pictures of the curve as files: the format by the extension, PNG and SVG
// bytes that Qt reads back as a picture of the fixed size, and the
// Portuguese errors of a name or a write that fails.
#include "plot/curve_image.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QXmlStreamReader>
#include <filesystem>

#include "platform/errors.h"
#include "support/expect_error.h"
#include "support/faulty_file_system.h"
#include "support/temp_dir.h"

namespace {

using plot::ImageFormat;

FlowDurationCurve small_curve() {
  const std::vector<double> percents = {50, 90};
  return describe_curve({{40, 1, 25, 25}, {30, 1, 25, 50}, {20, 2, 50, 100}}, percents, std::nullopt);
}

// The width and height of the root <svg> element's viewBox, or an empty size
// when the bytes are no SVG document.
QSizeF svg_view_box(const QByteArray& bytes) {
  QXmlStreamReader reader(bytes);
  while (reader.readNextStartElement()) {
    if (reader.name() != QStringLiteral("svg")) return {};
    const QStringList box =
        reader.attributes().value(QStringLiteral("viewBox")).toString().split(QLatin1Char(' '));
    if (box.size() != 4) return {};
    while (!reader.atEnd()) reader.readNext();
    if (reader.hasError()) return {};
    return {box[2].toDouble(), box[3].toDouble()};
  }
  return {};
}

TEST(CurveImage, FormatByTheExtension) {
  struct Case {
    const char* path;
    std::optional<ImageFormat> format;
  };
  const Case cases[] = {
      {"curva.png", ImageFormat::png}, {"dir.x/CURVA.PNG", ImageFormat::png}, {"a.b.svg", ImageFormat::svg},
      {"curva.Svg", ImageFormat::svg}, {"curva.jpg", std::nullopt},           {"curva", std::nullopt},
      {"png", std::nullopt},           {"pasta.png/curva", std::nullopt},     {"curva.png.txt", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(plot::image_format_for(c.path), c.format);
  }
}

TEST(CurveImage, PngAndSvgOfTheFixedSize) {
  const QByteArray png = plot::curve_image(QStringLiteral("POSTO.DSC"), small_curve(), ImageFormat::png);
  ASSERT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n"));
  QImage picture;
  ASSERT_TRUE(picture.loadFromData(png, "PNG"));
  EXPECT_EQ(picture.size(), QSize(1000, 700));
  // Drawn on white.
  EXPECT_EQ(picture.pixelColor(0, 0), QColor(Qt::white));

  const QByteArray svg = plot::curve_image(QStringLiteral("POSTO.DSC"), small_curve(), ImageFormat::svg);
  EXPECT_TRUE(svg.startsWith("<?xml"));
  EXPECT_EQ(svg_view_box(svg), QSizeF(1000, 700));
  EXPECT_TRUE(svg.contains("<title>POSTO.DSC</title>"));
  EXPECT_TRUE(svg.contains("Q90 = 20"));
}

TEST(CurveImage, WrittenWholeUnderTheInputsName) {
  test_support::TempDir temp;
  platform::PosixFileSystem files;
  const std::string path = temp.file("curva.svg");

  plot::write_curve_image(files, path, "/dados/postos/POSTO.DSC", small_curve());

  const std::string bytes = test_support::read_file(path);
  EXPECT_NE(bytes.find("<title>POSTO.DSC</title>"), std::string::npos);
  EXPECT_EQ(svg_view_box(QByteArray::fromStdString(bytes)), QSizeF(1000, 700));
}

// A picture written over a link onto a 0600 file: the link stays, the file
// keeps its bits and holds the picture.
TEST(CurveImage, APictureOverALinkKeepsTheLinkAndTheBits) {
  test_support::TempDir temp;
  platform::PosixFileSystem files;
  test_support::write_file(temp.file("alvo.png"), "old picture");
  std::filesystem::permissions(temp.file("alvo.png"), std::filesystem::perms::owner_read |
                                                          std::filesystem::perms::owner_write);
  std::filesystem::create_symlink("alvo.png", temp.file("curva.png"));

  plot::write_curve_image(files, temp.file("curva.png"), "POSTO.DSC", small_curve());

  EXPECT_TRUE(std::filesystem::is_symlink(temp.file("curva.png")));
  EXPECT_EQ(std::filesystem::status(temp.file("alvo.png")).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(test_support::read_file(temp.file("alvo.png")).substr(1, 3), "PNG");
}

TEST(CurveImage, Errors) {
  test_support::TempDir temp;
  platform::PosixFileSystem real;
  test_support::FaultyFileSystem files(real);
  const std::string kept = temp.file("curva.png");
  test_support::write_file(kept, "old picture");

  EXPECT_THROW_MSG(plot::write_curve_image(files, temp.file("curva.jpg"), "POSTO.DSC", small_curve()),
                   plot::ImageError,
                   "o arquivo do gráfico deve terminar em .png ou .svg: " + temp.file("curva.jpg"));

  files.fail_writes_after(100, platform::io_code::disk_full);
  EXPECT_THROW_MSG(plot::write_curve_image(files, kept, "POSTO.DSC", small_curve()), plot::ImageError,
                   "Não foi possível gravar o gráfico " + kept + ": Disk full");
  // A picture that could not be written whole leaves the old one as it was.
  EXPECT_EQ(test_support::read_file(kept), "old picture");

  test_support::FaultyFileSystem refusing(real);
  refusing.fail_open(platform::io_code::access_denied);
  EXPECT_THROW_MSG(plot::write_curve_image(refusing, temp.file("novo.png"), "POSTO.DSC", small_curve()),
                   plot::ImageError,
                   "Não foi possível gravar o gráfico " + temp.file("novo.png") + ": File access denied");
}

}  // namespace
