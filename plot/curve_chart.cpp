/*
 * Builds the chart of a single flow-duration curve in layers: the annual band, the mark where the
 * flow reaches zero, the step line, then the reference flows. The flow axis comes before them all,
 * since its scale, taken from the step line and the band together, decides which points can be
 * drawn. Reference labels are plain graphics items rather than series, so Qt Charts does not lay
 * them out; they are placed again each time the plot area changes, from the positions of the marks
 * and of the step line. That slot reads step_series_, which must exist before the signal is
 * connected.
 */
#include "plot/curve_chart.h"

#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QLegendMarker>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "common/print_geometry.h"
#include "output/curve_summary_text.h"
#include "output/people_text.h"
#include "plot/label_placement.h"
#include "plot/step_line.h"

namespace cp::plot {

// The band's three lines as drawn on the percent axis.
struct BandLines {
  // All three are built from the same percents, so the area between low and high has matching
  // ends.
  QList<QPointF> low, median, high;
};

namespace {

// In points: the marks' size and the room kept free around a label.
constexpr double reference_marker_points = 6;
constexpr double label_gap_points = 1.5;
const QColor step_color(0x1f, 0x5f, 0xa8);
const QColor reference_color(0xc0, 0x30, 0x20);
const QColor band_color(0x2e, 0x8b, 0x3e);
// Translucent (alpha 0x40, about a quarter), so that the grid stays visible through the band.
const QColor band_fill(0x2e, 0x8b, 0x3e, 0x40);
const QColor label_backing(255, 255, 255, 220);
const QColor zero_color(0x70, 0x70, 0x70);
// Above everything Qt Charts draws (grid, series, axes).
constexpr qreal labels_z = 1000;

QString text(const char* utf8) { return QString::fromUtf8(utf8); }
QString text(const std::string& utf8) { return QString::fromStdString(utf8); }

// A label over the plot, on a pale backing so that no grid line crosses
// its text; the backing is the label's parent, and is what is placed.
QGraphicsSimpleTextItem* backed_label(const QString& text, const QFont& font, QGraphicsItem* parent) {
  // The parent owns the backing and the backing owns the label, so moving or hiding the backing
  // takes the label with it. The label is what is returned; callers reach the backing through
  // parentItem().
  auto* backing = new QGraphicsRectItem(parent);
  backing->setPen(Qt::NoPen);
  backing->setBrush(label_backing);
  backing->setZValue(labels_z);
  auto* label = new QGraphicsSimpleTextItem(text, backing);
  label->setFont(font);
  // Measured after setFont(), since the text's bounds depend on the font.
  backing->setRect(label->boundingRect());
  return label;
}

// The band's lines through its points whose three values are finite (and
// above 0 when `above_zero`).
BandLines band_lines(const CurveBand& band, PercentAxisKind axis, bool above_zero) {
  std::vector<CurvePoint> low, median, high;
  for (std::size_t i = 0; i < band.percents.size(); ++i) {
    // One unusable value drops the percent from all three lines, which then run straight between
    // the neighbouring percents.
    if (!std::isfinite(band.low[i]) || !std::isfinite(band.median[i]) || !std::isfinite(band.high[i])) continue;
    // With low 0, median 2 and high 5 the whole point goes, although the median alone could be
    // drawn on a log axis.
    if (above_zero && !(band.low[i] > 0 && band.median[i] > 0 && band.high[i] > 0)) continue;
    low.push_back({band.percents[i], band.low[i]});
    median.push_back({band.percents[i], band.median[i]});
    high.push_back({band.percents[i], band.high[i]});
  }
  return {placed_line(axis, low), placed_line(axis, median), placed_line(axis, high)};
}

}  // namespace

QString zero_flow_note(long double zero_share) {
  return QStringLiteral("vazão nula em ") + text(output::curve_summary_text::share_text(zero_share)) +
         QStringLiteral(" do tempo");
}

// "Q95 = 1,235 m³/s": the flow for people, with `decimal_separator` and the curve's `unit`.
QString reference_label(const analysis::ReferenceFlow& flow, char decimal_separator, const std::string& unit) {
  // Dereferences flow.vazao without a test; add_reference_flows() skips the flows without a value
  // before calling this.
  return QStringLiteral("Q") + text(output::curve_summary_text::percent_text(flow.percent)) + QStringLiteral(" = ") +
         text(output::people_text::flow_text(static_cast<double>(*flow.vazao), decimal_separator, unit));
}

CurveChart::CurveChart(const QString& title, const analysis::FlowDurationCurve& curve, int drawn_width,
                       const CurveOptions& options)
    : ChartFrame(title, options.axis, PrintStyle{options.units_per_point}) {
  QList<QPointF> steps =
      placed_line(options.axis, drawn_step_line(curve, thinning_width(options.axis, drawn_width)));
  DrawnFlows flows;
  flows.add(steps);
  std::optional<BandLines> band;
  if (options.band) {
    // The scale is not known yet, so the band is first built with its zero and negative values,
    // which count towards the choice of axis. If the axis turns out logarithmic, the band is built
    // again below without them; `range` stays as first computed.
    band = band_lines(*options.band, options.axis, false);
    for (const auto* line : {&band->low, &band->median, &band->high}) flows.add(*line);
  }
  const FlowAxis range = flows.axis();
  const bool log_axis = range.scale == FlowScale::logarithmic;
  if (log_axis) {
    steps = shown_on(range, steps);
    if (band) band = band_lines(*options.band, options.axis, true);
  }
  add_flow_axis(range, flow_axis_title_with(flow_axis_title, curve.unit));
  // Series are attached from back to front: the band and the zero mark go first so that the step
  // line and the reference marks lie over them.
  if (band) add_band(*band);
  // A curve without observations has no flow summary; its share is taken as 0, so it gets neither
  // zero mark nor zero-flow note.
  const long double zero_share = curve.summary.flows ? curve.summary.flows->zero_share : 0;
  if (log_axis && zero_share > 0) add_zero_mark(range, zero_share);

  step_series_ = new QLineSeries(this);
  step_series_->setName(text(band ? period_series_name : step_series_name));
  step_series_->setPen(style().pen(step_color));
  step_series_->replace(steps);
  attach(step_series_);

  add_reference_flows(curve, log_axis, options.decimal_separator);

  // A series without classes has a linear axis too, but nothing to scale.
  QStringList notes{text(analysis::reference_flows::rule_text)};
  if (curve.classes.empty()) {
    notes << text(output::curve_summary_text::no_value);
  } else if (!log_axis) {
    notes << text(linear_scale_note);
  } else if (zero_share > 0) {
    notes << zero_flow_note(zero_share);
  }
  if (options.axis == PercentAxisKind::probability) notes << text(probability_axis_note);
  add_notes(notes);
}

void CurveChart::add_band(const BandLines& lines) {
  band_series_ = new QAreaSeries(this);
  // Children of the area series, so they are destroyed with it. They are not attached themselves:
  // the area series draws from them.
  auto* upper = new QLineSeries(band_series_);
  auto* lower = new QLineSeries(band_series_);
  upper->replace(lines.high);
  lower->replace(lines.low);
  band_series_->setUpperSeries(upper);
  band_series_->setLowerSeries(lower);
  band_series_->setName(text(band_series_name));
  band_series_->setBrush(band_fill);
  band_series_->setPen(style().pen(band_fill, grid_line_points));
  attach(band_series_);

  median_series_ = new QLineSeries(this);
  median_series_->setName(text(median_series_name));
  QPen pen = style().pen(band_color);
  pen.setStyle(Qt::DashLine);
  median_series_->setPen(pen);
  median_series_->replace(lines.median);
  attach(median_series_);

  legend()->setAlignment(Qt::AlignTop);
  // The band is drawn first, under the curve; the legend names the curve
  // first.
  legend()->setReverseMarkers(true);
  legend()->show();
}

void CurveChart::add_zero_mark(const FlowAxis& range, long double zero_share) {
  // The curve gives the time a flow is equalled or exceeded, so zero flows fill its right end:
  // with 12.5 % of the time at zero, the line stands at 87.5 %.
  const std::optional<double> x =
      percent_position(percent_axis_kind(), static_cast<double>(100.0L - zero_share));
  // A percent the axis cannot show leaves zero_series_ null, which is how callers learn that there
  // is no mark.
  if (!x) return;
  zero_series_ = new QLineSeries(this);
  QPen pen = style().pen(zero_color);
  pen.setStyle(Qt::DashLine);
  zero_series_->setPen(pen);
  zero_series_->replace(QList<QPointF>{{*x, range.min}, {*x, range.max}});
  attach(zero_series_);
  // The legend has a marker for the series only once it is attached, so hiding it must come after
  // attach().
  for (QLegendMarker* marker : legend()->markers(zero_series_)) marker->setVisible(false);
}

void CurveChart::add_reference_flows(const analysis::FlowDurationCurve& curve, bool log_axis,
                                     char decimal_separator) {
  for (const analysis::ReferenceFlow& flow : curve.reference_flows) {
    // On a linear axis zero and negative reference flows keep their marks; on a log axis they have
    // no position, and !(x > 0) leaves out NaN too.
    if (!flow.vazao || (log_axis && !(*flow.vazao > 0))) continue;
    const std::optional<double> x = percent_position(percent_axis_kind(), flow.percent);
    if (!x) continue;
    auto* series = new QScatterSeries(this);
    const QString label = reference_label(flow, decimal_separator, curve.unit);
    series->setName(label);
    // The series holds exactly one point; place_reference_labels() reads it as at(0).
    series->append(*x, static_cast<double>(*flow.vazao));
    series->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    series->setMarkerSize(style().units(reference_marker_points));
    series->setColor(reference_color);
    series->setBorderColor(reference_color);
    series->setPen(style().pen(reference_color));
    attach(series);
    // The marks are labelled on the plot, not in the legend.
    for (QLegendMarker* marker : legend()->markers(series)) marker->setVisible(false);
    // The two lists grow together, so index i names a mark and its own label; placement relies on
    // this.
    reference_series_.push_back(series);
    reference_labels_.push_back(backed_label(label, style().font(tick_label_points), this));
  }
  // Connected after the lists are filled. Labels have no useful position until the plot area is
  // known, and each later change of it moves the marks.
  connect(this, &QChart::plotAreaChanged, this, &CurveChart::place_reference_labels);
}

void CurveChart::place_reference_labels() {
  std::vector<Spot> marks;
  std::vector<Extent> sizes;
  for (std::size_t i = 0; i < reference_series_.size(); ++i) {
    // Mapping through the series takes its axes into account, log scale included, so everything
    // below is in chart coordinates.
    const QPointF mark = mapToPosition(reference_series_[i]->at(0), reference_series_[i]);
    marks.push_back({mark.x(), mark.y()});
    const QSizeF size = reference_labels_[i]->boundingRect().size();
    sizes.push_back({size.width(), size.height()});
  }
  // The drawn line, a spot at least every point along it.
  const double spacing = style().units(1);
  // A step line has long straight runs with points only at their ends. Extra spots are put along
  // them so that a label lying across the middle of a run is seen to touch the curve.
  std::vector<Spot> curve;
  std::optional<QPointF> previous;
  for (const QPointF& point : step_series_->points()) {
    const QPointF here = mapToPosition(point, step_series_);
    if (previous) {
      const QPointF along = here - *previous;
      // Rounded up so that spots are never farther apart than `spacing`: a run of 10 with spacing
      // 3 makes 4 pieces, hence 3 extra spots 2.5 apart. Two coincident points make one piece and
      // no extra spot.
      const int pieces = std::max(1, static_cast<int>(std::ceil(std::hypot(along.x(), along.y()) / spacing)));
      for (int piece = 1; piece < pieces; ++piece) {
        const QPointF spot = *previous + along * (static_cast<double>(piece) / pieces);
        curve.push_back({spot.x(), spot.y()});
      }
    }
    curve.push_back({here.x(), here.y()});
    previous = here;
  }
  const QRectF area = plotArea();
  // The marks are circles, so half the marker size is their radius. The reach is given in
  // millimetres of the print and turned into points, then into chart units: 5 mm is about 14.2
  // points.
  const LabelRoom room{{area.left(), area.top(), area.width(), area.height()},
                       style().units(reference_marker_points) / 2,
                       style().units(label_gap_points),
                       style().units(common::points_per_inch * label_reach_mm / common::millimetres_per_inch),
                       style().units(1)};
  const std::vector<std::optional<Box>> placed = place_labels(marks, sizes, curve, room);
  for (std::size_t i = 0; i < placed.size(); ++i) {
    QGraphicsItem& backing = *reference_labels_[i]->parentItem();
    // Set both ways on every pass, so a label hidden on a small plot comes back when the chart
    // grows. reference_label_boxes() reads this visibility to tell which labels were placed.
    backing.setVisible(placed[i].has_value());
    if (placed[i]) backing.setPos(placed[i]->left, placed[i]->top);
  }
}

std::vector<std::optional<QRectF>> CurveChart::reference_label_boxes() const {
  std::vector<std::optional<QRectF>> boxes;
  for (const QGraphicsSimpleTextItem* label : reference_labels_) {
    // The backing is a direct child of the chart, so its pos() is already in chart coordinates. A
    // hidden chart hides its children as well, and every box is then empty.
    const QGraphicsItem& backing = *label->parentItem();
    if (backing.isVisible())
      boxes.emplace_back(QRectF(backing.pos(), label->boundingRect().size()));
    else
      boxes.emplace_back();
  }
  return boxes;
}

QStringList CurveChart::reference_labels() const {
  QStringList texts;
  // Includes the labels hidden for want of room, so the list keeps the same length and order as
  // reference_series().
  for (const QGraphicsSimpleTextItem* label : reference_labels_) texts << label->text();
  return texts;
}

}  // namespace cp::plot
