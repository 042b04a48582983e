/*
 * Turns labelled curves into lines on one chart, in two passes. The first reduces each curve to a
 * placed line or to the reason it is left out; the second makes a series for each line that
 * remains. They cannot be merged: the scale and range of the shared flow axis come from all the
 * lines together, and trimming a line with shown_on() and attaching its series both need that
 * axis. Notes are gathered on the way and added last, because some depend on whether any curve was
 * drawn.
 */
#include "plot/comparison_chart.h"

#include <QPen>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "output/curve_summary_text.h"
#include "plot/curve_chart.h"
#include "plot/percent_axis.h"
#include "plot/step_line.h"

namespace cp::plot {
namespace {

constexpr double golden_angle = 137.507764;  // degrees
const std::array<QColor, 10> palette = {
    QColor(0x1f, 0x77, 0xb4), QColor(0xd6, 0x27, 0x28), QColor(0x2c, 0xa0, 0x2c), QColor(0xff, 0x7f, 0x0e),
    QColor(0x94, 0x67, 0xbd), QColor(0x8c, 0x56, 0x4b), QColor(0xe3, 0x77, 0xc2), QColor(0x7f, 0x7f, 0x7f),
    QColor(0xbc, 0xbd, 0x22), QColor(0x17, 0xbe, 0xcf)};

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// A curve as it is drawn: its label and its line (flows divided by the
// mean when normalising); or why it is not drawn.
struct DrawnCurve {
  QString label;
  QList<QPointF> points;
  const char* left_out = nullptr;  // the note's text when it is not drawn
  long double zero_share = 0;
  std::string unit;
};

// A curve that returns early keeps an empty `points` and a non-null `left_out`, which is what the
// later loops test. When normalising, the mean becomes the divisor: with a mean of 4, a flow of 10
// is drawn at 2.5.
DrawnCurve drawn_curve(const LabelledCurve& labelled, int width, const ComparisonOptions& options) {
  const analysis::FlowDurationCurve& curve = *labelled.curve;
  DrawnCurve drawn{QString::fromStdString(labelled.label), {}, nullptr, 0, curve.unit};
  if (!curve.summary.flows) {
    drawn.left_out = no_data_note;
    return drawn;
  }
  double divisor = 1;
  if (options.normalise) {
    divisor = static_cast<double>(curve.summary.flows->mean);
    // Written as !(divisor > 0) so that a NaN mean is refused along with zero and negative ones.
    if (!(divisor > 0) || !std::isfinite(divisor)) {
      drawn.left_out = no_mean_note;
      return drawn;
    }
  }
  drawn.zero_share = curve.summary.flows->zero_share;
  drawn.points = placed_line(options.axis, drawn_step_line(curve, thinning_width(options.axis, width)), divisor);
  return drawn;
}

// The unit all the drawn curves share; empty when they do not say or differ.
std::string shared_unit(const std::vector<DrawnCurve>& drawn) {
  std::optional<std::string> unit;
  for (const DrawnCurve& curve : drawn) {
    // A curve that is not drawn has no say in the axis title, even if its unit differs.
    if (curve.left_out != nullptr) continue;
    // An empty unit counts as a value of its own: one curve in "m³/s" beside one without a unit
    // gives no shared unit.
    if (unit && *unit != curve.unit) return {};
    unit = curve.unit;
  }
  return unit.value_or(std::string());
}

}  // namespace

QColor comparison_color(std::size_t index) {
  if (index < palette.size()) return palette[index];
  // Past the palette the hue turns by the golden angle: index 10 gives 0°, 11 about 137.5°, 12
  // about 275° and 13 about 52.5° after wrapping at 360. Odd indexes are also brighter than even
  // ones, which helps to separate neighbours in the sequence.
  const double hue = std::fmod(static_cast<double>(index - palette.size()) * golden_angle, 360.0);
  return QColor::fromHsvF(static_cast<float>(hue / 360.0), 0.8F, index % 2 == 0 ? 0.65F : 0.85F);
}

ComparisonChart::ComparisonChart(std::span<const LabelledCurve> curves, int drawn_width,
                                 const ComparisonOptions& options)
    : ChartFrame(options.title ? QString::fromStdString(*options.title) : text(comparison_title), options.axis,
                 PrintStyle{options.units_per_point}) {
  std::vector<DrawnCurve> drawn;
  for (const LabelledCurve& curve : curves) drawn.push_back(drawn_curve(curve, drawn_width, options));

  DrawnFlows flows;
  for (const DrawnCurve& curve : drawn) flows.add(curve.points);
  const FlowAxis range = flows.axis();
  add_flow_axis(range, options.normalise ? flow_axis_title_with(normalised_flow_axis_title, {})
                                         : flow_axis_title_with(flow_axis_title, shared_unit(drawn)));
  const bool log_axis = range.scale == FlowScale::logarithmic;

  QStringList notes;
  for (const DrawnCurve& curve : drawn) {
    if (curve.left_out != nullptr) {
      notes << curve.label + text(curve.left_out);
      continue;
    }
    auto* series = new QLineSeries(this);
    series->setName(curve.label);
    // The colour number is the count of series made so far, so a left-out curve uses up no colour:
    // if the first curve has no data, the second gets colour 0. The series must therefore be
    // pushed after its pen is set.
    series->setPen(style().pen(comparison_color(curve_series_.size())));
    series->replace(shown_on(range, curve.points));
    attach(series);
    curve_series_.push_back(series);
    if (log_axis && curve.zero_share > 0) notes << curve.label + QStringLiteral(": ") + zero_flow_note(curve.zero_share);
  }
  // With nothing drawn the scale means nothing, so this case is tested before the linear one.
  if (curve_series_.empty()) {
    notes << text(output::curve_summary_text::no_value);
  } else if (!log_axis) {
    notes << text(comparison_linear_scale_note);
  }
  if (options.axis == PercentAxisKind::probability) notes << text(probability_axis_note);
  add_notes(notes);

  legend()->setAlignment(Qt::AlignTop);
  legend()->show();
}

}  // namespace cp::plot
