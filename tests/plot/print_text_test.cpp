// The pictures' text is the same size on paper at any resolution: the
// title 11 pt, the axes' titles 9 pt, the tick labels and the notes 8 pt,
// on the curve's picture and on the annual minima's.
// Measured on a PDF with pdftotext -bbox against a reference PDF whose text
// Qt sets at a known point size, and on PNGs at 96, 150 and 300 dpi against
// the same texts drawn at the pixel size those points take there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "analysis/reference_flows.h"
#include "output/minima_plot.h"
#include "plot/curve_image.h"
#include "plot/percent_axis.h"
#include "support/temp_dir.h"

using namespace cp;

namespace {

analysis::FlowDurationCurve small_curve() {
  const std::vector<double> percents = {50, 90};
  return analysis::describe_curve({{40, 1, 25, 25}, {30, 1, 25, 50}, {20, 2, 50, 100}}, percents, std::nullopt);
}

struct Word {
  QString text;
  double width;
  double height;
};

// The words of the PDF at `path` with their boxes' sizes, by pdftotext.
std::vector<Word> pdf_words(const QString& path) {
  QProcess process;
  process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
  process.waitForFinished();
  const QString html = QString::fromUtf8(process.readAllStandardOutput());
  static const QRegularExpression word(QStringLiteral(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
  std::vector<Word> words;
  for (const auto& match : word.globalMatch(html)) {
    words.push_back({match.captured(5), match.captured(3).toDouble() - match.captured(1).toDouble(),
                     match.captured(4).toDouble() - match.captured(2).toDouble()});
  }
  return words;
}

void write_file(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// The height pdftotext gives a word set at one point: a reference PDF with
// a word at 10 pt, by Qt's own point sizes.
double height_per_point(const QString& folder) {
  const QString path = folder + QStringLiteral("/reference.pdf");
  {
    QPdfWriter writer(path);
    QPainter painter(&writer);
    QFont font = QApplication::font();
    font.setPointSizeF(10);
    painter.setFont(font);
    painter.drawText(QPointF(1000, 1000), QStringLiteral("Referência"));
  }
  const std::vector<Word> words = pdf_words(path);
  if (words.empty()) return 0;
  return words.front().height / 10;
}

TEST(PrintText, PdfTextInPointsAtAnyResolution) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "no pdftotext";
  test_support::TempDir temp;
  const QString folder = QString::fromStdString(temp.path());
  const double per_point = height_per_point(folder);
  ASSERT_GT(per_point, 0);
  for (const plot::PictureSize size : {plot::PictureSize{1600, 1000, 300}, plot::PictureSize{1123, 794, 96},
                                       plot::PictureSize{400, 300, 96}}) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + " at " +
                 std::to_string(size.dpi));
    plot::CurveOptions options;
    options.size = size;
    const QString path = folder + QStringLiteral("/curva.pdf");
    write_file(path, plot::curve_image(QStringLiteral("Título"), small_curve(), plot::ImageFormat::pdf, options));
    std::map<QString, Word> words;
    for (const Word& word : pdf_words(path)) words.emplace(word.text, word);
    ASSERT_TRUE(words.count(QStringLiteral("Título")));
    EXPECT_NEAR(words.at(QStringLiteral("Título")).height / per_point, 11, 0.2);
    // The percent axis's title, and the flow axis's, drawn upright.
    ASSERT_TRUE(words.count(QStringLiteral("Porcentagem")));
    EXPECT_NEAR(words.at(QStringLiteral("Porcentagem")).height / per_point, 9, 0.2);
    ASSERT_TRUE(words.count(QStringLiteral("Vazão")));
    EXPECT_NEAR(words.at(QStringLiteral("Vazão")).width / per_point, 9, 0.2);
    // The percent axis's tick labels, and the notes.
    for (const char* text : {"20", "80", "interpolação:"}) {
      ASSERT_TRUE(words.count(QString::fromUtf8(text))) << text;
      EXPECT_NEAR(words.at(QString::fromUtf8(text)).height / per_point, 8, 0.2) << text;
    }
  }
}

// Six minima at Weibull's i / 7 on F = 0.01 ... 0.99, one straight
// curve, and a note.
output::minima_plot::MinimaPlot small_minima() {
  output::minima_plot::MinimaPlot plot;
  plot.unit = "m³/s";
  for (int i = 1; i <= 6; ++i) plot.minima.push_back({i / 7.0, 2.0 * i});
  output::minima_plot::FittedCurve line{analysis::low_flows::Method::gumbel, "gumbel", {}};
  for (int i = 1; i <= 99; ++i) {
    plot.probabilities.push_back(i / 100.0);
    line.flows.push_back(1 + 12 * i / 100.0);
  }
  plot.curves = {line};
  plot.notes = {"Mínimas anuais de 7 dias: 6 anos"};
  return plot;
}

TEST(PrintText, PdfTextOfTheMinimaPlotInPoints) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "no pdftotext";
  test_support::TempDir temp;
  const QString folder = QString::fromStdString(temp.path());
  const double per_point = height_per_point(folder);
  ASSERT_GT(per_point, 0);
  for (const plot::PictureSize size : {plot::PictureSize{1600, 1000, 300}, plot::PictureSize{1123, 794, 96}}) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + " at " +
                 std::to_string(size.dpi));
    plot::MinimaOptions options;
    options.size = size;
    const QString path = folder + QStringLiteral("/minimas.pdf");
    write_file(path, plot::minima_image(QStringLiteral("Título"), small_minima(), plot::ImageFormat::pdf, options));
    std::map<QString, Word> words;
    for (const Word& word : pdf_words(path)) words.emplace(word.text, word);
    ASSERT_TRUE(words.count(QStringLiteral("Título")));
    EXPECT_NEAR(words.at(QStringLiteral("Título")).height / per_point, 11, 0.2);
    // The probability axis's title below, the return periods' above.
    for (const char* text : {"Probabilidade", "Período"}) {
      ASSERT_TRUE(words.count(QString::fromUtf8(text))) << text;
      EXPECT_NEAR(words.at(QString::fromUtf8(text)).height / per_point, 9, 0.2) << text;
    }
    // A probability's label, a return period's, and the note.
    for (const char* text : {"0.5", "10", "dias:"}) {
      ASSERT_TRUE(words.count(QString::fromUtf8(text))) << text;
      EXPECT_NEAR(words.at(QString::fromUtf8(text)).height / per_point, 8, 0.2) << text;
    }
  }
}

// The rows of `image` from `first` towards `last` (either way) in which a
// pixel is clearly darker than the white ground: the first block of such rows met, as
// [top, bottom] (top <= bottom).
std::pair<int, int> ink_block(const QImage& image, int first, int last) {
  const int step = first <= last ? 1 : -1;
  const auto inked = [&](int row) {
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, row)) < 200) return true;
    return false;
  };
  int row = first;
  while (row != last && !inked(row)) row += step;
  const int start = row;
  while (row != last && inked(row)) row += step;
  const int end = row - step;
  return {std::min(start, end), std::max(start, end)};
}

int ink_rows(const QImage& image, int first, int last) {
  const auto [top, bottom] = ink_block(image, first, last);
  return bottom - top + 1;
}

// The rows `text` inks drawn alone in the application's font at `pixels`
// (rounded to whole pixels), bold or not.
int reference_rows(const QString& text, double pixels, bool bold) {
  QFont font = QApplication::font();
  font.setPixelSize(static_cast<int>(std::lround(pixels)));
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferNoHinting);
  QImage image(static_cast<int>(pixels * text.size() * 2), static_cast<int>(pixels * 4), QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(pixels, pixels * 2.5), text);
  }
  return ink_rows(image, 0, image.height() - 1);
}

TEST(PrintText, PngTextInPointsAtEachResolution) {
  const QString title = QStringLiteral("Título");
  const QString rule = QString::fromUtf8(analysis::reference_flows::rule_text);
  const QString percent_title = QString::fromUtf8(plot::percent_axis_title);
  for (const int dpi : {96, 150, 300}) {
    SCOPED_TRACE(dpi);
    plot::CurveOptions options;
    // 160 x 100 mm at the resolution.
    options.size = {static_cast<int>(std::lround(160 / 25.4 * dpi)), static_cast<int>(std::lround(100 / 25.4 * dpi)),
                    dpi};
    QImage picture;
    ASSERT_TRUE(picture.loadFromData(plot::curve_image(title, small_curve(), plot::ImageFormat::png, options), "PNG"));
    const double per_point = dpi / 72.0;
    const int bottom = picture.height() - 1;
    // From the top: the title. From the bottom: the note, then the percent
    // axis's title.
    const int title_rows = ink_rows(picture, 0, bottom);
    const auto note = ink_block(picture, bottom, 0);
    const int note_rows = note.second - note.first + 1;
    const int axis_rows = ink_rows(picture, note.first - 1, 0);
    const double tolerance = 1.5;
    const int title_reference = reference_rows(title, 11 * per_point, true);
    const int axis_reference = reference_rows(percent_title, 9 * per_point, false);
    const int note_reference = reference_rows(rule, 8 * per_point, false);
    EXPECT_NEAR(title_rows, title_reference, tolerance);
    EXPECT_NEAR(axis_rows, axis_reference, tolerance);
    EXPECT_NEAR(note_rows, note_reference, tolerance);
    std::printf("at %d dpi, rows inked (drawn alone): title %d (%d), axis title %d (%d), note %d (%d)\n", dpi,
                title_rows, title_reference, axis_rows, axis_reference, note_rows, note_reference);
  }
}

}  // namespace
