// Pictures of the curve as files: the format by the extension, PNG and SVG
// bytes that Qt reads back as a picture of the default size, a chosen size
// and resolution in a PNG and a PDF page that pdfinfo (poppler-utils)
// reads, the texts of a picture on the probability axis, with the band and
// of a comparison, and the Portuguese errors of a name or a write that
// fails.
#include "plot/curve_image.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <filesystem>
#include <set>

#include "platform/errors.h"
#include "support/child_process.h"
#include "support/expect_error.h"
#include "support/faulty_file_system.h"
#include "support/temp_dir.h"

using namespace cp;

namespace {

using plot::ImageFormat;

analysis::FlowDurationCurve small_curve() {
  const std::vector<double> percents = {50, 90};
  return analysis::describe_curve({{40, 1, 25, 25}, {30, 1, 25, 50}, {20, 2, 50, 100}}, percents, std::nullopt);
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

// The texts an SVG picture draws, in the order it draws them.
QStringList svg_texts(const QByteArray& svg) {
  QStringList texts;
  static const QRegularExpression text(QStringLiteral(">([^<>]*)</text>"));
  for (const QRegularExpressionMatch& match : text.globalMatch(QString::fromUtf8(svg))) texts << match.captured(1);
  return texts;
}

QImage png_of(const QByteArray& bytes) {
  QImage picture;
  picture.loadFromData(bytes, "PNG");
  return picture;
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
      {"curva.pdf", ImageFormat::pdf}, {"CURVA.PDF", ImageFormat::pdf},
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
  // Laid out in points: 1000 x 700 pixels at 96 dpi are 750 x 525 points.
  EXPECT_EQ(svg_view_box(svg), QSizeF(750, 525));
  // Printed at 96 dpi: 1000 / 96 x 25.4 = 264.583 mm wide, 185.208 mm high,
  // so a unit of the view box is a point and the text is in points.
  const QRegularExpressionMatch printed =
      QRegularExpression(QStringLiteral(R"re(width="([\d.]+)mm" height="([\d.]+)mm")re")).match(QString::fromUtf8(svg));
  ASSERT_TRUE(printed.hasMatch());
  EXPECT_NEAR(printed.captured(1).toDouble(), 264.583, 0.01);
  EXPECT_NEAR(printed.captured(2).toDouble(), 185.208, 0.01);
  std::set<double> font_sizes;
  for (const auto& match :
       QRegularExpression(QStringLiteral(R"re(font-size="([\d.]+))re")).globalMatch(QString::fromUtf8(svg)))
    font_sizes.insert(match.captured(1).toDouble());
  for (const double points : {11.0, 9.0, 8.0}) EXPECT_TRUE(font_sizes.count(points)) << points;
  EXPECT_TRUE(svg.contains("<title>POSTO.DSC</title>"));
  EXPECT_TRUE(svg.contains("Q90 = 20"));
}

TEST(CurveImage, APngOfTheChosenSizeAndResolution) {
  plot::CurveOptions options;
  options.size = {1500, 900, 300};
  const QImage picture = png_of(plot::curve_image(QStringLiteral("X"), small_curve(), ImageFormat::png, options));
  EXPECT_EQ(picture.size(), QSize(1500, 900));
  // 300 dots per inch, 0.0254 m an inch: 11811.02 dots per metre.
  EXPECT_EQ(picture.dotsPerMeterX(), 11811);
  EXPECT_EQ(picture.dotsPerMeterY(), 11811);

  // Unless told: 1000 x 700 at 96 dots per inch (3779.5 a metre).
  const QImage plain = png_of(plot::curve_image(QStringLiteral("X"), small_curve(), ImageFormat::png));
  EXPECT_EQ(plain.size(), QSize(1000, 700));
  EXPECT_EQ(plain.dotsPerMeterX(), 3780);
}

// What `tool` of poppler-utils writes of the PDF at `path` on its standard
// output: pdfinfo, one "Key: value" a line; pdftotext with "-", the texts.
std::string poppler(const std::vector<std::string>& arguments, const std::string& temp_dir) {
  test_support::ChildSetup setup;
  setup.temp_dir = temp_dir;
  const test_support::ChildOutcome run = test_support::run_child(arguments, setup);
  EXPECT_EQ(run.exit_status, 0) << run.err;
  return run.out;
}

std::string pdf_info(const std::string& path, const std::string& temp_dir) {
  return poppler({"/usr/bin/pdfinfo", path}, temp_dir);
}

TEST(CurveImage, AVectorPdfPageOfThePicturesPrintedSize) {
  test_support::TempDir temp;
  platform::PosixFileSystem files;
  // 1000 x 700 pixels at 96 dpi print 10.417 x 7.292 inches: 750 x 525
  // points; 2000 x 1000 at 200 dpi, 10 x 5 inches: 720 x 360 points.
  plot::write_curve_image(files, temp.file("curva.pdf"), "/dados/POSTO.DSC", small_curve());
  plot::CurveOptions options;
  options.size = {2000, 1000, 200};
  plot::write_curve_image(files, temp.file("grande.PDF"), "POSTO.DSC", small_curve(), options);

  const std::string plain = pdf_info(temp.file("curva.pdf"), temp.path());
  EXPECT_NE(plain.find("Title:           POSTO.DSC\n"), std::string::npos) << plain;
  EXPECT_NE(plain.find("Pages:           1\n"), std::string::npos) << plain;
  EXPECT_NE(plain.find("Page size:       750 x 525 pts"), std::string::npos) << plain;
  EXPECT_NE(pdf_info(temp.file("grande.PDF"), temp.path()).find("Page size:       720 x 360 pts"),
            std::string::npos);
  // Vector: the texts are text, not pixels.
  const std::string texts = poppler({"/usr/bin/pdftotext", temp.file("curva.pdf"), "-"}, temp.path());
  for (const char* text : {"POSTO.DSC", "Q90 = 20", "Vazão", "sem interpolação"})
    EXPECT_NE(texts.find(text), std::string::npos) << text << "\n" << texts;
  EXPECT_EQ(poppler({"/usr/bin/pdfimages", "-list", temp.file("curva.pdf")}, temp.path()).find("image"),
            std::string::npos);
}

TEST(CurveImage, TheProbabilityAxisTheBandAndAComparisonAreDrawn) {
  const plot::CurveOptions probability{plot::PercentAxisKind::probability, std::nullopt, {}};
  const QStringList on_probability =
      svg_texts(plot::curve_image(QStringLiteral("POSTO.DSC"), small_curve(), ImageFormat::svg, probability));
  const QStringList ticks = {"1", "5", "10", "20", "50", "80", "90", "95", "99"};
  const qsizetype first_tick = on_probability.indexOf(QStringLiteral("1"));
  ASSERT_GE(first_tick, 0);
  EXPECT_EQ(on_probability.mid(first_tick, ticks.size()), ticks);
  // None of the linear axis's labels but 10, which the flow axis has too.
  for (const char* linear : {"0", "30", "40", "60", "70"}) EXPECT_FALSE(on_probability.contains(linear)) << linear;
  EXPECT_TRUE(on_probability.contains(
      QStringLiteral("eixo de probabilidade normal: a curva é mostrada de 0.5 % a 99.5 % do tempo")));
  EXPECT_TRUE(on_probability.contains(QStringLiteral("Q90 = 20")));

  const plot::CurveOptions banded{plot::PercentAxisKind::linear,
                                  plot::CurveBand{{25, 50, 75}, {35, 25, 15}, {38, 28, 18}, {45, 32, 22}}, {}};
  const QStringList with_band =
      svg_texts(plot::curve_image(QStringLiteral("POSTO.DSC"), small_curve(), ImageFormat::svg, banded));
  for (const char* name : {"Curva do período", "Mediana anual", "Faixa 10–90 % dos anos"})
    EXPECT_TRUE(with_band.contains(QString::fromUtf8(name))) << name;

  const analysis::FlowDurationCurve other =
      analysis::describe_curve({{10, 1, 25, 25}, {5, 3, 75, 100}}, {}, std::nullopt);
  const analysis::FlowDurationCurve first = small_curve();
  const std::vector<plot::LabelledCurve> curves = {{"56110000", &first}, {"SERIE.DES", &other}};
  const QStringList compared = svg_texts(
      plot::comparison_image(curves, ImageFormat::svg, {plot::PercentAxisKind::probability, true, {}}));
  for (const char* text : {"Curvas de permanência", "56110000", "SERIE.DES", "Vazão / vazão média", "99"})
    EXPECT_TRUE(compared.contains(QString::fromUtf8(text))) << text;

  EXPECT_EQ(png_of(plot::curve_image(QStringLiteral("X"), small_curve(), ImageFormat::png, probability)).size(),
            QSize(1000, 700));
  EXPECT_EQ(png_of(plot::curve_image(QStringLiteral("X"), small_curve(), ImageFormat::png, banded)).size(),
            QSize(1000, 700));
  EXPECT_EQ(png_of(plot::comparison_image(curves, ImageFormat::png, {})).size(), QSize(1000, 700));
}

TEST(CurveImage, AComparisonIsWrittenWholeWithThePicturesErrors) {
  test_support::TempDir temp;
  platform::PosixFileSystem real;
  test_support::FaultyFileSystem files(real);
  const analysis::FlowDurationCurve curve = small_curve();
  const std::vector<plot::LabelledCurve> curves = {{"POSTO.DSC", &curve}};

  plot::write_comparison_image(files, temp.file("comparacao.svg"), curves, {});
  EXPECT_TRUE(svg_texts(QByteArray::fromStdString(test_support::read_file(temp.file("comparacao.svg"))))
                  .contains(QStringLiteral("POSTO.DSC")));

  EXPECT_THROW_MSG(plot::write_comparison_image(files, temp.file("comparacao.gif"), curves, {}), plot::ImageError,
                   "o arquivo do gráfico deve terminar em .png, .svg ou .pdf: " + temp.file("comparacao.gif"));
  files.fail_writes_after(100, platform::io_code::disk_full);
  EXPECT_THROW_MSG(plot::write_comparison_image(files, temp.file("comparacao.svg"), curves, {}), plot::ImageError,
                   "Não foi possível gravar o gráfico " + temp.file("comparacao.svg") + ": Disk full");
}

TEST(CurveImage, WrittenWholeUnderTheInputsName) {
  test_support::TempDir temp;
  platform::PosixFileSystem files;
  const std::string path = temp.file("curva.svg");

  plot::write_curve_image(files, path, "/dados/postos/POSTO.DSC", small_curve());

  const std::string bytes = test_support::read_file(path);
  EXPECT_NE(bytes.find("<title>POSTO.DSC</title>"), std::string::npos);
  EXPECT_EQ(svg_view_box(QByteArray::fromStdString(bytes)), QSizeF(750, 525));
}

// The picture's title: the station's, else the input's file name, else
// what --titulo gives (nothing for an empty text).
TEST(CurveImage, TitledWithTheStationUnlessTold) {
  analysis::FlowDurationCurve station = small_curve();
  station.summary.import.emplace();
  station.summary.import->station_code = "58110000";
  station.summary.import->station_name = "ROSEIRA";
  station.summary.import->river = "Rio Paraíba do Sul";
  struct Case {
    const analysis::FlowDurationCurve* curve;
    std::optional<std::string> title;
    QString shown;
  };
  const Case cases[] = {
      {&station, std::nullopt, QStringLiteral("58110000 – ROSEIRA (Rio Paraíba do Sul)")},
      {&station, "Posto 1", QStringLiteral("Posto 1")},
      {&station, "", QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown.toStdString());
    plot::CurveOptions options;
    options.title = c.title;
    EXPECT_EQ(plot::curve_title("d.zip:pasta/vazoes.csv", *c.curve, options), c.shown);
  }
  EXPECT_EQ(plot::curve_title("d.zip:pasta/vazoes.csv", small_curve(), {}), QStringLiteral("vazoes.csv"));
  test_support::TempDir temp;
  platform::PosixFileSystem files;
  const std::string path = temp.file("curva.svg");
  plot::write_curve_image(files, path, "/dados/vazoes.csv", station);
  EXPECT_NE(test_support::read_file(path).find("<title>58110000 – ROSEIRA (Rio Paraíba do Sul)</title>"),
            std::string::npos);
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
                   "o arquivo do gráfico deve terminar em .png, .svg ou .pdf: " + temp.file("curva.jpg"));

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
