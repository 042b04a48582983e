// The flow-duration curve as a Qt chart: flow (log scale, or linear when the
// series has flows below zero or none above it) against the percentage of
// time the flow is equalled or exceeded (evenly, or on a normal-probability
// axis); on a log axis a curve with zero flows ends where the flow reaches
// zero, marked there with the share of time at zero flow; the
// classes drawn as a step line, the reference flows marked and labelled, the
// title the caller gives (the station's, plot/curve_image.h) and, under the plot, the rule the reference
// flows follow; with the annual curves, their median and 10-90 % band beside
// it and a legend. Both front ends draw it; the chart owns its series, axes
// and notes.
#pragma once

#include <QAreaSeries>
#include <QLineSeries>
#include <QScatterSeries>
#include <QRectF>
#include <QStringList>
#include <optional>
#include <vector>

#include "analysis/reference_flows.h"
#include "plot/chart_frame.h"
#include "plot/percent_axis.h"
#include "plot/picture_options.h"

namespace cp::plot {

struct BandLines;

// The farthest a reference flow's label is drawn from its mark, in
// millimetres of the printed picture.
inline constexpr double label_reach_mm = 5;

inline constexpr const char* step_series_name = "Curva de permanência";
inline constexpr const char* linear_scale_note = "escala linear: a série tem vazões nulas ou negativas";
// The legend's names when the annual band is drawn.
inline constexpr const char* period_series_name = "Curva do período";
inline constexpr const char* median_series_name = "Mediana anual";
inline constexpr const char* band_series_name = "Faixa 10–90 % dos anos";

// The note of a log axis over a series with zero flows: "vazão nula em " +
// the share as the summary writes it ("12.5000 %") + " do tempo".
QString zero_flow_note(long double zero_share);

// Its notes (ChartFrame::notes), one a line: the reference flows' rule; the
// linear scale's note when the axis is linear; zero_flow_note when the log
// axis leaves zero flows out; "sem dados" for a series without
// observations; probability_axis_note on the probability axis.
class CurveChart final : public ChartFrame {
  Q_OBJECT

 public:
  // The plot of `curve` titled `title`, its step line thinned for a plot
  // `drawn_width` pixels wide (see drawn_step_line and thinning_width), on
  // the percent axis options.axis names, with options.band when given
  // (on a log axis its points with a value of 0 or below are left out);
  // the flow axis titled with curve.unit when it is not empty.
  // Requires: drawn_width > 0; options.band as CurveBand says.
  CurveChart(const QString& title, const analysis::FlowDurationCurve& curve, int drawn_width,
             const CurveOptions& options = {});

  // Named step_series_name, or period_series_name beside a band.
  QLineSeries& step_series() const { return *step_series_; }
  // One series per reference flow that has a value (above 0 on a log axis)
  // and lies on the percent axis, in the curve's order: one point (x of p, Qp), named "Q90 = 12.3".
  const std::vector<QScatterSeries*>& reference_series() const { return reference_series_; }
  // The labels beside the reference flows' marks, in the same order.
  QStringList reference_labels() const;
  // Where each of those labels is drawn, in the chart's coordinates, once
  // the chart is laid out; empty for a label left out for want of room
  // (its mark stays).
  std::vector<std::optional<QRectF>> reference_label_boxes() const;
  // The band's median line and its area from the low to the high line;
  // null without a band.
  QLineSeries* median_series() const { return median_series_; }
  QAreaSeries* band_series() const { return band_series_; }
  // On a log axis over a series with zero flows, the dashed upright line at
  // the percent where the flow reaches zero (100 - the share at zero), from
  // the bottom of the axis to its top; null otherwise, and when the
  // probability axis does not show that percent.
  QLineSeries* zero_series() const { return zero_series_; }

 private:
  void add_band(const BandLines& lines);
  // The marks of the reference flows; on a log axis, of those above 0.
  void add_reference_flows(const analysis::FlowDurationCurve& curve, bool log_axis, char decimal_separator);
  void add_zero_mark(const FlowAxis& range, long double zero_share);
  // Each label beside its mark by place_labels (plot/label_placement.h),
  // at most label_reach_mm from it, clear of the marks, the curve and the
  // other labels; a label without such a place is hidden.
  void place_reference_labels();

  QLineSeries* step_series_ = nullptr;
  QLineSeries* median_series_ = nullptr;
  QAreaSeries* band_series_ = nullptr;
  QLineSeries* zero_series_ = nullptr;
  std::vector<QScatterSeries*> reference_series_;
  std::vector<QGraphicsSimpleTextItem*> reference_labels_;
};

// The text of a reference flow's mark: "Q" + p + " = " + the flow, as the
// summary writes them ("Q7.5 = 12.3"). Requires: flow.vazao has a value.
QString reference_label(const analysis::ReferenceFlow& flow);

}  // namespace cp::plot
