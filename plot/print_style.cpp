/*
 * Turns sizes in points into Qt fonts and pens. Everything goes through PrintStyle::units, so text
 * and lines scale together, except that fonts round to whole units.
 */
#include "plot/print_style.h"

#include <QAbstractAxis>
#include <QApplication>
#include <QLegend>
#include <cmath>

#include "common/print_geometry.h"

namespace cp::plot {

QFont PrintStyle::font(double points, bool bold) const {
  QFont font = QApplication::font();
  // At 96 dpi, 8 points are 10.67 units and become 11. The floor of 1 is there because Qt accepts
  // only positive pixel sizes.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(units(points)))));
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

namespace {

// `pen` as it is but `points` wide.
QPen widened(QPen pen, const PrintStyle& style, double points) {
  // The pen is a copy, so its colour and dash style survive.
  pen.setWidthF(style.units(points));
  return pen;
}

}  // namespace

QPen PrintStyle::pen(const QColor& color, double points) const {
  QPen pen(color);
  pen.setWidthF(units(points));
  return pen;
}

PrintStyle screen_style(double logical_dpi) { return {logical_dpi / common::points_per_inch}; }

QSizeF layout_size(const PictureSize& picture) {
  // 1000 pixels at 96 dpi lay out as 750 points.
  return {common::points_of_pixels(picture.width, picture.dpi), common::points_of_pixels(picture.height, picture.dpi)};
}

void apply_print_style(QChart& chart, const PrintStyle& style) {
  chart.setTitleFont(style.font(title_points, true));
  chart.legend()->setFont(style.font(tick_label_points));
  // Covers only the axes attached at the time of the call.
  for (QAbstractAxis* axis : chart.axes()) {
    axis->setTitleFont(style.font(axis_title_points));
    axis->setLabelsFont(style.font(tick_label_points));
    axis->setLinePen(widened(axis->linePen(), style, line_points));
    axis->setGridLinePen(widened(axis->gridLinePen(), style, grid_line_points));
    axis->setMinorGridLinePen(widened(axis->minorGridLinePen(), style, grid_line_points));
  }
}

}  // namespace cp::plot
