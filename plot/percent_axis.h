// The horizontal axis of the curve's charts, the percentage of time the flow
// is equalled or exceeded, of either kind (plot/picture_options.h): a value
// axis from 0 to 100 labelled every 10 %, or a normal-probability axis
// labelled at its ticks; and where a line of (percent, flow) points lies on
// each, so that every series of a chart is placed by one rule.
#pragma once

#include <QList>
#include <QPointF>
#include <QValueAxis>
#include <optional>
#include <span>

#include "plot/picture_options.h"
#include "plot/step_line.h"

namespace cp::plot {

inline constexpr const char* percent_axis_title =
    "Porcentagem do tempo em que a vazão é igualada ou superada (%)";
inline constexpr const char* probability_axis_note =
    "eixo de probabilidade normal: a curva é mostrada de 0.5 % a 99.5 % do tempo";

// A new axis of `kind` owned by `parent`: linear, a QValueAxis from 0 to
// 100; probability, a QCategoryAxis from Φ⁻¹(0.005) to Φ⁻¹(0.995) with a
// grid line at each of probability_ticks, labelled "1", "5", ... "99".
QValueAxis* make_percent_axis(PercentAxisKind kind, QObject* parent);

// The x of `percent` on an axis of `kind`; empty when the axis does not
// show it (probability: outside 0.5 % to 99.5 %).
std::optional<double> percent_position(PercentAxisKind kind, double percent);

// The line through `points` as drawn on an axis of `kind`, each flow
// divided by `flow_divisor`: on the linear axis the points as they are; on
// the probability axis the part from 0.5 % to 99.5 % (clipped_to_percents)
// placed at Φ⁻¹. Requires: as clipped_to_percents; flow_divisor > 0.
QList<QPointF> placed_line(PercentAxisKind kind, std::span<const CurvePoint> points, double flow_divisor = 1);

// The width a step line is thinned for on an axis of `kind` drawn
// `drawn_width` pixels wide. Requires: drawn_width > 0.
int thinning_width(PercentAxisKind kind, int drawn_width);

}  // namespace cp::plot
