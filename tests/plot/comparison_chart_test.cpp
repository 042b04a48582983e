// Several curves on one chart: one labelled step line each in its own
// colour with a legend, the flows divided by each curve's mean when
// normalising (means worked out by hand), the curves that cannot be drawn
// said in the notes, and the probability axis shared by all.
#include "plot/comparison_chart.h"

#include <gtest/gtest.h>

#include <QCategoryAxis>
#include <QLogValueAxis>
#include <set>
#include <vector>

using namespace cp;

namespace {

using Classes = std::vector<analysis::FrequencyClass>;

// A class is its flow, its count, its share of the time and the cumulative share, in percent, with
// the highest flow first: {20, 2, 50, 100} is a flow of 20 seen twice, half of the time, ending at
// 100 %. The 50 % asked of describe_curve is a placeholder argument here; no test in this suite
// reads a flow at a given percent.
analysis::FlowDurationCurve curve_of(Classes classes) {
  const std::vector<double> percents = {50};
  return analysis::describe_curve(std::move(classes), percents, std::nullopt);
}

// 40 once, 30 once, 20 twice: mean (40 + 30 + 2 x 20) / 4 = 27.5.
const analysis::FlowDurationCurve first = curve_of({{40, 1, 25, 25}, {30, 1, 25, 50}, {20, 2, 50, 100}});
// 10 once, 5 three times: mean (10 + 3 x 5) / 4 = 6.25.
const analysis::FlowDurationCurve second = curve_of({{10, 1, 25, 25}, {5, 3, 75, 100}});

// The curve is cut at both ends because the normal quantile of 0 % and of 100 % is infinite.
const QString probability_note =
    QStringLiteral("eixo de probabilidade normal: a curva é mostrada de 0.5 % a 99.5 % do tempo");

// Names the curves that have a series, in the chart's order, so a curve left out shows as a
// missing name.
QStringList names_of(const plot::ComparisonChart& chart) {
  QStringList names;
  for (const QLineSeries* series : chart.curve_series()) names << series->name();
  return names;
}

TEST(ComparisonChart, OneLabelledCurveEachInItsOwnColour) {
  // The labelled curves point at the curves and do not own them, so a curve must outlive the
  // building of its chart.
  const std::vector<plot::LabelledCurve> curves = {{"56110000", &first}, {"POSTO.DSC", &second}};
  plot::ComparisonChart chart(curves, 1000, {});

  EXPECT_EQ(chart.title(), QStringLiteral("Curvas de permanência"));
  EXPECT_EQ(names_of(chart), (QStringList{"56110000", "POSTO.DSC"}));
  ASSERT_EQ(chart.curve_series().size(), 2u);
  // Each class gives a flat step of two points, from the previous cumulative percent to its own:
  // 30 runs from 25 to 50. Two neighbours share an x, which draws the vertical drop between them.
  EXPECT_EQ(chart.curve_series()[0]->points(),
            (QList<QPointF>{{0, 40}, {25, 40}, {25, 30}, {50, 30}, {50, 20}, {100, 20}}));
  EXPECT_EQ(chart.curve_series()[1]->points(), (QList<QPointF>{{0, 10}, {25, 10}, {25, 5}, {100, 5}}));
  EXPECT_NE(chart.curve_series()[0]->pen().color(), chart.curve_series()[1]->pen().color());
  // The two are the flow axis and the percent axis; Qt Charts scales a series by the axes attached
  // to it.
  for (QLineSeries* series : chart.curve_series()) EXPECT_EQ(series->attachedAxes().size(), 2);
  EXPECT_TRUE(chart.legend()->isVisible());

  EXPECT_EQ(chart.flow_axis().titleText(), QStringLiteral("Vazão"));
  // The accessor returns the general axis type. The cast gives null for any other kind of axis, so
  // it also proves that the scale is logarithmic.
  auto* flow = qobject_cast<QLogValueAxis*>(&chart.flow_axis());
  ASSERT_NE(flow, nullptr);
  // The lower end is the power of ten at or below the smallest flow, here 5, and not a 1-2-5 step
  // as at the top.
  EXPECT_EQ(flow->min(), 1);
  EXPECT_EQ(flow->max(), 50);  // the 1-2-5 step at or above the largest flow
  EXPECT_EQ(chart.percent_axis().min(), 0);
  EXPECT_EQ(chart.percent_axis().max(), 100);
  EXPECT_TRUE(chart.notes().isEmpty());
}

// --titulo's text in place of the default title; an empty one leaves none.
TEST(ComparisonChart, TitledAsTold) {
  const std::vector<plot::LabelledCurve> curves = {{"56110000 – JACAREÍ", &first}};
  // An empty title differs from one that is not set: options left at their default give "Curvas de
  // permanência". In both cases the curve keeps its own label.
  for (const char* title : {"Bacia do Paraíba", ""}) {
    plot::ComparisonOptions options;
    options.title = title;
    const plot::ComparisonChart chart(curves, 1000, options);
    EXPECT_EQ(chart.title(), QString::fromUtf8(title));
    EXPECT_EQ(names_of(chart), QStringList{QStringLiteral("56110000 – JACAREÍ")});
  }
}

TEST(ComparisonChart, NormalisingDividesEachCurveByItsMeanFlow) {
  const std::vector<plot::LabelledCurve> curves = {{"A", &first}, {"B", &second}};
  plot::ComparisonChart chart(curves, 1000, {plot::PercentAxisKind::linear, true, {}});

  EXPECT_EQ(chart.flow_axis().titleText(), QStringLiteral("Vazão / vazão média"));
  ASSERT_EQ(chart.curve_series().size(), 2u);
  // 40, 30, 20 over 27.5: 16/11, 12/11, 8/11; 10 and 5 over 6.25: 1.6, 0.8.
  const std::vector<std::vector<double>> expected = {{16.0 / 11, 16.0 / 11, 12.0 / 11, 12.0 / 11, 8.0 / 11, 8.0 / 11},
                                                     {1.6, 1.6, 0.8, 0.8}};
  // Just the flows are compared, since dividing by the mean does not move a point along the
  // percent axis. The comparison allows for the last-digit rounding of the division.
  for (std::size_t c = 0; c < 2; ++c) {
    const QList<QPointF> points = chart.curve_series()[c]->points();
    ASSERT_EQ(static_cast<std::size_t>(points.size()), expected[c].size());
    for (std::size_t i = 0; i < expected[c].size(); ++i)
      EXPECT_DOUBLE_EQ(points[static_cast<qsizetype>(i)].y(), expected[c][i]) << c << " " << i;
  }
  auto* flow = qobject_cast<QLogValueAxis*>(&chart.flow_axis());
  ASSERT_NE(flow, nullptr);
  // The smallest ratio is 8/11, about 0.73, so the axis starts at 0.1; the largest is 1.6, and the
  // next 1-2-5 step is 2.
  EXPECT_EQ(flow->min(), 0.1);
  EXPECT_EQ(flow->max(), 2);
}

TEST(ComparisonChart, TheFlowAxisCarriesTheUnitTheCurvesShare) {
  // Copies, so that the curves shared by the other tests stay without a unit.
  analysis::FlowDurationCurve imported = first;
  imported.unit = "m³/s";
  analysis::FlowDurationCurve also_imported = second;
  also_imported.unit = "m³/s";
  const std::vector<plot::LabelledCurve> both = {{"A", &imported}, {"B", &also_imported}};
  EXPECT_EQ(plot::ComparisonChart(both, 1000, {}).flow_axis().titleText(), QStringLiteral("Vazão (m³/s)"));
  // One curve without a unit is enough to drop it from the axis, since the label would not hold
  // for both.
  const std::vector<plot::LabelledCurve> mixed = {{"A", &imported}, {"POSTO.DSC", &second}};
  EXPECT_EQ(plot::ComparisonChart(mixed, 1000, {}).flow_axis().titleText(), QStringLiteral("Vazão"));
  // A flow divided by a flow has no unit, so the one the curves share is not shown.
  EXPECT_EQ(plot::ComparisonChart(both, 1000, {plot::PercentAxisKind::linear, true, {}}).flow_axis().titleText(),
            QStringLiteral("Vazão / vazão média"));
}

TEST(ComparisonChart, CurvesThatCannotBeDrawnAreSaidInTheNotes) {
  const analysis::FlowDurationCurve empty = curve_of({});
  // Its mean is 0, which nothing can be divided by. It has data all the same, so it is treated
  // differently from the empty curve.
  const analysis::FlowDurationCurve zeros = curve_of({{0, 3, 100, 100}});
  const std::vector<plot::LabelledCurve> curves = {{"VAZIO", &empty}, {"ZEROS", &zeros}, {"A", &first}};

  plot::ComparisonChart normalised(curves, 1000, {plot::PercentAxisKind::linear, true, {}});
  EXPECT_EQ(names_of(normalised), QStringList{"A"});
  EXPECT_EQ(normalised.notes(),
            (QStringList{"VAZIO: sem dados", "ZEROS: vazão média nula ou negativa, não normalizada"}));

  // Not normalised, the log axis stays over A's flows; the zeros' curve has
  // no point on it, and its share at zero is said.
  plot::ComparisonChart plain(curves, 1000, {});
  // The empty curve gets no series at all, while the zeros keep one without points, as zero has no
  // place on a logarithmic scale.
  EXPECT_EQ(names_of(plain), (QStringList{"ZEROS", "A"}));
  EXPECT_NE(qobject_cast<QLogValueAxis*>(&plain.flow_axis()), nullptr);
  EXPECT_TRUE(plain.curve_series()[0]->points().isEmpty());
  EXPECT_EQ(plain.notes(), (QStringList{"VAZIO: sem dados", "ZEROS: vazão nula em 100.0000 % do tempo"}));

  // A negative flow turns the axis linear, and the zeros are drawn.
  const analysis::FlowDurationCurve negative = curve_of({{2, 1, 50, 50}, {-1, 1, 50, 100}});
  const std::vector<plot::LabelledCurve> with_negative = {{"ZEROS", &zeros}, {"NEG", &negative}};
  plot::ComparisonChart linear(with_negative, 1000, {});
  EXPECT_EQ(qobject_cast<QLogValueAxis*>(&linear.flow_axis()), nullptr);
  // The single class at flow 0 gives the two ends of one step.
  EXPECT_EQ(linear.curve_series()[0]->points().size(), 2);
  // On this scale the zeros are visible, so the note about the share of time at zero is not given.
  EXPECT_EQ(linear.notes(), QStringList{"escala linear: uma das séries tem vazões nulas ou negativas"});

  const std::vector<plot::LabelledCurve> nothing = {{"VAZIO", &empty}};
  plot::ComparisonChart none(nothing, 1000, {});
  EXPECT_TRUE(none.curve_series().empty());
  // The first note is about the curve, the second about the chart, which has nothing left to draw.
  EXPECT_EQ(none.notes(), (QStringList{"VAZIO: sem dados", "sem dados"}));
}

TEST(ComparisonChart, OnTheProbabilityAxis) {
  const std::vector<plot::LabelledCurve> curves = {{"A", &first}, {"B", &second}};
  plot::ComparisonChart chart(curves, 1000, {plot::PercentAxisKind::probability, false, {}});

  // The points lie at normal quantiles while the labels show percents, which is what the category
  // axis is for.
  EXPECT_NE(qobject_cast<QCategoryAxis*>(&chart.percent_axis()), nullptr);
  // Φ⁻¹(0.005) and Φ⁻¹(0.25) from SciPy (norm.ppf).
  const QList<QPointF> points = chart.curve_series()[1]->points();
  ASSERT_EQ(points.size(), 4);
  // The curve starts at 0 % and ends at 100 %, but is drawn from 0.5 % to 99.5 %: the outer points
  // lie at equal distances on either side of zero, and the step at 25 % keeps its own place.
  EXPECT_NEAR(points[0].x(), -2.575829303548901, 1e-12);
  EXPECT_NEAR(points[1].x(), -0.6744897501960817, 1e-12);
  EXPECT_NEAR(points[3].x(), 2.5758293035489004, 1e-12);
  // The note is given once for the chart, not once for each curve.
  EXPECT_EQ(chart.notes(), QStringList{probability_note});
}

TEST(ComparisonChart, ColoursStayDistinctPastThePalette) {
  std::set<QRgb> colours;
  // The set drops repeated values, so 40 entries at the end mean that no two of the 40 indexes
  // gave the same colour.
  for (std::size_t i = 0; i < 40; ++i) colours.insert(plot::comparison_color(i).rgb());
  EXPECT_EQ(colours.size(), 40u);
}

}  // namespace
