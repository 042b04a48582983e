// The type and line sizes every chart is drawn with, in typographic points,
// so that a picture looks the same at any resolution: the title 11 pt
// bold, the axes' titles 9 pt, their tick labels (and the legend, notes
// and labels over the plot) 8 pt, the lines 0.75 pt. A chart is laid out
// in units of which a point takes units_per_point: 1 for a picture file
// (laid out in points, then drawn scaled to its pixels), the screen's
// pixels per point in the window.
#pragma once

#include <QChart>
#include <QColor>
#include <QFont>
#include <QPen>
#include <QSizeF>

#include "plot/picture_options.h"

namespace cp::plot {

inline constexpr double title_points = 11;
inline constexpr double axis_title_points = 9;
inline constexpr double tick_label_points = 8;
inline constexpr double line_points = 0.75;
inline constexpr double grid_line_points = 0.5;

struct PrintStyle {
  double units_per_point = 1;  // Requires: above 0

  // Layout units of `points`.
  double units(double points) const { return points * units_per_point; }
  // The application's font at `points` (its pixel size the nearest whole
  // unit), without hinting, so that its layout scales with the picture.
  QFont font(double points, bool bold = false) const;
  // A solid pen of `color`, `points` wide.
  QPen pen(const QColor& color, double points = line_points) const;
};

// The style of the window on a screen of `logical_dpi`: a point is
// logical_dpi / 72 pixels. Requires: logical_dpi > 0.
PrintStyle screen_style(double logical_dpi);

// The size in points (the layout of a picture file) of `picture`'s pixels
// at its resolution.
QSizeF layout_size(const PictureSize& picture);

// Sets `chart`'s title font, its legend's font, and on each of its axes the
// title and label fonts and the line and grid pens, keeping their colours.
// Call after the axes are added (Qt's theme resets them when an axis is
// added).
void apply_print_style(QChart& chart, const PrintStyle& style);

}  // namespace cp::plot
