/*
 * Paints two charts directly with the caller's painter: the daily flows over a strip of missing
 * days, and bars of the missing share of each year. Both take their plot rectangle from the same
 * margins, so in areas of equal left edge and width the two plots line up. Each works from back to
 * front: grid and labels, then data, then the frame over them. Only the turned axis title saves
 * and restores the painter; otherwise pen, brush and font are left as last set, so a caller sets
 * its own before drawing more.
 */
#include "plot/study_hydrograph.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>

#include "common/number_text.h"
#include "plot/chart_frame.h"
#include "plot/flow_axis.h"

namespace cp::plot {
namespace {

constexpr double tick_length = 3;

QFont text_font(double points, bool bold = false) {
  QFont font;
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

// Every how many years a label goes, so that at most ten are written.
int year_step(int years) {
  // The division is a whole-number one: 25 years give 25, then 12, then 5, so the step is 5.
  for (const int step : {1, 2, 5, 10, 20, 50})
    if (years / step <= 10) return step;
  return 100;
}

int year_of(std::chrono::sys_days day) { return static_cast<int>(std::chrono::year_month_day(day).year()); }

// The plot's inner rectangle: room at the left for the axis' title and
// the flow labels, at the top for the title, at the bottom for the years
// (and the strip).
QRectF inner(const QRectF& area, double bottom_room) {
  const QFontMetricsF metrics(text_font(8));
  // The axis title is turned, so its line height is what it takes of the width; five digits at 8
  // points stand for the widest flow label.
  const double left = QFontMetricsF(text_font(9)).height() + metrics.horizontalAdvance(QStringLiteral("00000")) +
                      2 * tick_length + 4;
  const double top = QFontMetricsF(text_font(10, true)).height() + 6;
  return area.adjusted(left, top, -6, -bottom_room);
}

void draw_title(QPainter& painter, const QRectF& area, const char* title) {
  painter.setFont(text_font(10, true));
  painter.setPen(Qt::black);
  painter.drawText(area, Qt::AlignTop | Qt::AlignHCenter, QString::fromUtf8(title));
}

// The title of the upright axis, turned, along the left of `area` beside
// `plot`'s height.
void draw_axis_title(QPainter& painter, const QRectF& area, const QRectF& plot, const QString& title) {
  painter.save();
  painter.setFont(text_font(9, true));
  painter.setPen(Qt::black);
  // With the origin at the plot's lower left and a quarter turn counterclockwise, x runs up the
  // plot and y runs to the right. The text's rectangle is therefore as wide as the plot is high,
  // and one line high.
  painter.translate(area.left(), plot.bottom());
  painter.rotate(-90);
  painter.drawText(QRectF(0, 0, plot.height(), QFontMetricsF(text_font(9, true)).height()), Qt::AlignCenter, title);
  painter.restore();
}

}  // namespace

void draw_hydrograph(QPainter& painter, const QRectF& area, const input::dated::DailySeries& series) {
  const QFontMetricsF small(text_font(8));
  const double strip = 6;
  // The strip ends 8 units under the plot (2 of space, 6 of strip) and the year ticks 11 under it;
  // the labels follow, with 4 units to spare.
  const QRectF plot = inner(area, small.height() + tick_length + strip + 6);
  const QRectF strip_area(plot.left(), plot.bottom() + 2, plot.width(), strip);
  draw_title(painter, area, hydrograph_title);

  std::optional<FlowExtent> extent;
  for (const std::optional<double>& flow : series.flows) {
    if (!flow) continue;
    // The first flow found sets both ends, so no made-up starting value can widen the axis. The
    // smallest positive flow is kept apart and stays empty while no flow is above 0.
    if (!extent) extent = FlowExtent{*flow, *flow, std::nullopt};
    extent->smallest = std::min(extent->smallest, *flow);
    extent->largest = std::max(extent->largest, *flow);
    if (*flow > 0) extent->smallest_positive = std::min(extent->smallest_positive.value_or(*flow), *flow);
  }
  const FlowAxis axis = flow_axis_over(extent.value_or(FlowExtent{0, 0, std::nullopt}));
  const bool log = axis.scale == FlowScale::logarithmic;
  const auto y_of = [&](double flow) {
    // The share is 0 at the bottom and 1 at the top. On a log axis from 1 to 100, a flow of 10
    // lies at half the height.
    const double share = log ? (std::log10(flow) - std::log10(axis.min)) / (std::log10(axis.max) - std::log10(axis.min))
                             : (flow - axis.min) / (axis.max - axis.min);
    return plot.bottom() - share * plot.height();
  };
  const double days = static_cast<double>(series.flows.size());
  // The first day lies on the left edge and the last on the right, so n days span n - 1 intervals;
  // the lower bound of 1 keeps a single day from dividing by zero.
  const auto x_of = [&](double day) { return plot.left() + plot.width() * day / std::max(1.0, days - 1); };

  // The flow axis: its ticks and labels, and light grid lines.
  painter.setFont(text_font(8));
  // Flows the axis names itself take precedence; the step is used only when it names none, as a
  // factor on a log axis and as an addend on a linear one.
  std::vector<double> ticks = axis.labelled_flows;
  if (ticks.empty()) {
    if (log) {
      // The small allowance keeps the top tick when repeated multiplication lands just above the
      // maximum.
      for (double flow = axis.min; flow <= axis.max * 1.000001; flow *= axis.tick_step) ticks.push_back(flow);
    } else {
      // Starts at the first multiple of the step not below the minimum: from 3 with a step of 5,
      // at 5.
      for (double flow = std::ceil(axis.min / axis.tick_step) * axis.tick_step; flow <= axis.max;
           flow += axis.tick_step)
        ticks.push_back(flow);
    }
  }
  for (const double flow : ticks) {
    const double y = y_of(flow);
    painter.setPen(QPen(QColor(220, 220, 220), 0.5));
    painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    painter.setPen(QPen(Qt::black, 0.75));
    painter.drawLine(QPointF(plot.left() - tick_length, y), QPointF(plot.left(), y));
    const QString label = QString::fromStdString(common::number_text(flow));
    painter.drawText(QRectF(area.left(), y - small.height() / 2, plot.left() - area.left() - tick_length - 2,
                            small.height()),
                     Qt::AlignRight | Qt::AlignVCenter, label);
  }

  draw_axis_title(painter, area, plot, flow_axis_title_with(flow_axis_title, series.unit));

  // The years along the bottom.
  const int first_year = year_of(series.first_day);
  const int last_year = year_of(series.last_day());
  const int step = year_step(last_year - first_year + 1);
  for (int year = first_year; year <= last_year + 1; ++year) {
    const double day =
        static_cast<double>((std::chrono::sys_days(std::chrono::year(year) / 1 / 1) - series.first_day).count());
    // A year is marked at its 1 January, so a series starting in March has its first mark in the
    // next year.
    if (day < 0 || day > days - 1) continue;
    const double x = x_of(day);
    painter.setPen(QPen(Qt::black, 0.75));
    painter.drawLine(QPointF(x, strip_area.bottom()), QPointF(x, strip_area.bottom() + tick_length));
    // The tick is already drawn: every marked year has one, but only multiples of the step get a
    // label, such as 1990 and 1995 for a step of 5.
    if (year % step != 0) continue;
    painter.drawText(QRectF(x - 30, strip_area.bottom() + tick_length, 60, small.height()), Qt::AlignHCenter,
                     QString::number(year));
  }

  // The flows, broken at each missing day; the missing days in the strip.
  QPainterPath line;
  bool drawing = false;
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(200, 30, 30));
  for (std::size_t day = 0; day < series.flows.size(); ++day) {
    const std::optional<double>& flow = series.flows[day];
    // A flow of 0 or below has no place on a log axis: it breaks the line, but the strip does not
    // mark it, since that day has a value.
    const bool shown = flow && (!log || *flow > 0);
    if (!flow) {
      std::size_t end = day;
      while (end + 1 < series.flows.size() && !series.flows[end + 1]) ++end;
      const double left = x_of(static_cast<double>(day));
      // A gap of one day starts and ends at the same x; the least width of 0.4 keeps it visible.
      const double right = std::max(x_of(static_cast<double>(end)), left + 0.4);
      painter.drawRect(QRectF(left, strip_area.top(), right - left, strip_area.height()));
    }
    if (!shown) {
      // The next day shown then starts a new stretch instead of being joined across the break.
      drawing = false;
      continue;
    }
    const QPointF point(x_of(static_cast<double>(day)), y_of(*flow));
    if (drawing)
      line.lineTo(point);
    else
      line.moveTo(point);
    drawing = true;
  }
  // Drawing a path or a rectangle also fills it with the current brush, so the strip's red must be
  // taken off before the line and the frames.
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor(20, 70, 160), 0.5));
  painter.drawPath(line);
  painter.setPen(QPen(Qt::black, 0.75));
  painter.drawRect(plot);
  painter.setPen(QPen(QColor(120, 120, 120), 0.5));
  painter.drawRect(strip_area);
  painter.setPen(QColor(200, 30, 30));
  painter.drawText(QRectF(plot.right() - 150, plot.top() + 2, 148, small.height()), Qt::AlignRight,
                   QStringLiteral("▮ ") + QString::fromUtf8(missing_days_label));
}

void draw_missing_bars(QPainter& painter, const QRectF& area, std::span<const output::study_dossier::YearGaps> years) {
  const QFontMetricsF small(text_font(8));
  const QRectF plot = inner(area, small.height() + tick_length + 4);
  draw_title(painter, area, gaps_title);
  double top = 10;
  for (const output::study_dossier::YearGaps& year : years) top = std::max(top, year.missing_percent);
  // The scale ends at the first of 10, 20, 50 and 100 that holds the largest share: 23 % gives 50,
  // with ticks at 0, 12.5, 25, 37.5 and 50.
  top = top <= 10 ? 10 : top <= 20 ? 20 : top <= 50 ? 50 : 100;
  painter.setFont(text_font(8));
  for (int tick = 0; tick <= 4; ++tick) {
    const double value = top * tick / 4;
    const double y = plot.bottom() - plot.height() * tick / 4;
    painter.setPen(QPen(QColor(220, 220, 220), 0.5));
    painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    painter.setPen(QPen(Qt::black, 0.75));
    painter.drawLine(QPointF(plot.left() - tick_length, y), QPointF(plot.left(), y));
    painter.drawText(QRectF(area.left(), y - small.height() / 2, plot.left() - area.left() - tick_length - 2,
                            small.height()),
                     Qt::AlignRight | Qt::AlignVCenter, QString::number(value));
  }
  // Without years there is nothing to divide by; the axes are still drawn, and the loop below
  // draws no bar.
  const double width = years.empty() ? 0 : plot.width() / static_cast<double>(years.size());
  const int step = years.empty() ? 1 : year_step(static_cast<int>(years.size()));
  for (std::size_t i = 0; i < years.size(); ++i) {
    const double height = plot.height() * std::min(years[i].missing_percent, top) / top;
    // Each year has an equal slot; the bar fills its middle 70 %, with 15 % free on each side, so
    // the tick at half the slot meets the bar's centre.
    const QRectF bar(plot.left() + width * (static_cast<double>(i) + 0.15), plot.bottom() - height, width * 0.7,
                     height);
    painter.fillRect(bar, years[i].used ? QColor(110, 130, 160) : QColor(200, 30, 30));
    // Unlike in the hydrograph, a year without a label gets no tick either.
    if (years[i].start_year % step != 0) continue;
    const double x = plot.left() + width * (static_cast<double>(i) + 0.5);
    painter.setPen(QPen(Qt::black, 0.75));
    painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + tick_length));
    painter.drawText(QRectF(x - 30, plot.bottom() + tick_length, 60, small.height()), Qt::AlignHCenter,
                     QString::number(years[i].start_year));
  }
  painter.setPen(QPen(Qt::black, 0.75));
  painter.drawRect(plot);
  draw_axis_title(painter, area, plot, QStringLiteral("%"));
}

}  // namespace cp::plot
