#include "plot/curve_chart.h"

#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QLogValueAxis>
#include <QPen>
#include <algorithm>

#include "analysis/curve_summary_text.h"
#include "plot/step_line.h"

namespace plot {
namespace {

constexpr int chart_margin = 12;
constexpr qreal note_gap = 4;
constexpr qreal step_line_width = 2;
constexpr qreal reference_marker_size = 9;
// From the mark's centre to its label, clear of the mark.
constexpr qreal label_offset = reference_marker_size / 2 + 2;
// Kept free around a label, so that two labels never touch.
constexpr qreal label_gap = 3;
constexpr int percent_ticks = 11;  // every 10 %
constexpr qreal title_scale = 1.3;
const QColor step_color(0x1f, 0x5f, 0xa8);
const QColor reference_color(0xc0, 0x30, 0x20);
const QColor label_backing(255, 255, 255, 220);
// Above everything Qt Charts draws (grid, series, axes).
constexpr qreal labels_z = 1000;

QString text(const char* utf8) { return QString::fromUtf8(utf8); }
QString text(const std::string& utf8) { return QString::fromStdString(utf8); }

// A label over the plot, on a pale backing so that no grid line crosses
// its text; the backing is the label's parent, and is what is placed.
QGraphicsSimpleTextItem* backed_label(const QString& text, QGraphicsItem* parent) {
  auto* backing = new QGraphicsRectItem(parent);
  backing->setPen(Qt::NoPen);
  backing->setBrush(label_backing);
  backing->setZValue(labels_z);
  auto* label = new QGraphicsSimpleTextItem(text, backing);
  backing->setRect(label->boundingRect());
  return label;
}

bool collides(const QRectF& where, const std::vector<QRectF>& taken) {
  return std::any_of(taken.begin(), taken.end(),
                     [&](const QRectF& other) { return where.intersects(other); });
}

// `where` moved inside `area` where it sticks out (the left and top edges
// win when it is larger).
QRectF kept_inside(QRectF where, const QRectF& area) {
  if (where.right() > area.right()) where.moveRight(area.right());
  if (where.bottom() > area.bottom()) where.moveBottom(area.bottom());
  if (where.left() < area.left()) where.moveLeft(area.left());
  if (where.top() < area.top()) where.moveTop(area.top());
  return where;
}

}  // namespace

QString reference_label(const ReferenceFlow& flow) {
  return QStringLiteral("Q") + text(curve_summary_text::percent_text(flow.percent)) + QStringLiteral(" = ") +
         text(curve_summary_text::flow_text(*flow.vazao));
}

CurveChart::CurveChart(const QString& title, const FlowDurationCurve& curve, int drawn_width) {
  setTitle(title);
  QFont title_font = titleFont();
  title_font.setBold(true);
  title_font.setPointSizeF(title_font.pointSizeF() * title_scale);
  setTitleFont(title_font);
  legend()->hide();

  step_series_ = new QLineSeries(this);
  step_series_->setName(text(step_series_name));
  QPen pen(step_color);
  pen.setWidthF(step_line_width);
  step_series_->setPen(pen);
  QList<QPointF> points;
  for (const CurvePoint& point : drawn_step_line(curve, drawn_width))
    points.append({point.percent, point.flow});
  step_series_->replace(points);
  addSeries(step_series_);

  percent_axis_ = new QValueAxis(this);
  percent_axis_->setTitleText(text(percent_axis_title));
  percent_axis_->setRange(0, 100);
  percent_axis_->setTickCount(percent_ticks);
  percent_axis_->setLabelFormat(QStringLiteral("%.0f"));
  addAxis(percent_axis_, Qt::AlignBottom);
  step_series_->attachAxis(percent_axis_);

  const FlowAxis range = plot::flow_axis(curve.classes);
  add_flow_axis(range);
  add_reference_flows(curve);

  // A series without classes has a linear axis too, but nothing to scale.
  QStringList notes{text(reference_flows::rule_text)};
  if (curve.classes.empty()) {
    notes << text(curve_summary_text::no_value);
  } else if (range.scale == FlowScale::linear) {
    notes << text(linear_scale_note);
  }
  add_notes(notes);
}

void CurveChart::add_flow_axis(const FlowAxis& range) {
  if (range.scale == FlowScale::logarithmic) {
    auto* axis = new QLogValueAxis(this);
    axis->setBase(range.tick_step);
    // Qt places the minor ticks by itself only on a decade axis.
    axis->setMinorTickCount(range.tick_step == 10.0 ? -1 : 0);
    axis->setLabelFormat(QStringLiteral("%g"));
    axis->setRange(range.min, range.max);
    flow_axis_ = axis;
  } else {
    auto* axis = new QValueAxis(this);
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setTickInterval(range.tick_step);
    axis->setLabelFormat(QStringLiteral("%g"));
    axis->setRange(range.min, range.max);
    flow_axis_ = axis;
  }
  flow_axis_->setTitleText(text(flow_axis_title));
  addAxis(flow_axis_, Qt::AlignLeft);
  step_series_->attachAxis(flow_axis_);
}

void CurveChart::add_reference_flows(const FlowDurationCurve& curve) {
  for (const ReferenceFlow& flow : curve.reference_flows) {
    if (!flow.vazao) continue;
    auto* series = new QScatterSeries(this);
    const QString label = reference_label(flow);
    series->setName(label);
    series->append(flow.percent, static_cast<double>(*flow.vazao));
    series->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    series->setMarkerSize(reference_marker_size);
    series->setColor(reference_color);
    series->setBorderColor(reference_color);
    addSeries(series);
    series->attachAxis(percent_axis_);
    series->attachAxis(flow_axis_);
    reference_series_.push_back(series);
    reference_labels_.push_back(backed_label(label, this));
  }
  connect(this, &QChart::plotAreaChanged, this, &CurveChart::place_reference_labels);
}

void CurveChart::place_reference_labels() {
  std::vector<QRectF> taken;
  std::vector<QPointF> marks;
  for (QScatterSeries* series : reference_series_) {
    marks.push_back(mapToPosition(series->at(0), series));
    const qreal half = reference_marker_size / 2;
    taken.emplace_back(marks.back() - QPointF(half, half), QSizeF(2 * half, 2 * half));
  }
  for (std::size_t i = 0; i < reference_labels_.size(); ++i) {
    QGraphicsSimpleTextItem& label = *reference_labels_[i];
    const QSizeF size = label.boundingRect().size();
    const QRectF above_right = kept_inside(
        QRectF(marks[i] + QPointF(label_offset, -label_offset - size.height()), size), plotArea());
    const QRectF below_left =
        kept_inside(QRectF(marks[i] + QPointF(-label_offset - size.width(), label_offset), size), plotArea());
    QRectF where = !collides(above_right, taken)  ? above_right
                   : !collides(below_left, taken) ? below_left
                                                  : above_right;
    while (collides(where, taken)) {
      for (const QRectF& other : taken)
        if (where.intersects(other)) where.moveBottom(other.top());
    }
    label.parentItem()->setPos(where.topLeft());
    taken.push_back(where.adjusted(-label_gap, -label_gap, label_gap, label_gap));
  }
}

QStringList CurveChart::reference_labels() const {
  QStringList texts;
  for (const QGraphicsSimpleTextItem* label : reference_labels_) texts << label->text();
  return texts;
}

void CurveChart::add_notes(const QStringList& notes) {
  qreal height = 0;
  for (const QString& note : notes) {
    auto* item = new QGraphicsSimpleTextItem(note, this);
    height += item->boundingRect().height();
    notes_.push_back(item);
  }
  setMargins(QMargins(chart_margin, chart_margin, 2 * chart_margin,
                      chart_margin + static_cast<int>(height + note_gap)));
  place_notes();
}

void CurveChart::place_notes() {
  qreal y = size().height() - chart_margin;
  for (auto note = notes_.rbegin(); note != notes_.rend(); ++note) {
    y -= (*note)->boundingRect().height();
    (*note)->setPos(chart_margin, y);
  }
}

void CurveChart::resizeEvent(QGraphicsSceneResizeEvent* event) {
  QChart::resizeEvent(event);
  place_notes();
}

QStringList CurveChart::notes() const {
  QStringList texts;
  for (const QGraphicsSimpleTextItem* note : notes_) texts << note->text();
  return texts;
}

}  // namespace plot
