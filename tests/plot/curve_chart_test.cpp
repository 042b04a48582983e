// The chart of a curve: its series, axes, titles, labels and notes for a
// small curve written by hand, the labels' placement, and the awkward
// series (one class, all zeros, only negatives, 1e-30 to 1e38, none) drawn
// with finite axes.
#include "plot/curve_chart.h"

#include <gtest/gtest.h>

#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QLogValueAxis>
#include <cmath>
#include <memory>
#include <vector>

#include "plot/curve_image.h"

namespace {

using Classes = std::vector<FrequencyClass>;

const QString rule =
    QStringLiteral("sem interpolação: vazão da primeira classe com frequência acumulada ≥ p%");
const QString linear_note = QStringLiteral("escala linear: a série tem vazões nulas ou negativas");

FlowDurationCurve curve_of(Classes classes, std::vector<double> percents = {25, 50, 90}) {
  return describe_curve(std::move(classes), percents, std::nullopt);
}

// 40 once, 30 once, 20 twice: 25 %, 50 %, 100 %.
const Classes small = {{40, 1, 25, 25}, {30, 1, 25, 50}, {20, 2, 50, 100}};

// A chart laid out as a picture draws it: in a scene, at the picture's size.
struct LaidOutChart {
  explicit LaidOutChart(const FlowDurationCurve& curve)
      : chart(new plot::CurveChart(QStringLiteral("POSTO.DSC"), curve, plot::image_width)) {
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
  EXPECT_EQ(flow->max(), 100);
  EXPECT_EQ(flow->base(), 10);
  EXPECT_EQ(chart.step_series().attachedAxes(), (QList<QAbstractAxis*>{&chart.percent_axis(), flow}));

  EXPECT_EQ(chart.notes(), QStringList{rule});
}

TEST(CurveChart, ReferenceFlowsWithoutAValueAreNotMarked) {
  plot::CurveChart chart(QStringLiteral("VAZIO.DES"), curve_of({}), 1000);
  EXPECT_TRUE(chart.reference_series().empty());
  EXPECT_TRUE(chart.reference_labels().isEmpty());
  EXPECT_EQ(chart.series().size(), 1);
}

TEST(CurveChart, LabelsCoverNoMarkAndNoOtherLabelAndStayInThePlotArea) {
  // A thousand classes of one observation, flows 1000 down to 1; the six
  // default reference flows, three of them crowded at the low end.
  Classes classes;
  for (int i = 0; i < 1000; ++i) classes.push_back({1000.0L - i, 1, 0, 0});
  const std::vector<double> defaults(reference_flows::default_percents.begin(),
                                     reference_flows::default_percents.end());
  LaidOutChart laid_out(curve_of(classes, defaults));
  plot::CurveChart& chart = *laid_out.chart;

  std::vector<QRectF> labels;
  for (QGraphicsItem* item : laid_out.scene.items()) {
    const auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item);
    if (text != nullptr && chart.reference_labels().contains(text->text()))
      labels.push_back(text->sceneBoundingRect());
  }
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
      {"zeros and negatives among positives",
       {{8, 1, 0, 0}, {0, 1, 0, 0}, {-2, 1, 0, 0}},
       false,
       {rule, linear_note}},
      {"1e-30 to 1e38", {{1e38L, 1, 50, 50}, {1e-30L, 1, 50, 100}}, true, {rule}},
      {"no observations", {}, false, {rule, QStringLiteral("sem dados")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FlowDurationCurve curve = curve_of(c.classes);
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
