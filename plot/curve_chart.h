// The flow-duration curve as a Qt chart: flow (log scale, or linear when the
// series has flows of zero or below) against the percentage of time the flow
// is equalled or exceeded, the classes drawn as a step line, the reference
// flows marked and labelled, the input's name as the title and, under the
// plot, the rule the reference flows follow. Both front ends draw it; the
// chart owns its series, axes and notes.
#pragma once

#include <QChart>
#include <QLineSeries>
#include <QScatterSeries>
#include <QStringList>
#include <QValueAxis>
#include <vector>

#include "analysis/reference_flows.h"
#include "plot/flow_axis.h"

class QGraphicsSimpleTextItem;

namespace plot {

inline constexpr const char* flow_axis_title = "Vazão";
inline constexpr const char* percent_axis_title =
    "Porcentagem do tempo em que a vazão é igualada ou superada (%)";
inline constexpr const char* step_series_name = "Curva de permanência";
inline constexpr const char* linear_scale_note = "escala linear: a série tem vazões nulas ou negativas";

class CurveChart final : public QChart {
  Q_OBJECT

 public:
  // The plot of `curve` titled `title`, its step line thinned for a plot
  // `drawn_width` pixels wide (see drawn_step_line). Requires: drawn_width > 0.
  CurveChart(const QString& title, const FlowDurationCurve& curve, int drawn_width);

  QLineSeries& step_series() const { return *step_series_; }
  // One series per reference flow that has a value, in the curve's order:
  // one point (p, Qp), named "Q90 = 12.3".
  const std::vector<QScatterSeries*>& reference_series() const { return reference_series_; }
  // The labels beside the reference flows' marks, in the same order.
  QStringList reference_labels() const;
  QValueAxis& percent_axis() const { return *percent_axis_; }
  // A QLogValueAxis, or a QValueAxis for a linear scale.
  QAbstractAxis& flow_axis() const { return *flow_axis_; }
  // The texts under the plot, one a line: the reference flows' rule; the
  // linear scale's note when the series has flows of zero or below;
  // "sem dados" for a series without observations.
  QStringList notes() const;

 protected:
  void resizeEvent(QGraphicsSceneResizeEvent* event) override;

 private:
  void add_flow_axis(const FlowAxis& range);
  void add_reference_flows(const FlowDurationCurve& curve);
  void add_notes(const QStringList& notes);
  void place_notes();
  // Each label above and to the right of its mark, else below and to its
  // left (the curve falls to the right, so both corners are clear of it),
  // whichever covers no mark and no label placed before; else moved up past
  // them. Labels are kept inside the plot area.
  void place_reference_labels();

  QLineSeries* step_series_ = nullptr;
  std::vector<QScatterSeries*> reference_series_;
  QValueAxis* percent_axis_ = nullptr;
  QAbstractAxis* flow_axis_ = nullptr;
  std::vector<QGraphicsSimpleTextItem*> reference_labels_;
  std::vector<QGraphicsSimpleTextItem*> notes_;
};

// The text of a reference flow's mark: "Q" + p + " = " + the flow, as the
// summary writes them ("Q7.5 = 12.3"). Requires: flow.vazao has a value.
QString reference_label(const ReferenceFlow& flow);

}  // namespace plot
