// The chart of a curve: its series, axes, titles, labels and notes for a
// small curve written by hand, on the linear and on the probability axis
// and with the annual band, the labels' placement, and the awkward series
// (one class, all zeros, only negatives, 1e-30 to 1e38, none) drawn with
// finite axes.
#include "plot/curve_chart.h"

#include <gtest/gtest.h>

#include <QCategoryAxis>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QLegendMarker>
#include <QLogValueAxis>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "plot/curve_image.h"
#include "plot/print_style.h"
#include "plot/probability_scale.h"

using namespace cp;

namespace {

using Classes = std::vector<analysis::FrequencyClass>;

const QString rule =
    QStringLiteral("sem interpolação: vazão da primeira classe com frequência acumulada ≥ p%");
const QString linear_note = QStringLiteral("escala linear: a série tem vazões nulas ou negativas");

analysis::FlowDurationCurve curve_of(Classes classes, std::vector<double> percents = {25, 50, 90}) {
  return analysis::describe_curve(std::move(classes), percents, std::nullopt);
}

// 40 once, 30 once, 20 twice: 25 %, 50 %, 100 %.
const Classes small = {{40, 1, 25, 25}, {30, 1, 25, 50}, {20, 2, 50, 100}};

const QString probability_note =
    QStringLiteral("eixo de probabilidade normal: a curva é mostrada de 0.5 % a 99.5 % do tempo");

// Φ⁻¹ of the percents used below, from SciPy: norm.ppf(p / 100).
constexpr double z_0_5 = -2.575829303548901;
constexpr double z_25 = -0.6744897501960817;
constexpr double z_75 = 0.6744897501960817;
constexpr double z_90 = 1.2815515655446004;
constexpr double z_99_5 = 2.5758293035489004;

// The points of `series`, compared within 1e-12 of `expected`.
void expect_points_near(const QXYSeries& series, const QList<QPointF>& expected) {
  const QList<QPointF> points = series.points();
  ASSERT_EQ(points.size(), expected.size());
  for (qsizetype i = 0; i < points.size(); ++i) {
    EXPECT_NEAR(points[i].x(), expected[i].x(), 1e-12) << i;
    EXPECT_NEAR(points[i].y(), expected[i].y(), 1e-12) << i;
  }
}

// The names the legend shows, in the order it shows them.
QStringList legend_names(plot::CurveChart& chart) {
  QStringList names;
  for (QLegendMarker* marker : chart.legend()->markers())
    if (marker->isVisible()) names << marker->label();
  if (chart.legend()->reverseMarkers()) std::reverse(names.begin(), names.end());
  return names;
}

// A chart laid out as a picture draws it: in a scene, at the picture's size.
struct LaidOutChart {
  explicit LaidOutChart(const analysis::FlowDurationCurve& curve, const plot::CurveOptions& options = {})
      : chart(new plot::CurveChart(QStringLiteral("POSTO.DSC"), curve, plot::image_width, options)) {
    scene.addItem(chart);
    chart->resize(plot::image_width, plot::image_height);
    chart->layout()->activate();
  }
  QGraphicsScene scene;
  plot::CurveChart* chart;  // owned by the scene
};

QList<QPointF> points_of(const QXYSeries& series) { return series.points(); }

TEST(CurveChart, ASmallCurve) {
  plot::CurveChart chart(QStringLiteral("POSTO.DSC"), curve_of(small), 1000);

  EXPECT_EQ(chart.title(), QStringLiteral("POSTO.DSC"));
  ASSERT_EQ(chart.series().size(), 4);
  EXPECT_EQ(chart.series()[0], &chart.step_series());
  EXPECT_EQ(chart.step_series().name(), QStringLiteral("Curva de permanência"));
  EXPECT_EQ(points_of(chart.step_series()),
            (QList<QPointF>{{0, 40}, {25, 40}, {25, 30}, {50, 30}, {50, 20}, {100, 20}}));

  ASSERT_EQ(chart.reference_series().size(), 3u);
  const QStringList names = {QStringLiteral("Q25 = 40"), QStringLiteral("Q50 = 30"),
                             QStringLiteral("Q90 = 20")};
  const QList<QPointF> marks = {{25, 40}, {50, 30}, {90, 20}};
  for (int i = 0; i < 3; ++i) {
    QScatterSeries& series = *chart.reference_series()[static_cast<std::size_t>(i)];
    EXPECT_EQ(series.name(), names[i]);
    EXPECT_EQ(points_of(series), QList<QPointF>{marks[i]});
    EXPECT_EQ(series.attachedAxes().size(), 2);
  }
  EXPECT_EQ(chart.reference_labels(), names);

  const QList<QAbstractAxis*> horizontal = chart.axes(Qt::Horizontal);
  ASSERT_EQ(horizontal.size(), 1);
  EXPECT_EQ(horizontal[0], &chart.percent_axis());
  EXPECT_EQ(chart.percent_axis().titleText(),
            QStringLiteral("Porcentagem do tempo em que a vazão é igualada ou superada (%)"));
  EXPECT_EQ(chart.percent_axis().min(), 0);
  EXPECT_EQ(chart.percent_axis().max(), 100);

  const QList<QAbstractAxis*> vertical = chart.axes(Qt::Vertical);
  ASSERT_EQ(vertical.size(), 1);
  auto* flow = qobject_cast<QLogValueAxis*>(vertical[0]);
  ASSERT_NE(flow, nullptr);
  EXPECT_EQ(flow->titleText(), QStringLiteral("Vazão"));
  EXPECT_EQ(flow->min(), 10);
  EXPECT_EQ(flow->max(), 50);  // the 1-2-5 step at or above the largest flow, 40
  EXPECT_EQ(flow->base(), 10);
  EXPECT_EQ(chart.step_series().attachedAxes(), (QList<QAbstractAxis*>{&chart.percent_axis(), flow}));

  EXPECT_EQ(chart.notes(), QStringList{rule});
}

TEST(CurveChart, DryDaysKeepTheLogAxisAndTheCurveEndsWhereTheFlowReachesZero) {
  // 40 once, 8 once, 0 twice: 25 %, 50 %, and zero flow half of the time.
  const Classes dry = {{40, 1, 25, 25}, {8, 1, 25, 50}, {0, 2, 50, 100}};
  LaidOutChart laid_out(curve_of(dry, {25, 50, 90}));
  const plot::CurveChart& chart = *laid_out.chart;

  auto* flow = qobject_cast<QLogValueAxis*>(&chart.flow_axis());
  ASSERT_NE(flow, nullptr);
  EXPECT_EQ(flow->min(), 1);
  EXPECT_EQ(flow->max(), 50);
  // Labelled at 1, 2 and 5 times each power of ten, up to the axis's top.
  EXPECT_EQ(chart.flow_labels(), (QStringList{"1", "2", "5", "10", "20", "50"}));
  EXPECT_EQ(points_of(chart.step_series()), (QList<QPointF>{{0, 40}, {25, 40}, {25, 8}, {50, 8}}));
  ASSERT_NE(chart.zero_series(), nullptr);
  EXPECT_EQ(points_of(*chart.zero_series()), (QList<QPointF>{{50, 1}, {50, 50}}));
  // Q90 = 0 has no place on a log axis.
  EXPECT_EQ(chart.reference_labels(), (QStringList{"Q25 = 40", "Q50 = 8"}));
  EXPECT_EQ(chart.notes(), (QStringList{rule, QStringLiteral("vazão nula em 50.0000 % do tempo")}));
}

TEST(CurveChart, OneTwoFiveLabelsSitAtTheirFlowsBesideThePlot) {
  LaidOutChart laid_out(curve_of({{40, 1, 25, 25}, {8, 1, 25, 50}, {3, 2, 50, 100}}));
  const plot::CurveChart& chart = *laid_out.chart;
  ASSERT_EQ(chart.flow_labels().size(), 6);
  const QRectF area = chart.plotArea();
  std::vector<const QGraphicsSimpleTextItem*> labels;
  for (const QGraphicsItem* item : chart.childItems())
    if (const auto* text = dynamic_cast<const QGraphicsSimpleTextItem*>(item);
        text != nullptr && chart.flow_labels().contains(text->text()) && text->x() < area.left())
      labels.push_back(text);
  ASSERT_EQ(labels.size(), 6u);
  for (const QGraphicsSimpleTextItem* label : labels) {
    const QRectF where = label->mapRectToParent(label->boundingRect());
    EXPECT_LE(where.right(), area.left());
    // Drawn as the axis's own labels would be, which are hidden.
    EXPECT_EQ(label->brush().style(), Qt::SolidPattern);
    EXPECT_GT(label->brush().color().alpha(), 0);
    const double flow = label->text().toDouble();
    // On the log scale from 1 at the bottom to 50 at the top.
    EXPECT_NEAR(where.center().y(), area.bottom() - std::log10(flow) / std::log10(50) * area.height(), 0.5)
        << flow;
  }
  // Qt's own labels and title are hidden, so a PDF or SVG holds each text
  // once; the frame draws the title left of the labels.
  EXPECT_FALSE(chart.flow_axis().labelsVisible());
  EXPECT_FALSE(chart.flow_axis().isTitleVisible());
  int titles = 0;
  for (const QGraphicsItem* item : chart.childItems())
    if (const auto* text = dynamic_cast<const QGraphicsSimpleTextItem*>(item);
        text != nullptr && text->text() == chart.flow_axis().titleText()) {
      ++titles;
      EXPECT_LT(text->mapRectToParent(text->boundingRect()).right(), labels.front()->x());
    }
  EXPECT_EQ(titles, 1);
  // Over more than ten decades the axis is labelled by Qt.
  LaidOutChart wide(curve_of({{2e5L, 1, 50, 50}, {3e-6L, 1, 50, 100}}));
  EXPECT_TRUE(wide.chart->flow_labels().isEmpty());
}

TEST(CurveChart, TheFlowAxisTitleCarriesTheUnitWhenKnown) {
  analysis::FlowDurationCurve imported = curve_of(small);
  imported.unit = "m³/s";
  plot::CurveChart chart(QStringLiteral("56110005.csv"), imported, 1000);
  EXPECT_EQ(chart.flow_axis().titleText(), QStringLiteral("Vazão (m³/s)"));
  plot::CurveChart legacy(QStringLiteral("POSTO.DSC"), curve_of(small), 1000);
  EXPECT_EQ(legacy.flow_axis().titleText(), QStringLiteral("Vazão"));
}

TEST(CurveChart, OnTheProbabilityAxis) {
  // Q0.2 and Q100 lie beyond 0.5 % and 99.5 %: not marked.
  const plot::CurveOptions probability{plot::PercentAxisKind::probability, std::nullopt, {}};
  plot::CurveChart chart(QStringLiteral("POSTO.DSC"), curve_of(small, {0.2, 25, 90, 100}), 1000, probability);

  auto* percent = qobject_cast<QCategoryAxis*>(&chart.percent_axis());
  ASSERT_NE(percent, nullptr);
  EXPECT_EQ(chart.percent_axis_kind(), plot::PercentAxisKind::probability);
  EXPECT_EQ(percent->titleText(),
            QStringLiteral("Porcentagem do tempo em que a vazão é igualada ou superada (%)"));
  EXPECT_EQ(percent->categoriesLabels(),
            (QStringList{"1", "5", "10", "20", "50", "80", "90", "95", "99"}));
  EXPECT_NEAR(percent->endValue(QStringLiteral("90")), z_90, 1e-12);
  EXPECT_NEAR(percent->endValue(QStringLiteral("50")), 0, 1e-12);
  EXPECT_NEAR(percent->min(), z_0_5, 1e-12);
  EXPECT_NEAR(percent->max(), z_99_5, 1e-12);

  // The first and last steps are cut at 0.5 % and 99.5 %.
  expect_points_near(chart.step_series(),
                     {{z_0_5, 40}, {z_25, 40}, {z_25, 30}, {0, 30}, {0, 20}, {z_99_5, 20}});
  EXPECT_EQ(chart.reference_labels(), (QStringList{"Q25 = 40", "Q90 = 20"}));
  ASSERT_EQ(chart.reference_series().size(), 2u);
  expect_points_near(*chart.reference_series()[0], {{z_25, 40}});
  expect_points_near(*chart.reference_series()[1], {{z_90, 20}});

  auto* flow = qobject_cast<QLogValueAxis*>(&chart.flow_axis());
  ASSERT_NE(flow, nullptr);
  EXPECT_EQ(flow->min(), 10);
  EXPECT_EQ(flow->max(), 50);
  EXPECT_EQ(chart.notes(), (QStringList{rule, probability_note}));
  EXPECT_FALSE(chart.legend()->isVisible());

  // A flood of 0.1 % of the time lies wholly beyond the axis: not drawn,
  // not even as a riser at its end.
  const Classes flood = {{90, 1, 0.1L, 0.1L}, {50, 999, 99.9L, 100}};
  plot::CurveChart cut(QStringLiteral("CHEIA.DSC"), curve_of(flood, {50}), 1000, probability);
  expect_points_near(cut.step_series(), {{z_0_5, 50}, {z_99_5, 50}});
}

TEST(CurveChart, OnTheProbabilityAxisNoClassLeftOutMovesTheLineByAPixel) {
  // 100 000 classes of 0.001 % each: near the axis's ends a pixel spans
  // about 0.0075 %, so thinning by the linear axis's 0.1 % a pixel would
  // leave steps a dozen pixels wide there.
  Classes classes;
  for (int i = 0; i < 100'000; ++i) classes.push_back({100'000.0L - i, 1, 0, 0});
  const plot::CurveOptions probability{plot::PercentAxisKind::probability, std::nullopt, {}};
  plot::CurveChart chart(QStringLiteral("X"), curve_of(classes, {}), 1000, probability);

  // Each class's riser, at Φ⁻¹ of its cumulative percent, lies less than a
  // pixel past the last point drawn at or before it.
  const double pixel = 2 * z_99_5 / 1000;
  std::vector<double> drawn;
  for (const QPointF& point : chart.step_series().points()) drawn.push_back(point.x());
  ASSERT_GT(drawn.size(), 2u);
  for (int i = 500; i < 99'500; ++i) {
    const double riser = plot::probability_position((i + 1) / 1000.0);
    const auto after = std::upper_bound(drawn.begin(), drawn.end(), riser);
    ASSERT_NE(after, drawn.begin()) << i;
    ASSERT_LT(riser - *(after - 1), pixel) << i;
  }
}

TEST(CurveChart, TheAnnualBandBesideTheCurve) {
  // At 60 % the low value is missing: the point is left out of all three.
  plot::CurveBand band{{25, 50, 60, 75},
                       {35, 25, std::nan(""), 15},
                       {38, 28, 26, 18},
                       {150, 32, 30, 22}};
  LaidOutChart laid_out(curve_of(small), {plot::PercentAxisKind::linear, band, {}});
  plot::CurveChart& chart = *laid_out.chart;

  ASSERT_NE(chart.band_series(), nullptr);
  ASSERT_NE(chart.median_series(), nullptr);
  // The band under the median, both under the curve and its marks.
  ASSERT_EQ(chart.series().size(), 6);
  EXPECT_EQ(chart.series()[0], chart.band_series());
  EXPECT_EQ(chart.series()[1], chart.median_series());
  EXPECT_EQ(chart.series()[2], &chart.step_series());
  EXPECT_EQ(points_of(*chart.band_series()->upperSeries()), (QList<QPointF>{{25, 150}, {50, 32}, {75, 22}}));
  EXPECT_EQ(points_of(*chart.band_series()->lowerSeries()), (QList<QPointF>{{25, 35}, {50, 25}, {75, 15}}));
  EXPECT_EQ(points_of(*chart.median_series()), (QList<QPointF>{{25, 38}, {50, 28}, {75, 18}}));
  EXPECT_EQ(points_of(chart.step_series()),
            (QList<QPointF>{{0, 40}, {25, 40}, {25, 30}, {50, 30}, {50, 20}, {100, 20}}));
  for (QAbstractSeries* series : chart.series()) EXPECT_EQ(series->attachedAxes().size(), 2);

  EXPECT_TRUE(chart.legend()->isVisible());
  EXPECT_EQ(legend_names(chart),
            (QStringList{"Curva do período", "Mediana anual", "Faixa 10–90 % dos anos"}));
  EXPECT_EQ(chart.reference_labels(), (QStringList{"Q25 = 40", "Q50 = 30", "Q90 = 20"}));
  // The band's 150 widens the flow axis past the curve's 40.
  auto* flow = qobject_cast<QLogValueAxis*>(&chart.flow_axis());
  ASSERT_NE(flow, nullptr);
  EXPECT_EQ(flow->min(), 10);
  EXPECT_EQ(flow->max(), 200);
  EXPECT_EQ(chart.notes(), QStringList{rule});

  // On the probability axis the band is placed at Φ⁻¹ too.
  plot::CurveChart probability(QStringLiteral("POSTO.DSC"), curve_of(small), 1000,
                               {plot::PercentAxisKind::probability, band, {}});
  expect_points_near(*probability.median_series(), {{z_25, 38}, {0, 28}, {z_75, 18}});
  expect_points_near(*probability.band_series()->upperSeries(), {{z_25, 150}, {0, 32}, {z_75, 22}});

  // Without a band: no band, no legend, the curve's own name.
  plot::CurveChart plain(QStringLiteral("POSTO.DSC"), curve_of(small), 1000);
  EXPECT_EQ(plain.band_series(), nullptr);
  EXPECT_EQ(plain.median_series(), nullptr);
  EXPECT_FALSE(plain.legend()->isVisible());
  EXPECT_EQ(plain.step_series().name(), QStringLiteral("Curva de permanência"));
}

TEST(CurveChart, ReferenceFlowsWithoutAValueAreNotMarked) {
  plot::CurveChart chart(QStringLiteral("VAZIO.DES"), curve_of({}), 1000);
  EXPECT_TRUE(chart.reference_series().empty());
  EXPECT_TRUE(chart.reference_labels().isEmpty());
  EXPECT_EQ(chart.series().size(), 1);
}

// A thousand classes of one observation, flows 1000 down to 1; the six
// default reference flows, three of them crowded at the low end.
analysis::FlowDurationCurve crowded_curve() {
  Classes classes;
  for (int i = 0; i < 1000; ++i) classes.push_back({1000.0L - i, 1, 0, 0});
  const std::vector<double> defaults(analysis::reference_flows::default_percents.begin(),
                                     analysis::reference_flows::default_percents.end());
  return curve_of(classes, defaults);
}

TEST(CurveChart, LabelsCoverNoMarkAndNoOtherLabelAndStayInThePlotArea) {
  LaidOutChart laid_out(crowded_curve());
  plot::CurveChart& chart = *laid_out.chart;

  std::vector<QRectF> labels;
  for (QGraphicsItem* item : laid_out.scene.items()) {
    const auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item);
    if (text != nullptr && text->isVisible() && chart.reference_labels().contains(text->text()))
      labels.push_back(text->sceneBoundingRect());
  }
  // A picture this size has room for all six.
  ASSERT_EQ(labels.size(), 6u);
  const QRectF area = chart.mapRectToScene(chart.plotArea());
  for (std::size_t i = 0; i < labels.size(); ++i) {
    EXPECT_TRUE(area.contains(labels[i])) << i;
    for (std::size_t j = i + 1; j < labels.size(); ++j)
      EXPECT_FALSE(labels[i].intersects(labels[j])) << i << j;
    for (QScatterSeries* series : chart.reference_series()) {
      const QPointF mark = chart.mapToScene(chart.mapToPosition(series->at(0), series));
      EXPECT_FALSE(labels[i].contains(mark)) << i;
    }
  }
}

// At a small, a middling and a large picture, laid out in points as a
// picture file is: every label drawn is within 5 mm of its mark and clear
// of the others; a label left out keeps its mark.
TEST(CurveChart, LabelsStayNearTheirMarksAtEverySize) {
  const plot::PictureSize sizes[] = {{400, 300, 96}, {1000, 700, 96}, {3508, 2480, 300}};
  for (const plot::PictureSize& size : sizes) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    QGraphicsScene scene;
    auto* chart = new plot::CurveChart(QStringLiteral("POSTO.DSC"), crowded_curve(), size.width);
    scene.addItem(chart);
    chart->resize(plot::layout_size(size));
    chart->layout()->activate();
    const std::vector<std::optional<QRectF>> boxes = chart->reference_label_boxes();
    ASSERT_EQ(boxes.size(), 6u);
    ASSERT_EQ(chart->reference_series().size(), 6u);
    int drawn = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      if (!boxes[i]) continue;
      ++drawn;
      const QPointF mark = chart->mapToPosition(chart->reference_series()[i]->at(0), chart->reference_series()[i]);
      const QRectF& box = *boxes[i];
      const double dx = std::max({box.left() - mark.x(), 0.0, mark.x() - box.right()});
      const double dy = std::max({box.top() - mark.y(), 0.0, mark.y() - box.bottom()});
      // Points to millimetres: 25.4 / 72.
      EXPECT_LE(std::hypot(dx, dy) * 25.4 / 72, 5.0) << i;
      EXPECT_TRUE(chart->plotArea().contains(box)) << i;
      for (std::size_t j = 0; j < boxes.size(); ++j)
        if (j != i && boxes[j]) {
          EXPECT_FALSE(box.intersects(*boxes[j])) << i << " " << j;
        }
    }
    EXPECT_GE(drawn, 3);
    if (size.width > 1000) {
      EXPECT_EQ(drawn, 6);
    }
  }
}

// On a narrow picture the notes, the title and the percent axis's title
// are broken into lines at their blanks, so that none runs past the chart's
// edge or is cut short; notes() and the plain titles keep them whole.
TEST(CurveChart, TheNotesAndTitlesFitANarrowPicture) {
  const QString title = QStringLiteral("12345678 – POSTO EXEMPLO & CIA (RIO PARAÍBA DO SUL)");
  for (const plot::PictureSize& size : {plot::PictureSize{400, 300, 96}, plot::PictureSize{1000, 700, 96}}) {
    SCOPED_TRACE(size.width);
    const bool narrow = size.width == 400;
    QGraphicsScene scene;
    auto* chart = new plot::CurveChart(title, curve_of(small), size.width);
    scene.addItem(chart);
    chart->resize(plot::layout_size(size));
    chart->layout()->activate();
    EXPECT_EQ(chart->notes(), QStringList{rule});
    const QGraphicsSimpleTextItem* note = nullptr;
    for (const QGraphicsItem* item : chart->childItems())
      if (const auto* text = dynamic_cast<const QGraphicsSimpleTextItem*>(item);
          text != nullptr && QString(text->text()).replace(QLatin1Char('\n'), QLatin1Char(' ')) == rule)
        note = text;
    ASSERT_NE(note, nullptr);
    EXPECT_LE(note->mapRectToParent(note->boundingRect()).right(), chart->size().width());
    EXPECT_EQ(note->text().contains(QLatin1Char('\n')), narrow);
    // Under the plot.
    EXPECT_GE(note->y(), chart->plotArea().bottom());
    EXPECT_EQ(chart->plain_title(), title);
    EXPECT_EQ(chart->percent_title(), QString::fromUtf8(plot::percent_axis_title));
    if (narrow) {
      // Centred lines of rich text, the "&" escaped, the words as given.
      QString shown = chart->title();
      const QString opening = QStringLiteral("<div align=\"center\">");
      ASSERT_TRUE(shown.startsWith(opening) && shown.contains(QStringLiteral("<br>")));
      shown.remove(opening).remove(QStringLiteral("</div>"));
      shown.replace(QStringLiteral("<br>"), QStringLiteral(" ")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
      EXPECT_EQ(shown, title);
      EXPECT_TRUE(chart->percent_axis().titleText().contains(QStringLiteral("<br>")));
    } else {
      EXPECT_EQ(chart->title(), title);
      EXPECT_EQ(chart->percent_axis().titleText(), QString::fromUtf8(plot::percent_axis_title));
    }
  }
}

TEST(CurveChart, AwkwardSeriesPlotWithFiniteAxes) {
  struct Case {
    const char* name;
    Classes classes;
    bool logarithmic;
    QStringList notes;
  };
  const Case cases[] = {
      {"one class", {{12.3L, 5, 100, 100}}, true, {rule}},
      {"all zeros", {{0, 10, 100, 100}}, false, {rule, linear_note}},
      {"only negative flows", {{-1, 3, 60, 60}, {-5, 2, 40, 100}}, false, {rule, linear_note}},
      {"zeros among positives: log, the share at zero said",
       {{8, 1, 0, 0}, {0, 1, 0, 0}},
       true,
       {rule, QStringLiteral("vazão nula em 50.0000 % do tempo")}},
      {"zeros and negatives among positives",
       {{8, 1, 0, 0}, {0, 1, 0, 0}, {-2, 1, 0, 0}},
       false,
       {rule, linear_note}},
      {"1e-30 to 1e38", {{1e38L, 1, 50, 50}, {1e-30L, 1, 50, 100}}, true, {rule}},
      {"no observations", {}, false, {rule, QStringLiteral("sem dados")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const analysis::FlowDurationCurve curve = curve_of(c.classes);
    LaidOutChart laid_out(curve);
    const plot::CurveChart& chart = *laid_out.chart;

    EXPECT_EQ(qobject_cast<QLogValueAxis*>(&chart.flow_axis()) != nullptr, c.logarithmic);
    EXPECT_EQ(chart.notes(), c.notes);
    for (QAbstractAxis* axis : chart.axes()) {
      const double min = axis->property("min").toDouble();
      const double max = axis->property("max").toDouble();
      EXPECT_TRUE(std::isfinite(min) && std::isfinite(max)) << min << " " << max;
      EXPECT_LT(min, max);
    }
    for (const QPointF& point : chart.step_series().points())
      EXPECT_TRUE(std::isfinite(point.x()) && std::isfinite(point.y()));
    EXPECT_TRUE(chart.plotArea().isValid());

    // And it draws, as a picture of the fixed size.
    const QImage picture =
        QImage::fromData(plot::curve_image(QStringLiteral("X"), curve, plot::ImageFormat::png));
    EXPECT_EQ(picture.size(), QSize(1000, 700));
  }
}

}  // namespace
