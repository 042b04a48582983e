// The dossier's drawings of a daily series that no chart of the curve
// shows: the hydrograph of its days, with the days without a flow marked
// under it, and one bar per hydrological year of its share of missing days.
// Drawn with the painter it is given, in vector, inside the rectangle it is
// given; the caller owns both.
#pragma once

#include <QPainter>
#include <QRectF>
#include <span>

#include "input/daily_series.h"
#include "output/study_dossier.h"

namespace cp::plot {

inline constexpr const char* hydrograph_title = "Vazões diárias";
inline constexpr const char* missing_days_label = "dias sem vazão";
inline constexpr const char* gaps_title = "Dias sem vazão por ano hidrológico (%)";

// The flows of `series` from its first day to its last, a line broken at
// each day without a flow, on a log axis over its flows (linear with a flow
// of 0 or below, plot/flow_axis.h), the years along the bottom; under it a
// strip marking in red each day without a flow. Requires: !series.flows.empty().
void draw_hydrograph(QPainter& painter, const QRectF& area, const input::dated::DailySeries& series);

// One bar per year of `years`, its height the year's share of missing
// days: grey for a year the curve kept, red for one it left out.
void draw_missing_bars(QPainter& painter, const QRectF& area, std::span<const output::study_dossier::YearGaps> years);

}  // namespace cp::plot
