// What every chart of the curve has around its lines: the bold title, the
// percent axis of the chosen kind at the bottom, the flow axis at the left
// (log or linear, plot/flow_axis.h, titled with the flows' unit when it is
// known) and the notes under the plot. The charts derive from it and add
// their series through attach(); the frame owns its axes, labels and notes.
#pragma once

#include <QAbstractSeries>
#include <QChart>
#include <QList>
#include <QPointF>
#include <QStringList>
#include <QValueAxis>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "plot/flow_axis.h"
#include "plot/picture_options.h"
#include "plot/print_style.h"

class QGraphicsSimpleTextItem;

namespace cp::plot {

inline constexpr const char* flow_axis_title = "Vazão";
inline constexpr const char* normalised_flow_axis_title = "Vazão / vazão média";

// The flow axis's title: `title`, then " (" + unit + ")" unless `unit` is
// empty ("Vazão (m³/s)"). Both UTF-8.
QString flow_axis_title_with(const char* title, const std::string& unit);

// The flows of the lines a chart draws, and the flow axis over them.
class DrawnFlows {
 public:
  void add(const QList<QPointF>& line);
  // flow_axis_over the flows added; the axis of no classes (flow_axis)
  // when none was.
  FlowAxis axis() const;

 private:
  std::optional<FlowExtent> extent_;
};

// The points of `line` that `axis` can show: on a log axis those with a
// flow above 0 (a curve that reaches zero ends where it does), else all.
QList<QPointF> shown_on(const FlowAxis& axis, const QList<QPointF>& line);

class ChartFrame : public QChart {
  Q_OBJECT

 public:
  PercentAxisKind percent_axis_kind() const { return percent_axis_kind_; }
  // A QValueAxis from 0 to 100 (labelled every 10 %, or every 20 % on a
  // plot too narrow for ten labels), or a QCategoryAxis for the probability
  // axis (make_percent_axis). On a plot too narrow for its title, the title
  // is broken into lines as the chart's is.
  QValueAxis& percent_axis() const { return *percent_axis_; }
  // The percent axis's title and the chart's as given, plain text, which
  // percent_axis().titleText() and title() hold broken into lines (rich
  // text) where the chart is narrow.
  QString percent_title() const { return percent_title_; }
  QString plain_title() const { return title_; }
  // A QLogValueAxis, or a QValueAxis for a linear scale.
  QAbstractAxis& flow_axis() const { return *flow_axis_; }
  // The labels shown of a log axis labelled at 1-2-5 steps (FlowAxis::
  // labelled_flows), from the bottom up, drawn by the frame beside the
  // axis once it is laid out (the 2s and 5s only where a decade has room
  // for them), with the axis's title (Qt's own labels and title hidden);
  // empty when the axis labels itself.
  QStringList flow_labels() const;
  // The texts under the plot, one a line as given (each drawn in as many
  // lines as the chart's width needs).
  QStringList notes() const;
  // The sizes its text and lines are drawn at.
  const PrintStyle& style() const { return style_; }

 protected:
  // Titled `title` (plain text; none when empty), in `style`; on a chart
  // too narrow for it the title is broken into lines at its blanks (title()
  // then holds them, each escaped, joined by "<br>", Qt's title being
  // rich text).
  ChartFrame(const QString& title, PercentAxisKind percent_axis, const PrintStyle& style);

  // Adds the flow axis over `range`, titled `title`, and sets every axis's
  // fonts and pens by style(). Called once, before attach().
  void add_flow_axis(const FlowAxis& range, const QString& title);
  // Adds `series` to the chart on both axes.
  void attach(QAbstractSeries* series);
  // Sets the notes under the plot, making room for them. Called once.
  void add_notes(const QStringList& notes);
  void resizeEvent(QGraphicsSceneResizeEvent* event) override;

 private:
  // The margins around the plot: the frame's, with room under it for
  // `notes_height` and left of it for the flow labels and title the frame
  // draws.
  void set_margins(qreal notes_height);
  void place_notes();
  void place_flow_labels();
  void fit_percent_axis();
  void fit_title();

  PercentAxisKind percent_axis_kind_;
  PrintStyle style_;
  QString title_;          // as given
  QString percent_title_;  // the percent axis's, as given
  QValueAxis* percent_axis_ = nullptr;
  QAbstractAxis* flow_axis_ = nullptr;
  std::vector<std::pair<double, QGraphicsSimpleTextItem*>> flow_labels_;  // each flow and its label
  QGraphicsSimpleTextItem* flow_title_ = nullptr;  // drawn with flow_labels_, else null
  qreal flow_label_room_ = 0;                      // left of the plot, for flow_labels_ and flow_title_
  std::vector<std::pair<QString, QGraphicsSimpleTextItem*>> notes_;  // each note and its lines drawn
  qreal notes_height_ = -1;                                           // of the lines drawn
};

}  // namespace cp::plot
