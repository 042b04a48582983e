#include "plot/chart_frame.h"

#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsSimpleTextItem>
#include <QLogValueAxis>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

#include "plot/percent_axis.h"

namespace cp::plot {
namespace {

// Points around the chart and between the plot and its notes.
constexpr double chart_margin = 9;
constexpr double note_gap = 3;
// From a flow label's right end to the plot area, as Qt leaves its own.
constexpr qreal flow_label_gap = 8;
// A decade is labelled at 1, 2 and 5 when it is this many labels tall; two
// labels' centres are at least this many labels apart.
constexpr double steps_decade_labels = 4.5;
// The percent axis is labelled every 10 % when ten labels' widths fit
// this many times in the plot's width.
constexpr double percent_label_spacing = 2;
// Points of the title's room kept free, as Qt keeps some of it.
constexpr double title_slack = 30;
// Points between the flow axis's title and its labels.
constexpr double flow_title_gap = 4;
constexpr double label_spacing = 1.2;

QString flow_label_text(double flow) { return QString::asprintf("%g", flow); }

// `text` broken at its blanks into lines no wider than `width` in `font`
// (a word wider than that alone on its line).
QStringList broken_lines(const QString& text, const QFont& font, qreal width) {
  const QFontMetricsF metrics(font);
  QStringList lines;
  for (const QString& word : text.split(QLatin1Char(' '))) {
    if (!lines.isEmpty() && metrics.horizontalAdvance(lines.back() + QLatin1Char(' ') + word) <= width)
      lines.back() += QLatin1Char(' ') + word;
    else
      lines << word;
  }
  return lines;
}

// `text` as it is when it fits in `width`, else as rich text: its
// broken_lines escaped, centred, joined by "<br>" (Qt's titles take rich
// text).
QString centred_lines(const QString& text, const QFont& font, qreal width) {
  QStringList lines = broken_lines(text, font, width);
  if (lines.size() < 2) return text;
  for (QString& line : lines) line = line.toHtmlEscaped();
  return QStringLiteral("<div align=\"center\">") + lines.join(QStringLiteral("<br>")) + QStringLiteral("</div>");
}

}  // namespace

QString flow_axis_title_with(const char* title, const std::string& unit) {
  QString text = QString::fromUtf8(title);
  if (!unit.empty()) text += QStringLiteral(" (") + QString::fromStdString(unit) + QLatin1Char(')');
  return text;
}

void DrawnFlows::add(const QList<QPointF>& line) {
  for (const QPointF& point : line) {
    const double flow = point.y();
    if (!extent_) extent_.emplace(FlowExtent{flow, flow, std::nullopt});
    extent_->smallest = std::min(extent_->smallest, flow);
    extent_->largest = std::max(extent_->largest, flow);
    // value_or(flow) lets the first positive flow set the minimum: flows 0, 5 and 2 give smallest
    // 0, largest 5 and smallest_positive 2.
    if (flow > 0) extent_->smallest_positive = std::min(extent_->smallest_positive.value_or(flow), flow);
  }
}

FlowAxis DrawnFlows::axis() const { return extent_ ? flow_axis_over(*extent_) : flow_axis({}); }

QList<QPointF> shown_on(const FlowAxis& axis, const QList<QPointF>& line) {
  if (axis.scale != FlowScale::logarithmic) return line;
  QList<QPointF> shown;
  std::copy_if(line.begin(), line.end(), std::back_inserter(shown), [](const QPointF& point) { return point.y() > 0; });
  return shown;
}

ChartFrame::ChartFrame(const QString& title, PercentAxisKind percent_axis, const PrintStyle& style)
    : percent_axis_kind_(percent_axis), style_(style) {
  setTitle(title);
  title_ = title;
  setTitleFont(style_.font(title_points, true));
  legend()->setFont(style_.font(tick_label_points));
  legend()->hide();
  percent_axis_ = make_percent_axis(percent_axis, this);
  addAxis(percent_axis_, Qt::AlignBottom);
  percent_title_ = percent_axis_->titleText();
  connect(this, &QChart::plotAreaChanged, this, &ChartFrame::fit_percent_axis);
}

// The linear axis every 10 % where the plot is wide enough for the labels
// with room between them, else every 20 %; the title in lines as wide as
// the plot.
void ChartFrame::fit_percent_axis() {
  if (percent_axis_kind_ == PercentAxisKind::linear) {
    const QFontMetricsF metrics(percent_axis_->labelsFont());
    const qreal widest = metrics.horizontalAdvance(QStringLiteral("100"));
    const int ticks = plotArea().width() / 10 >= percent_label_spacing * widest ? 11 : 6;
    if (percent_axis_->tickCount() != ticks) percent_axis_->setTickCount(ticks);
  }
  const QString shown = centred_lines(percent_title_, percent_axis_->titleFont(), plotArea().width());
  if (shown != percent_axis_->titleText()) percent_axis_->setTitleText(shown);
}

void ChartFrame::add_flow_axis(const FlowAxis& range, const QString& title) {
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
  flow_axis_->setTitleText(title);
  addAxis(flow_axis_, Qt::AlignLeft);
  apply_print_style(*this, style_);
  if (!range.labelled_flows.empty()) {
    // Qt labels a log axis at its decades only: its labels and its title are
    // hidden, and the frame draws the 1-2-5 labels and the title in their
    // place, as the chart's theme (applied by addAxis) draws them, in room
    // kept by the left margin.
    qreal widest = 0;
    for (const double flow : range.labelled_flows) {
      auto* label = new QGraphicsSimpleTextItem(flow_label_text(flow), this);
      label->setFont(flow_axis_->labelsFont());
      label->setBrush(flow_axis_->labelsBrush());
      widest = std::max(widest, label->boundingRect().width());
      flow_labels_.emplace_back(flow, label);
    }
    flow_title_ = new QGraphicsSimpleTextItem(title, this);
    flow_title_->setFont(flow_axis_->titleFont());
    flow_title_->setBrush(flow_axis_->titleBrush());
    flow_title_->setRotation(-90);
    flow_axis_->setLabelsVisible(false);
    flow_axis_->setTitleVisible(false);
    flow_label_room_ = widest + flow_label_gap + style_.units(flow_title_gap) + flow_title_->boundingRect().height();
    set_margins(0);
    connect(this, &QChart::plotAreaChanged, this, &ChartFrame::place_flow_labels);
  }
}

void ChartFrame::set_margins(qreal notes_height) {
  const auto margin = static_cast<int>(std::lround(style_.units(chart_margin)));
  setMargins(QMargins(margin + static_cast<int>(std::ceil(flow_label_room_)), margin, 2 * margin,
                      margin + static_cast<int>(std::ceil(notes_height))));
}

void ChartFrame::attach(QAbstractSeries* series) {
  // Qt attaches an axis only to a series already in the same chart, so addSeries comes first.
  addSeries(series);
  series->attachAxis(percent_axis_);
  series->attachAxis(flow_axis_);
}

void ChartFrame::add_notes(const QStringList& notes) {
  for (const QString& note : notes) {
    auto* item = new QGraphicsSimpleTextItem(note, this);
    item->setFont(style_.font(tick_label_points));
    notes_.emplace_back(note, item);
  }
  place_notes();
}

// Each note broken into lines at its blanks where it is wider than the
// chart, then the notes stacked from the bottom margin up; the room under
// the plot follows their height.
void ChartFrame::place_notes() {
  if (notes_.empty()) return;
  const double margin = style_.units(chart_margin);
  const qreal width = std::max<qreal>(size().width() - 2 * margin, 1);
  qreal height = 0;
  for (auto& [note, item] : notes_) {
    item->setText(broken_lines(note, item->font(), width).join(QLatin1Char('\n')));
    height += item->boundingRect().height();
  }
  if (height != notes_height_) {
    notes_height_ = height;
    set_margins(height + style_.units(note_gap));
  }
  qreal y = size().height() - margin;
  for (auto note = notes_.rbegin(); note != notes_.rend(); ++note) {
    y -= note->second->boundingRect().height();
    note->second->setPos(margin, y);
  }
}

// Each label left of the plot area, centred on its flow's height: on a log
// axis from min at the bottom to max at the top. The powers of ten are
// always shown; the 2s and 5s where a decade is tall enough for three
// labels with room between them; the top of the axis, when it is not a power
// of ten, where it clears the label below it.
void ChartFrame::place_flow_labels() {
  const auto& axis = static_cast<const QLogValueAxis&>(*flow_axis_);
  const QRectF area = plotArea();
  const double low = std::log10(axis.min());
  const double span = std::log10(axis.max()) - low;
  const double decade_height = area.height() / span;
  std::optional<double> last_shown;
  for (const auto& [flow, label] : flow_labels_) {
    const QSizeF size = label->boundingRect().size();
    const double y = area.bottom() - (std::log10(flow) - low) / span * area.height();
    label->setPos(area.left() - flow_label_gap - size.width(), y - size.height() / 2);
    const double exponent = std::log10(flow);
    const bool decade = std::fabs(exponent - std::round(exponent)) < 1e-9;
    bool shown = decade || decade_height >= steps_decade_labels * size.height();
    if (shown && last_shown && *last_shown - y < label_spacing * size.height()) shown = false;
    label->setVisible(shown);
    if (shown) last_shown = y;
  }
  // Upright, centred on the plot's height, left of the widest label.
  const QRectF title = flow_title_->boundingRect();
  flow_title_->setPos(area.left() - flow_label_room_, area.center().y() + title.width() / 2);
}

QStringList ChartFrame::flow_labels() const {
  QStringList texts;
  for (const auto& [flow, label] : flow_labels_)
    if (label->isVisible()) texts << label->text();
  return texts;
}

void ChartFrame::resizeEvent(QGraphicsSceneResizeEvent* event) {
  QChart::resizeEvent(event);
  place_notes();
  fit_title();
}

// The title broken into lines at its blanks where it is wider than the
// room Qt gives it (the chart inside its margins), so that Qt does not cut
// it short.
void ChartFrame::fit_title() {
  if (title_.isEmpty()) return;
  const qreal width =
      std::max<qreal>(size().width() - margins().left() - margins().right() - style_.units(title_slack), 1);
  const QString shown = centred_lines(title_, titleFont(), width);
  if (shown == title()) return;
  setTitle(shown);
  layout()->invalidate();
}
QStringList ChartFrame::notes() const {
  QStringList texts;
  for (const auto& [note, item] : notes_) texts << note;
  return texts;
}

}  // namespace cp::plot
