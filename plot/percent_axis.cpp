/*
 * Builds the percent axis and maps data onto it, both through probability_position, so ticks and
 * series agree. The linear kind passes percents through unchanged. The probability kind works in
 * normal quantiles, so callers must place points here before adding them to a series.
 */
#include "plot/percent_axis.h"

#include <QCategoryAxis>

#include "plot/probability_scale.h"

namespace cp::plot {
namespace {

constexpr int linear_percent_ticks = 11;  // every 10 %

}  // namespace

QValueAxis* make_percent_axis(PercentAxisKind kind, QObject* parent) {
  QValueAxis* axis = nullptr;
  if (kind == PercentAxisKind::linear) {
    axis = new QValueAxis(parent);
    axis->setRange(0, 100);
    // Both ends count as ticks, so 11 of them leave ten intervals of 10 %.
    axis->setTickCount(linear_percent_ticks);
    axis->setLabelFormat(QStringLiteral("%.0f"));
  } else {
    auto* categories = new QCategoryAxis(parent);
    categories->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    const double low = probability_position(probability_low_percent);
    categories->setRange(low, probability_position(probability_high_percent));
    // The first category starts at the axis's low end; each append then gives a category's upper
    // end, which must exceed the previous one, so probability_ticks has to stay increasing.
    categories->setStartValue(low);
    for (const double tick : probability_ticks)
      categories->append(QString::number(tick), probability_position(tick));
    axis = categories;
  }
  axis->setTitleText(QString::fromUtf8(percent_axis_title));
  return axis;
}

std::optional<double> percent_position(PercentAxisKind kind, double percent) {
  if (kind == PercentAxisKind::linear) return percent;
  // Both ends are included. The check comes before the quantile, which has no finite value at 0 or
  // 100.
  if (percent < probability_low_percent || percent > probability_high_percent) return std::nullopt;
  return probability_position(percent);
}

QList<QPointF> placed_line(PercentAxisKind kind, std::span<const CurvePoint> points, double flow_divisor) {
  QList<QPointF> placed;
  if (kind == PercentAxisKind::linear) {
    placed.reserve(static_cast<qsizetype>(points.size()));
    for (const CurvePoint& point : points) placed.append({point.percent, point.flow / flow_divisor});
    return placed;
  }
  // Clipping happens in percents, before placing, so the cut flow is interpolated linearly in
  // percent, not in x.
  const std::vector<CurvePoint> shown =
      clipped_to_percents(points, probability_low_percent, probability_high_percent);
  placed.reserve(static_cast<qsizetype>(shown.size()));
  for (const CurvePoint& point : shown)
    placed.append({probability_position(point.percent), point.flow / flow_divisor});
  return placed;
}

int thinning_width(PercentAxisKind kind, int drawn_width) {
  return kind == PercentAxisKind::linear ? drawn_width : probability_thinning_width(drawn_width);
}

}  // namespace cp::plot
