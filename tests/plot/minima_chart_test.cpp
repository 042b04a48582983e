// The annual minima's frequency plot drawn from data written by hand: each
// minimum's pixel against the axis mapping worked out here from F and the
// flow, on the Gumbel and the normal axis; every fitted curve drawn in its
// colour, the band's fill, the return periods along the top, the labelled
// Q(D,T), and a plot without minima drawn with finite axes.
#include "plot/minima_chart.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QLegend>
#include <QLegendMarker>
#include <QPainter>
#include <cmath>
#include <memory>

using namespace cp;

namespace {

using output::minima_plot::MinimaPlot;

constexpr int width = 1000;
constexpr int height = 700;

double gumbel_x(double f) { return std::log(-std::log(1 - f)); }

// Curve "a" is a straight line on the Gumbel axis, "b" on a linear F.
double curve_a(double f) { return 6 + 2 * gumbel_x(f); }
double curve_b(double f) { return 3 + 6 * f; }

// Five minima at Weibull's i / 6, two curves and a band of ±1 around the
// first on F = 0.01, 0.02, ... 0.99, and Q(D,10) on the first.
MinimaPlot hand_made() {
  MinimaPlot plot;
  plot.unit = "m³/s";
  const double flows[] = {2, 4, 5, 7, 9};
  for (int i = 0; i < 5; ++i) plot.minima.push_back({(i + 1) / 6.0, flows[i]});
  for (int i = 1; i <= 99; ++i) plot.probabilities.push_back(i / 100.0);
  output::minima_plot::FittedCurve a{analysis::low_flows::Method::gumbel, "a", {}};
  output::minima_plot::FittedCurve b{analysis::low_flows::Method::lognormal, "b", {}};
  output::minima_plot::Band band{{}, {}, "Intervalo de 90 %"};
  for (const double f : plot.probabilities) {
    a.flows.push_back(curve_a(f));
    b.flows.push_back(curve_b(f));
    band.lower.push_back(curve_a(f) - 1);
    band.upper.push_back(curve_a(f) + 1);
  }
  plot.curves = {a, b};
  plot.chosen = 0;
  plot.chosen_probability = 0.1;
  plot.chosen_flow = curve_a(0.1);
  plot.chosen_label = "Q7,10 = 1.499 m³/s (a)";
  plot.band = band;
  plot.notes = {"Mínimas anuais de 7 dias: 5 anos"};
  return plot;
}

// The chart laid out and drawn as a picture draws it.
struct Drawn {
  explicit Drawn(const MinimaPlot& plot, const plot::MinimaOptions& options = {})
      : chart(new plot::MinimaChart(QStringLiteral("vazoes.csv"), plot, options)),
        image(width, height, QImage::Format_ARGB32_Premultiplied) {
    scene.addItem(chart);
    chart->resize(width, height);
    chart->layout()->activate();
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter, QRectF(0, 0, width, height), chart->geometry());
  }
  // The pixel of (x, flow) by the axes' ranges and the plot area.
  QPointF pixel(double x, double flow) const {
    const QRectF area = chart->plotArea();
    const auto& horizontal = chart->probability_axis();
    const auto& vertical = chart->flow_axis();
    return {area.left() + (x - horizontal.min()) / (horizontal.max() - horizontal.min()) * area.width(),
            area.bottom() - (flow - vertical.min()) / (vertical.max() - vertical.min()) * area.height()};
  }
  // True when a pixel within one of `at` is within 60 of `color` in each channel.
  bool painted_near(QPointF at, QColor color) const {
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        const QColor seen = image.pixelColor(static_cast<int>(std::lround(at.x())) + dx,
                                             static_cast<int>(std::lround(at.y())) + dy);
        if (std::abs(seen.red() - color.red()) < 60 && std::abs(seen.green() - color.green()) < 60 &&
            std::abs(seen.blue() - color.blue()) < 60)
          return true;
      }
    return false;
  }
  QGraphicsScene scene;
  plot::MinimaChart* chart;  // owned by the scene
  QImage image;
};

TEST(MinimaChart, EachMinimumIsDrawnWhereItsProbabilityAndFlowFall) {
  const MinimaPlot plot = hand_made();
  const Drawn drawn(plot);
  plot::MinimaChart& chart = *drawn.chart;
  // The axis spans the grid, 0.01 to 0.99, at ln(-ln(1 - F)).
  EXPECT_NEAR(chart.probability_axis().min(), std::log(-std::log(0.99)), 1e-12);
  EXPECT_NEAR(chart.probability_axis().max(), std::log(-std::log(0.01)), 1e-12);
  // From 0 to the highest minimum, 9, and a margin, rounded out.
  EXPECT_EQ(chart.flow_axis().min(), 0);
  EXPECT_EQ(chart.flow_axis().max(), 10);
  EXPECT_EQ(chart.flow_axis().titleText(), QStringLiteral("Vazão (m³/s)"));
  EXPECT_EQ(chart.probability_axis().titleText(), QStringLiteral("Probabilidade de não excedência"));

  QScatterSeries& minima = chart.minima_series();
  EXPECT_EQ(minima.name(), QStringLiteral("Mínimas anuais"));
  ASSERT_EQ(minima.count(), 5);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const double f = (i + 1) / 6.0;
    const QPointF expected = drawn.pixel(gumbel_x(f), plot.minima[static_cast<std::size_t>(i)].flow);
    const QPointF mapped = chart.mapToPosition(minima.at(i), &minima);
    EXPECT_NEAR(mapped.x(), expected.x(), 0.5);
    EXPECT_NEAR(mapped.y(), expected.y(), 0.5);
    EXPECT_TRUE(drawn.painted_near(expected, QColor(0x10, 0x10, 0x10)));
  }
}

TEST(MinimaChart, OnTheNormalAxisAMinimumLiesAtTheNormalQuantile) {
  const Drawn drawn(hand_made(), {plot::MinimaAxisKind::normal, {}, '.'});
  const plot::MinimaChart& chart = *drawn.chart;
  // scipy.stats.norm.ppf(0.01) and norm.ppf(1/6).
  EXPECT_NEAR(chart.probability_axis().min(), -2.3263478740408408, 1e-9);
  EXPECT_NEAR(chart.minima_series().at(0).x(), -0.9674215661017013, 1e-9);
  const QPointF expected = drawn.pixel(-0.9674215661017013, 2);
  EXPECT_TRUE(drawn.painted_near(expected, QColor(0x10, 0x10, 0x10)));
  EXPECT_EQ(chart.probability_axis().categoriesLabels(),
            (QStringList{"0.01", "0.02", "0.05", "0.1", "0.2", "0.5", "0.8", "0.9", "0.95", "0.98", "0.99"}));
}

TEST(MinimaChart, EveryFittedCurveIsDrawnInItsColourAndTheBandUnderThem) {
  const Drawn drawn(hand_made());
  const plot::MinimaChart& chart = *drawn.chart;
  ASSERT_EQ(chart.curve_series().size(), 2u);
  EXPECT_EQ(chart.curve_series()[0]->name(), QStringLiteral("a"));
  EXPECT_EQ(chart.curve_series()[1]->name(), QStringLiteral("b"));
  EXPECT_EQ(chart.curve_series()[0]->count(), 99);
  // Past the last minimum (F = 5/6), where the two curves are apart.
  const double f = 0.9;
  // Each in its distribution's colour: a the Gumbel's orange, b the log-normal's green.
  EXPECT_TRUE(drawn.painted_near(drawn.pixel(gumbel_x(f), curve_a(f)), QColor(0xff, 0x7f, 0x0e)));
  EXPECT_TRUE(drawn.painted_near(drawn.pixel(gumbel_x(f), curve_b(f)), QColor(0x2c, 0xa0, 0x2c)));

  ASSERT_NE(chart.band_series(), nullptr);
  EXPECT_EQ(chart.band_series()->name(), QStringLiteral("Intervalo de 90 %"));
  EXPECT_EQ(chart.band_series()->upperSeries()->count(), 99);
  // Inside the band, clear of both curves and the minima: its pale red.
  const double g = 0.3;
  const QPointF inside = drawn.pixel(gumbel_x(g), curve_a(g) + 0.6);
  const QColor seen = drawn.image.pixelColor(inside.toPoint());
  EXPECT_GT(seen.red(), seen.green() + 15) << seen.name().toStdString();
  EXPECT_GT(seen.red(), 200);
  // Outside it, above both: the plot's white.
  const QPointF outside = drawn.pixel(gumbel_x(g), curve_a(g) + 3.3);
  EXPECT_EQ(drawn.image.pixelColor(outside.toPoint()), QColor(Qt::white));

  // The legend names the band, the curves and the minima; the mark of Q(D,T)
  // and the return period's line are labelled on the plot instead.
  QStringList legend;
  for (QLegendMarker* marker : drawn.chart->legend()->markers())
    if (marker->isVisible()) legend << marker->label();
  EXPECT_EQ(legend, (QStringList{"Intervalo de 90 %", "a", "b", "Mínimas anuais"}));
}

TEST(MinimaChart, TheReturnPeriodsAlongTheTopAndTheLabelledFlow) {
  const Drawn drawn(hand_made(), {plot::MinimaAxisKind::gumbel, {}, ','});
  plot::MinimaChart& chart = *drawn.chart;
  QCategoryAxis& periods = chart.return_period_axis();
  EXPECT_EQ(periods.titleText(), QStringLiteral("Período de retorno (anos)"));
  EXPECT_EQ(periods.categoriesLabels(), (QStringList{"100", "50", "20", "10", "5", "2"}));
  EXPECT_NEAR(periods.endValue(QStringLiteral("10")), gumbel_x(0.1), 1e-12);
  EXPECT_NEAR(periods.endValue(QStringLiteral("2")), gumbel_x(0.5), 1e-12);
  EXPECT_EQ(periods.min(), chart.probability_axis().min());
  EXPECT_EQ(periods.max(), chart.probability_axis().max());
  EXPECT_EQ(chart.probability_axis().categoriesLabels(),
            (QStringList{"0,01", "0,02", "0,05", "0,1", "0,2", "0,5", "0,8", "0,9", "0,99"}));

  ASSERT_NE(chart.chosen_series(), nullptr);
  EXPECT_EQ(chart.chosen_series()->at(0), QPointF(gumbel_x(0.1), curve_a(0.1)));
  EXPECT_EQ(chart.chosen_label(), QStringLiteral("Q7,10 = 1.499 m³/s (a)"));
  EXPECT_TRUE(drawn.painted_near(drawn.pixel(gumbel_x(0.1), curve_a(0.1)), QColor(0xc0, 0x30, 0x20)));
  EXPECT_EQ(chart.notes(), QStringList{QStringLiteral("Mínimas anuais de 7 dias: 5 anos")});
}

// A narrow plot keeps the roundest labels that do not run into each other:
// 0.1 and T = 10 among them.
TEST(MinimaChart, ANarrowPlotLeavesOutTheLabelsThatWouldOverlap) {
  auto* chart =
      new plot::MinimaChart(QStringLiteral("vazoes.csv"), hand_made(), {plot::MinimaAxisKind::normal, {}, '.'});
  QGraphicsScene scene;
  scene.addItem(chart);
  chart->resize(320, 240);  // in points: 113 x 85 mm
  chart->layout()->activate();
  for (QCategoryAxis* axis : {&chart->probability_axis(), &chart->return_period_axis()}) {
    const QStringList labels = axis->categoriesLabels();
    SCOPED_TRACE(axis->titleText().toStdString());
    EXPECT_TRUE(labels.contains(QStringLiteral("0.1")) || labels.contains(QStringLiteral("10")));
    EXPECT_TRUE(labels.contains(QStringLiteral("0.5")) || labels.contains(QStringLiteral("2")));
    const QFontMetricsF metrics(axis->labelsFont());
    const QRectF area = chart->plotArea();
    const auto pixel = [&](const QString& label) {
      return area.left() + (axis->endValue(label) - axis->min()) / (axis->max() - axis->min()) * area.width();
    };
    for (qsizetype i = 1; i < labels.size(); ++i)
      EXPECT_GE(pixel(labels[i]) - pixel(labels[i - 1]),
                (metrics.horizontalAdvance(labels[i]) + metrics.horizontalAdvance(labels[i - 1])) / 2)
          << labels[i - 1].toStdString() << " " << labels[i].toStdString();
  }
  EXPECT_LT(chart->probability_axis().categoriesLabels().size(), 11);
}

// A label wider than the room on either side of its mark (a long name in a
// narrow plot, as a page's figure) stays inside the plot area.
TEST(MinimaChart, ALongLabelInANarrowPlotStaysInsideThePlotArea) {
  MinimaPlot plot = hand_made();
  plot.chosen_label = "Q7,10 = 5.193 m³/s (lognormal (2 parâmetros))";
  auto* chart = new plot::MinimaChart(QStringLiteral("vazoes.csv"), plot, {plot::MinimaAxisKind::gumbel, {}, '.'});
  QGraphicsScene scene;
  scene.addItem(chart);
  chart->resize(640, 420);
  chart->layout()->activate();
  const QGraphicsSimpleTextItem* label = nullptr;
  for (const QGraphicsItem* item : scene.items())
    if (const auto* text = dynamic_cast<const QGraphicsSimpleTextItem*>(item);
        text != nullptr && text->text() == QString::fromUtf8(plot.chosen_label))
      label = text;
  ASSERT_NE(label, nullptr);
  const QRectF drawn = label->sceneBoundingRect();
  const QRectF area = chart->mapRectToScene(chart->plotArea());
  ASSERT_LT(drawn.width(), area.width());
  EXPECT_GE(drawn.left(), area.left() - 0.5);
  EXPECT_LE(drawn.right(), area.right() + 0.5);
  EXPECT_GE(drawn.top(), area.top() - 0.5);
  EXPECT_LE(drawn.bottom(), area.bottom() + 0.5);
}

TEST(MinimaChart, AMinimumOfZeroIsDrawnWholeAboveTheAxisBottom) {
  MinimaPlot plot = hand_made();
  plot.minima.front().flow = 0;
  const Drawn drawn(plot);
  EXPECT_LT(drawn.chart->flow_axis().min(), 0);
  const QPointF zero = drawn.pixel(gumbel_x(1 / 6.0), 0);
  EXPECT_LT(zero.y() + 4, drawn.chart->plotArea().bottom());
  EXPECT_TRUE(drawn.painted_near(zero, QColor(0x10, 0x10, 0x10)));
}

TEST(MinimaChart, WithoutMinimaOrCurvesTheAxesStayFinite) {
  MinimaPlot empty;
  empty.notes = {"São necessários pelo menos 10 anos com mínimas para Q7,10 (há 0)."};
  const Drawn drawn(empty);
  const plot::MinimaChart& chart = *drawn.chart;
  EXPECT_EQ(chart.minima_series().count(), 0);
  EXPECT_TRUE(chart.curve_series().empty());
  EXPECT_EQ(chart.band_series(), nullptr);
  EXPECT_EQ(chart.chosen_series(), nullptr);
  EXPECT_TRUE(std::isfinite(chart.probability_axis().min()));
  EXPECT_LT(chart.probability_axis().min(), chart.probability_axis().max());
  EXPECT_LT(chart.flow_axis().min(), chart.flow_axis().max());
}

// Text and lines in points, a point options.units_per_point layout units:
// at 2 a unit each, the title 22, the axes' titles 18, the tick labels,
// the legend, the notes and the Q(D,T) label 16; the fitted curves 1.5,
// the labelled one twice as wide.
TEST(MinimaChart, TextAndLinesInPoints) {
  plot::MinimaOptions options;
  options.units_per_point = 2;
  const plot::MinimaChart chart(QStringLiteral("vazoes.csv"), hand_made(), options);
  EXPECT_EQ(chart.titleFont().pixelSize(), 22);
  EXPECT_TRUE(chart.titleFont().bold());
  EXPECT_EQ(chart.legend()->font().pixelSize(), 16);
  for (const QAbstractAxis* axis : {static_cast<const QAbstractAxis*>(&chart.probability_axis()),
                                    static_cast<const QAbstractAxis*>(&chart.return_period_axis()),
                                    static_cast<const QAbstractAxis*>(&chart.flow_axis())}) {
    SCOPED_TRACE(axis->titleText().toStdString());
    EXPECT_EQ(axis->titleFont().pixelSize(), 18);
    EXPECT_EQ(axis->labelsFont().pixelSize(), 16);
    EXPECT_DOUBLE_EQ(axis->linePen().widthF(), 1.5);
  }
  ASSERT_EQ(chart.curve_series().size(), 2u);
  EXPECT_DOUBLE_EQ(chart.curve_series()[0]->pen().widthF(), 3);  // the labelled one
  EXPECT_DOUBLE_EQ(chart.curve_series()[1]->pen().widthF(), 1.5);
  for (const QGraphicsItem* item : chart.childItems()) {
    const auto* text = dynamic_cast<const QGraphicsSimpleTextItem*>(item);
    if (text != nullptr) {
      EXPECT_EQ(text->font().pixelSize(), 16) << text->text().toStdString();
    }
  }
  bool label_found = false;
  for (const QGraphicsItem* item : chart.childItems())
    for (const QGraphicsItem* child : item->childItems())
      if (const auto* text = dynamic_cast<const QGraphicsSimpleTextItem*>(child);
          text != nullptr && text->text() == chart.chosen_label()) {
        label_found = true;
        EXPECT_EQ(text->font().pixelSize(), 16);
      }
  EXPECT_TRUE(label_found);
}

}  // namespace
