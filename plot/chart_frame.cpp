#include "plot/chart_frame.h"

#include <QGraphicsSimpleTextItem>
#include <QLogValueAxis>
#include <algorithm>

#include "plot/percent_axis.h"

namespace plot {
namespace {

constexpr int chart_margin = 12;
constexpr qreal note_gap = 4;
constexpr qreal title_scale = 1.3;

}  // namespace

void DrawnFlows::add(const QList<QPointF>& line) {
  for (const QPointF& point : line) {
    if (!extent_) extent_.emplace(point.y(), point.y());
    extent_->first = std::min(extent_->first, point.y());
    extent_->second = std::max(extent_->second, point.y());
  }
}

FlowAxis DrawnFlows::axis() const {
  return extent_ ? flow_axis_between(extent_->first, extent_->second) : flow_axis({});
}

ChartFrame::ChartFrame(const QString& title, PercentAxisKind percent_axis) : percent_axis_kind_(percent_axis) {
  setTitle(title);
  QFont title_font = titleFont();
  title_font.setBold(true);
  title_font.setPointSizeF(title_font.pointSizeF() * title_scale);
  setTitleFont(title_font);
  legend()->hide();
  percent_axis_ = make_percent_axis(percent_axis, this);
  addAxis(percent_axis_, Qt::AlignBottom);
}

void ChartFrame::add_flow_axis(const FlowAxis& range, const char* title) {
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
  flow_axis_->setTitleText(QString::fromUtf8(title));
  addAxis(flow_axis_, Qt::AlignLeft);
}

void ChartFrame::attach(QAbstractSeries* series) {
  addSeries(series);
  series->attachAxis(percent_axis_);
  series->attachAxis(flow_axis_);
}

void ChartFrame::add_notes(const QStringList& notes) {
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

void ChartFrame::place_notes() {
  qreal y = size().height() - chart_margin;
  for (auto note = notes_.rbegin(); note != notes_.rend(); ++note) {
    y -= (*note)->boundingRect().height();
    (*note)->setPos(chart_margin, y);
  }
}

void ChartFrame::resizeEvent(QGraphicsSceneResizeEvent* event) {
  QChart::resizeEvent(event);
  place_notes();
}

QStringList ChartFrame::notes() const {
  QStringList texts;
  for (const QGraphicsSimpleTextItem* note : notes_) texts << note->text();
  return texts;
}

}  // namespace plot
