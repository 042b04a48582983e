// Several flow-duration curves on one chart, to compare stations or
// periods: one step line each in its own colour, named by the caller's
// label in the legend, on a shared flow axis; each curve's flows may be
// divided by its mean flow so that rivers of any size share the plot. The
// chart owns its series; the curves need not outlive it.
#pragma once

#include <QColor>
#include <QLineSeries>
#include <span>
#include <vector>

#include "plot/chart_frame.h"
#include "plot/picture_options.h"

namespace cp::plot {

inline constexpr const char* comparison_title = "Curvas de permanência";
inline constexpr const char* comparison_linear_scale_note =
    "escala linear: uma das séries tem vazões nulas ou negativas";
// After a curve's label, for a curve that is not drawn.
inline constexpr const char* no_data_note = ": sem dados";
inline constexpr const char* no_mean_note = ": vazão média nula ou negativa, não normalizada";

// The colour of the comparison's curve number `index`: ten well-apart
// colours, then hues spread by the golden angle, so that no two are alike.
QColor comparison_color(std::size_t index);

// Its notes (ChartFrame::notes), one a line: the linear scale's note when a
// drawn curve has flows below zero (or none has one above it); on a log
// axis, "LABEL: " + zero_flow_note for each drawn curve with zero flows (its
// line ends where its flow reaches zero); "LABEL: sem dados" for a curve
// without observations and, when normalising, "LABEL: vazão média nula ou
// negativa, não normalizada" for one whose mean is not above 0 (neither is
// drawn); probability_axis_note on the probability axis; "sem dados" when
// no curve is drawn.
class ComparisonChart final : public ChartFrame {
  Q_OBJECT

 public:
  // The curves, in order, each thinned for a plot `drawn_width` pixels
  // wide, titled options.title when given (none when empty), else
  // comparison_title. The flow axis is titled
  // normalised_flow_axis_title when options.normalise, else
  // flow_axis_title with the unit the drawn curves share (none when they
  // differ). Requires: drawn_width > 0; each curve not null.
  ComparisonChart(std::span<const LabelledCurve> curves, int drawn_width, const ComparisonOptions& options);

  // One series per curve drawn, in the curves' order, named by its label.
  const std::vector<QLineSeries*>& curve_series() const { return curve_series_; }

 private:
  std::vector<QLineSeries*> curve_series_;
};

}  // namespace cp::plot
