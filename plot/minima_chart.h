// The frequency plot of the annual D-day minima as a Qt chart: the flow on a
// linear axis against the non-exceedance probability F on a probability
// scale (Gumbel for minima, or normal: plot/picture_options.h), with the
// return periods T = 1 / F marked along the top; the minima at their
// plotting positions, each fitted distribution's curve, the chosen one's
// band and its Q(D,T) marked and labelled, the title the caller gives (the
// station's, as the curve's) and the plot's notes under it, in points. It draws output::minima_plot::MinimaPlot as
// given and computes no statistic; the chart owns its series, axes and notes.
#pragma once

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QLineSeries>
#include <QScatterSeries>
#include <QStringList>
#include <QValueAxis>
#include <array>
#include <vector>

#include "output/minima_plot.h"
#include "plot/picture_options.h"
#include "plot/print_style.h"

class QGraphicsSimpleTextItem;

namespace cp::plot {

inline constexpr const char* probability_axis_title = "Probabilidade de não excedência";
inline constexpr const char* return_period_axis_title = "Período de retorno (anos)";
// The probabilities labelled along the bottom axis, those inside its range:
// on the Gumbel axis, which crowds the high ones together, fewer of these.
inline constexpr std::array<double, 11> normal_probability_ticks = {0.01, 0.02, 0.05, 0.1, 0.2, 0.5,
                                                                    0.8,  0.9,  0.95, 0.98, 0.99};
inline constexpr std::array<double, 9> gumbel_probability_ticks = {0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 0.8, 0.9, 0.99};
// Which labels a narrow plot keeps first, probabilities and return periods
// alike (T = 1 / F): 0.5, 0.1, 0.9, 0.01, 0.99, 0.2, 0.8, 0.05, 0.95, 0.02, 0.98.
inline constexpr std::array<double, 11> minima_label_ranks = {0.5, 0.1, 0.9, 0.01, 0.99, 0.2,
                                                              0.8, 0.05, 0.95, 0.02, 0.98};

// Where F lies on an axis of `kind`: ln(-ln(1 - F)) on the Gumbel one,
// Φ⁻¹(F) on the normal one. Requires: 0 < probability < 1.
double minima_axis_position(MinimaAxisKind kind, double probability);

class MinimaChart final : public QChart {
  Q_OBJECT

 public:
  // The plot of `plot` titled `title` on the axis options.axis names; the
  // probabilities' labels with options.decimal_separator. The probability
  // axis spans plot.probabilities (from 0 to 1 without a grid); the flow
  // axis runs from 0, or the lowest flow below it (and a margin below a
  // minimum that lies there), to the highest of the
  // minima, of the curves and the band where the minima lie and of the
  // labelled Q(D,T), rounded out to nice numbers; a curve beyond it is cut.
  // A label that would run into another at the plot's width is left out, in
  // the order of minima_label_ranks. Its text and lines in points
  // (plot/print_style.h), a point options.units_per_point layout units.
  // Requires: `plot` as MinimaPlot says.
  MinimaChart(const QString& title, const output::minima_plot::MinimaPlot& plot, const MinimaOptions& options = {});

  // The minima at (x of F, flow), by increasing flow; named minima_series_name.
  QScatterSeries& minima_series() const { return *minima_series_; }
  // One line per fitted curve, in the plot's order, named by the curve,
  // through its points that have a flow, in its distribution's colour.
  const std::vector<QLineSeries*>& curve_series() const { return curve_series_; }
  // The band between its lower and upper lines; null without one.
  QAreaSeries* band_series() const { return band_series_; }
  // The labelled Q(D,T)'s one point (x of 1 / T, the flow); null without one.
  QScatterSeries* chosen_series() const { return chosen_series_; }
  QString chosen_label() const;
  QCategoryAxis& probability_axis() const { return *probability_axis_; }
  QCategoryAxis& return_period_axis() const { return *return_period_axis_; }
  QValueAxis& flow_axis() const { return *flow_axis_; }
  QStringList notes() const;
  // The sizes its text and lines are drawn at.
  const PrintStyle& style() const { return style_; }

 protected:
  void resizeEvent(QGraphicsSceneResizeEvent* event) override;

 private:
  void add_axes(const output::minima_plot::MinimaPlot& plot, const MinimaOptions& options);
  void attach(QAbstractSeries* series);
  void hide_from_legend(QAbstractSeries* series);
  void place_notes();
  void place_chosen_label();
  // Leaves out of each probability axis the labels that would run into
  // another at the plot's width, the roundest ones kept first.
  void thin_labels();

  struct Tick {
    QString label;
    double x;
    int rank;  // the lower, the sooner kept
  };

  MinimaAxisKind axis_kind_;
  PrintStyle style_;
  QCategoryAxis* probability_axis_ = nullptr;
  QCategoryAxis* return_period_axis_ = nullptr;
  QValueAxis* flow_axis_ = nullptr;
  QScatterSeries* minima_series_ = nullptr;
  std::vector<QLineSeries*> curve_series_;
  QAreaSeries* band_series_ = nullptr;
  QScatterSeries* chosen_series_ = nullptr;
  QGraphicsSimpleTextItem* chosen_label_ = nullptr;
  std::vector<QGraphicsSimpleTextItem*> notes_;
  std::vector<Tick> probability_ticks_;  // every label the bottom axis may show
  std::vector<Tick> period_ticks_;       // and the top one
};

}  // namespace cp::plot
