/*
 * Draws annual minima on a probability scale, with fitted curves, an optional band and an optional
 * chosen flow, as a Qt chart. The constructor builds the axes first, because each series is
 * attached to them and the dashed period line spans the flow axis's final range. Probabilities
 * become x values through one function, so ticks, curves and marks line up. Whatever depends on
 * the laid-out size is placed later: the axis labels and the chosen label when the plot area
 * changes, the notes on a resize. Lengths are given in points and converted by the style.
 */
#include "plot/minima_chart.h"

#include <QGraphicsRectItem>
#include <QFontMetricsF>
#include <QGraphicsSimpleTextItem>
#include <QLegendMarker>
#include <QPen>
#include <algorithm>
#include <array>
#include <boost/math/distributions/normal.hpp>
#include <cmath>
#include <optional>
#include <span>
#include <utility>

#include "analysis/low_flow_fits.h"
#include "common/number_text.h"
#include "plot/chart_frame.h"

namespace cp::plot {

namespace {

using output::minima_plot::MinimaPlot;

// In points: the room around the plot and above its notes, the chosen
// fit's line (twice the others'), the marks' sizes, a label's distance
// from its mark and the room kept free between two labels of an axis.
constexpr double chart_margin_points = 9;
constexpr double note_gap_points = 3;
constexpr double chosen_curve_points = 2 * line_points;
constexpr double minima_marker_points = 6;
constexpr double chosen_marker_points = 8;
// Measured from the mark's centre: half the 8-point mark plus 2 points clear, 6 in all.
constexpr double label_offset_points = chosen_marker_points / 2 + 2;
constexpr double tick_label_gap_points = 4.5;
constexpr double flow_margin = 0.05;  // of the flows' range, above the highest
constexpr qreal labels_z = 1000;
const QColor minima_color(0x10, 0x10, 0x10);
const QColor chosen_color(0xc0, 0x30, 0x20);
const QColor band_fill(0xc0, 0x30, 0x20, 0x38);
const QColor period_color(0x70, 0x70, 0x70);
// Not quite opaque, so a curve behind the label still shows faintly.
const QColor label_backing(255, 255, 255, 220);
// The fitted curves' colours by distribution, in the order of
// low_flows::methods (the empirical one's unused), so that a distribution has
// its colour in every plot; none near the minima's.
const std::array<QColor, analysis::low_flows::methods.size()> curve_colors = {
    QColor(0x1f, 0x77, 0xb4), QColor(0xff, 0x7f, 0x0e), QColor(0x2c, 0xa0, 0x2c),
    QColor(0x94, 0x67, 0xbd), QColor(0x7f, 0x7f, 0x7f), QColor(0x8c, 0x56, 0x4b),
    QColor(0xe3, 0x77, 0xc2), QColor(0x17, 0xbe, 0xcf), QColor(0xbc, 0xbd, 0x22)};

QString text(const std::string& utf8) { return QString::fromStdString(utf8); }

// The place of `probability` in minima_label_ranks; after them all when absent.
int rank_of(double probability) {
  // Compared with a tolerance because a period's probability is computed as 1 / period and may
  // differ in its last bits from the ranked value. When none matches, the result is the array's
  // size, which sorts after every real rank.
  const auto* found = std::find_if(minima_label_ranks.begin(), minima_label_ranks.end(),
                                   [probability](double ranked) { return std::fabs(ranked - probability) < 1e-12; });
  return static_cast<int>(found - minima_label_ranks.begin());
}

// "0.05", or "0,05" with a comma.
QString probability_text(double probability, char decimal_separator) {
  std::string written = common::number_text(probability);
  std::replace(written.begin(), written.end(), '.', decimal_separator);
  return text(written);
}

// The range of the flows the axis shows: the minima, the labelled Q(D,T),
// and the curves and the band where the minima lie (beyond them the fits
// may run far off).
std::pair<double, double> shown_flows(const MinimaPlot& plot) {
  // Stays empty until the first finite flow; infinities and NaN are passed over so that one failed
  // fit value cannot spoil the axis.
  std::optional<std::pair<double, double>> range;
  const auto add = [&](double flow) {
    if (!std::isfinite(flow)) return;
    if (!range) range.emplace(flow, flow);
    range->first = std::min(range->first, flow);
    range->second = std::max(range->second, flow);
  };
  for (const auto& point : plot.minima) add(point.flow);
  if (plot.chosen_flow) add(*plot.chosen_flow);
  if (!plot.minima.empty()) {
    // Taking the first and last minima as the limits relies on plot.minima being in rising order
    // of probability. The flows of each curve and of the band are parallel to plot.probabilities,
    // hence the shared index.
    const double low = plot.minima.front().probability;
    const double high = plot.minima.back().probability;
    for (std::size_t i = 0; i < plot.probabilities.size(); ++i) {
      if (plot.probabilities[i] < low || plot.probabilities[i] > high) continue;
      for (const auto& curve : plot.curves) add(curve.flows[i]);
      if (plot.band) {
        add(plot.band->lower[i]);
        add(plot.band->upper[i]);
      }
    }
  }
  if (!range) return {0, 1};
  // Zero is kept in the range even when every flow is well above it.
  double low = std::min(0.0, range->first);
  double high = range->second;
  // When all the flows are zero the range would have no height, so it becomes 0 to 1 before the
  // margin.
  if (high <= low) high = low + 1;
  const double margin = (high - low) * flow_margin;
  // A minimum of zero or below would sit on the axis, half cut.
  const bool minimum_at_bottom = !plot.minima.empty() && plot.minima.front().flow <= low;
  // Flows from 3 to 40 give 0 to 42; with a lowest minimum of 0 they give -2 to 42, which lifts
  // its mark off the axis.
  return {minimum_at_bottom ? low - margin : low, high + margin};
}

}  // namespace

// Both scales rise with the probability, which must lie strictly between 0 and 1, as the ends are
// infinitely far away. On the Gumbel scale 0.1 is at ln(-ln 0.9), about -2.25, and on the normal
// scale at about -1.28. log1p keeps the precision of 1 - p for small probabilities.
double minima_axis_position(MinimaAxisKind kind, double probability) {
  if (kind == MinimaAxisKind::gumbel) return std::log(-std::log1p(-probability));
  return boost::math::quantile(boost::math::normal_distribution<double>(), probability);
}

MinimaChart::MinimaChart(const QString& title, const MinimaPlot& plot, const MinimaOptions& options)
    : axis_kind_(options.axis), style_{options.units_per_point} {
  setTitle(title);
  add_axes(plot, options);
  apply_print_style(*this, style_);
  const auto x_of = [this](double probability) { return minima_axis_position(axis_kind_, probability); };

  if (plot.band) {
    auto* upper = new QLineSeries;
    auto* lower = new QLineSeries;
    for (std::size_t i = 0; i < plot.probabilities.size(); ++i) {
      // A probability is dropped from both edges when either value is not finite, so the two lines
      // keep the same x values.
      if (!std::isfinite(plot.band->lower[i]) || !std::isfinite(plot.band->upper[i])) continue;
      upper->append(x_of(plot.probabilities[i]), plot.band->upper[i]);
      lower->append(x_of(plot.probabilities[i]), plot.band->lower[i]);
    }
    band_series_ = new QAreaSeries(upper, lower);
    // An area series does not own its edge lines; as its children they are deleted with it.
    upper->setParent(band_series_);
    lower->setParent(band_series_);
    band_series_->setName(text(plot.band->name));
    band_series_->setBrush(band_fill);
    band_series_->setPen(style_.pen(band_fill, grid_line_points));
    attach(band_series_);
  }

  for (std::size_t c = 0; c < plot.curves.size(); ++c) {
    const auto& curve = plot.curves[c];
    auto* series = new QLineSeries(this);
    series->setName(text(curve.name));
    // The distribution picks the colour, by its index in the method order, while the position in
    // plot.curves picks the thicker line.
    series->setPen(style_.pen(curve_colors[static_cast<std::size_t>(curve.method)],
                              plot.chosen == c ? chosen_curve_points : line_points));
    // Values that are not finite are left out, so the line runs straight between the neighbours of
    // a gap.
    for (std::size_t i = 0; i < plot.probabilities.size(); ++i)
      if (std::isfinite(curve.flows[i])) series->append(x_of(plot.probabilities[i]), curve.flows[i]);
    attach(series);
    curve_series_.push_back(series);
  }

  if (plot.chosen_flow) {
    auto* period = new QLineSeries(this);
    QPen pen = style_.pen(period_color);
    pen.setStyle(Qt::DashLine);
    period->setPen(pen);
    const double x = x_of(plot.chosen_probability);
    // Read from the axis after its range was rounded, so the line reaches both edges of the plot.
    period->append(x, flow_axis_->min());
    period->append(x, flow_axis_->max());
    attach(period);
    // Comes after attach, since the legend has markers just for series already in the chart.
    hide_from_legend(period);
  }

  minima_series_ = new QScatterSeries(this);
  minima_series_->setName(QString::fromUtf8(output::minima_plot::minima_series_name));
  minima_series_->setMarkerShape(QScatterSeries::MarkerShapeCircle);
  minima_series_->setMarkerSize(style_.units(minima_marker_points));
  minima_series_->setColor(minima_color);
  minima_series_->setBorderColor(minima_color);
  minima_series_->setPen(style_.pen(minima_color));
  for (const auto& point : plot.minima) minima_series_->append(x_of(point.probability), point.flow);
  attach(minima_series_);

  if (plot.chosen_flow) {
    chosen_series_ = new QScatterSeries(this);
    chosen_series_->setName(text(plot.chosen_label));
    chosen_series_->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    chosen_series_->setMarkerSize(style_.units(chosen_marker_points));
    chosen_series_->setColor(chosen_color);
    chosen_series_->setPen(style_.pen(Qt::white));
    chosen_series_->append(x_of(plot.chosen_probability), *plot.chosen_flow);
    attach(chosen_series_);
    hide_from_legend(chosen_series_);
    // The text is a child of its backing, and the backing a child of the chart: moving the backing
    // moves both, and the chart deletes them.
    auto* backing = new QGraphicsRectItem(this);
    backing->setPen(Qt::NoPen);
    backing->setBrush(label_backing);
    backing->setZValue(labels_z);
    chosen_label_ = new QGraphicsSimpleTextItem(text(plot.chosen_label), backing);
    chosen_label_->setFont(style_.font(tick_label_points));
    // The font has to be set before this, because the text's bounds depend on it.
    backing->setRect(chosen_label_->boundingRect());
    // The mark's position on screen is known once the plot area is, so the label is placed from
    // this signal and again at each change.
    connect(this, &QChart::plotAreaChanged, this, &MinimaChart::place_chosen_label);
  }

  legend()->setAlignment(Qt::AlignRight);
  legend()->show();

  qreal height = 0;
  for (const std::string& note : plot.notes) {
    auto* item = new QGraphicsSimpleTextItem(text(note), this);
    item->setFont(style_.font(tick_label_points));
    height += item->boundingRect().height();
    notes_.push_back(item);
  }
  const int margin = static_cast<int>(std::lround(style_.units(chart_margin_points)));
  // The notes stand in a deeper bottom margin. With one unit per point and two notes 10 high, it
  // is 9 + ceil(20 + 3) = 32: the usual margin, the notes and the gap above them. Rounding up
  // keeps the plot from taking part of a note's room.
  setMargins(QMargins(margin, margin, margin,
                      margin + static_cast<int>(std::ceil(height + style_.units(note_gap_points)))));
  place_notes();
}

void MinimaChart::add_axes(const MinimaPlot& plot, const MinimaOptions& options) {
  // The probabilities are taken to be in rising order, so the first and last are the ends; without
  // any, the default limits give the axis a range.
  const double low = plot.probabilities.empty() ? output::minima_plot::lowest_probability : plot.probabilities.front();
  const double high = plot.probabilities.empty() ? output::minima_plot::highest_probability : plot.probabilities.back();
  const double from = minima_axis_position(options.axis, low);
  const double to = minima_axis_position(options.axis, high);

  probability_axis_ = new QCategoryAxis(this);
  // Puts each label at its tick; by default a category axis centres it between two ticks.
  probability_axis_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  probability_axis_->setRange(from, to);
  probability_axis_->setStartValue(from);
  const std::span<const double> ticks = options.axis == MinimaAxisKind::gumbel
                                           ? std::span<const double>(gumbel_probability_ticks)
                                           : std::span<const double>(normal_probability_ticks);
  for (const double tick : ticks)
    if (tick >= low && tick <= high)
      probability_ticks_.push_back(
          {probability_text(tick, options.decimal_separator), minima_axis_position(options.axis, tick), rank_of(tick)});
  // A category axis ignores a label it already has, or a value not beyond the last one, so the
  // ticks must have distinct labels and increase in x.
  for (const Tick& tick : probability_ticks_) probability_axis_->append(tick.label, tick.x);
  probability_axis_->setTitleText(QString::fromUtf8(probability_axis_title));
  addAxis(probability_axis_, Qt::AlignBottom);

  return_period_axis_ = new QCategoryAxis(this);
  return_period_axis_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  // No series is attached to this axis, so it is given the same range by hand. A period of 10 then
  // stands exactly above the probability 0.1.
  return_period_axis_->setRange(from, to);
  return_period_axis_->setStartValue(from);
  // A category axis takes its labels from left to right: the longest period first.
  for (auto period = output::minima_plot::marked_return_periods.rbegin();
       period != output::minima_plot::marked_return_periods.rend(); ++period)
    if (1 / *period >= low && 1 / *period <= high)
      period_ticks_.push_back({text(common::number_text(*period)), minima_axis_position(options.axis, 1 / *period),
                               rank_of(1 / *period)});
  for (const Tick& tick : period_ticks_) return_period_axis_->append(tick.label, tick.x);
  return_period_axis_->setTitleText(QString::fromUtf8(return_period_axis_title));
  // Its ticks share the plot with the probability axis, whose grid lines would otherwise be mixed
  // with a second set.
  return_period_axis_->setGridLineVisible(false);
  addAxis(return_period_axis_, Qt::AlignTop);

  const auto [flow_low, flow_high] = shown_flows(plot);
  flow_axis_ = new QValueAxis(this);
  flow_axis_->setRange(flow_low, flow_high);
  // Widens the range to round numbers, so the axis may reach further than shown_flows asked.
  flow_axis_->applyNiceNumbers();
  flow_axis_->setLabelFormat(QStringLiteral("%g"));
  flow_axis_->setTitleText(flow_axis_title_with(flow_axis_title, plot.unit));
  addAxis(flow_axis_, Qt::AlignLeft);
  connect(this, &QChart::plotAreaChanged, this, &MinimaChart::thin_labels);
}

// Keeps the labels that fit, by importance and not by position: each axis is filled in order of
// rank, a label that would touch a kept one is skipped, and the axis is rebuilt from the
// survivors. It starts from the full tick lists each time, so labels dropped in a narrow plot
// return when it grows.
void MinimaChart::thin_labels() {
  const QRectF area = plotArea();
  // Before the first layout the plot area has no width and nothing can be measured.
  if (!(area.width() > 0)) return;
  const double from = probability_axis_->min();
  const double span = probability_axis_->max() - from;
  for (const auto& [axis, ticks] : {std::pair{probability_axis_, &probability_ticks_},
                                    std::pair{return_period_axis_, &period_ticks_}}) {
    const QFontMetricsF metrics(axis->labelsFont());
    std::vector<const Tick*> by_rank;
    for (const Tick& tick : *ticks) by_rank.push_back(&tick);
    // A stable sort leaves ticks of equal rank, such as all the unranked ones, in left-to-right
    // order.
    std::stable_sort(by_rank.begin(), by_rank.end(), [](const Tick* a, const Tick* b) { return a->rank < b->rank; });
    std::vector<std::pair<qreal, qreal>> taken;  // the kept labels' left and right ends
    QStringList kept_labels;
    for (const Tick* tick : by_rank) {
      // Linear from the axis range to the plot: with the area starting at 50 and 400 wide, a tick
      // halfway along the range is at 250.
      const qreal at = area.left() + (tick->x - from) / span * area.width();
      // Each label carries half the gap on either side, so two neighbours are at least a whole gap
      // apart.
      const qreal half = metrics.horizontalAdvance(tick->label) / 2 + style_.units(tick_label_gap_points) / 2;
      if (std::any_of(taken.begin(), taken.end(),
                      [&](const auto& other) { return at - half < other.second && at + half > other.first; }))
        continue;
      taken.emplace_back(at - half, at + half);
      kept_labels << tick->label;
    }
    QStringList kept;  // from left to right, as the axis takes them
    for (const Tick& tick : *ticks)
      if (kept_labels.contains(tick.label)) kept << tick.label;
    // Changing the labels can lay out the chart again and bring the signal back here; stopping
    // when nothing differs ends that round and spares a needless rebuild.
    if (kept == axis->categoriesLabels()) continue;
    // All are removed before any is added, because append takes values in increasing order and
    // cannot put a label back between two others. The loop runs over a copy of the list, so
    // removing does not disturb it.
    for (const QString& label : axis->categoriesLabels()) axis->remove(label);
    for (const Tick& tick : *ticks)
      if (kept.contains(tick.label)) axis->append(tick.label, tick.x);
  }
}

void MinimaChart::attach(QAbstractSeries* series) {
  // The series must be in the chart before an axis can be attached to it.
  addSeries(series);
  series->attachAxis(probability_axis_);
  series->attachAxis(flow_axis_);
}

void MinimaChart::hide_from_legend(QAbstractSeries* series) {
  for (QLegendMarker* marker : legend()->markers(series)) marker->setVisible(false);
}

void MinimaChart::place_notes() {
  // Rounded as in the constructor's margins, so the notes fit the room reserved there.
  const qreal margin = std::lround(style_.units(chart_margin_points));
  qreal y = size().height() - margin;
  // Stacked upwards from the bottom margin, last note first, which leaves them reading downwards
  // in their given order.
  for (auto note = notes_.rbegin(); note != notes_.rend(); ++note) {
    y -= (*note)->boundingRect().height();
    (*note)->setPos(margin, y);
  }
}

// Below and to the right of the mark, where the curves, rising to the
// right, leave room; kept inside the plot area, over the mark when neither
// side has room for it.
void MinimaChart::place_chosen_label() {
  // Gives chart coordinates, the same ones the backing is positioned in as the chart's child.
  // Needs chosen_series_, which exists whenever this slot is connected.
  const QPointF mark = mapToPosition(chosen_series_->at(0), chosen_series_);
  const QSizeF size = chosen_label_->boundingRect().size();
  const qreal offset = style_.units(label_offset_points);
  QRectF where(mark + QPointF(offset, offset), size);
  const QRectF area = plotArea();
  // Flips to the other side of the mark instead of sliding along the edge: with the mark at 380,
  // the edge at 400 and a label 50 wide, 386 to 436 becomes 324 to 374.
  if (where.right() > area.right()) where.moveRight(mark.x() - offset);
  if (where.bottom() > area.bottom()) where.moveBottom(mark.y() - offset);
  // The left and top limits are applied last, so they win when the label is too large for the
  // space beside the mark.
  if (where.left() < area.left()) where.moveLeft(area.left());
  if (where.top() < area.top()) where.moveTop(area.top());
  chosen_label_->parentItem()->setPos(where.topLeft());
}

void MinimaChart::resizeEvent(QGraphicsSceneResizeEvent* event) {
  // The base class handles the new size first; the notes are then placed from the chart's bottom
  // edge, which has moved.
  QChart::resizeEvent(event);
  place_notes();
}

QString MinimaChart::chosen_label() const { return chosen_label_ ? chosen_label_->text() : QString(); }

QStringList MinimaChart::notes() const {
  QStringList texts;
  for (const QGraphicsSimpleTextItem* note : notes_) texts << note->text();
  return texts;
}

}  // namespace cp::plot
