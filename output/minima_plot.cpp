/*
 * Prepares the frequency plot of the annual minima as plain numbers and texts. minima_plot places
 * the sorted minima, lays a probability grid, evaluates each fitted distribution on it, then
 * settles which curve is labelled and gets a band. The order matters: the band and the label are
 * made from the grid, the curves and the chosen index already stored in the plot. Curves and band
 * hold one value per grid point, so an index means the same probability in each of them.
 */
#include "output/minima_plot.h"

#include "analysis/low_flow_assessment.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "analysis/low_flow_assessment.h"
#include "common/number_text.h"
#include "output/curve_summary_text.h"
#include "output/people_text.h"

namespace cp::output::minima_plot {

namespace {

namespace low_flows = analysis::low_flows;
namespace positions = analysis::plotting_positions;

// ln(-ln(1 - F)), increasing in F: 0.005 gives about -5.30 and 0.995 about 1.67. log1p keeps the
// digits of a small F that forming 1 - F would lose.
double reduced_variate(double probability) { return std::log(-std::log1p(-probability)); }

// The inverse of reduced_variate, 1 - exp(-exp(variate)); expm1 keeps its precision where the
// result is near 0.
double probability_at(double variate) { return -std::expm1(-std::exp(variate)); }

std::vector<Point> plotted_minima(const analysis::dated_figures::LowFlowFigures& figures) {
  // Sorts a copy, since the figures are const and keep their own order. The increasing order makes
  // the first and last points the extreme positions, which probability_grid relies on. Ranks start
  // at 1: under i/(n+1) the smallest of 38 minima gets 1/39, about 0.026, and equal minima still
  // get successive positions.
  std::vector<double> sorted = figures.minima;
  std::sort(sorted.begin(), sorted.end());
  std::vector<Point> points;
  for (std::size_t i = 0; i < sorted.size(); ++i)
    points.push_back({positions::non_exceedance(figures.settings.position, i + 1, sorted.size()), sorted[i]});
  return points;
}

// The note on the minima: "Mínimas anuais de 7 dias: 38 anos, posição de
// plotagem weibull (F=i/(n+1))".
std::string minima_note(const analysis::dated_figures::LowFlowFigures& figures) {
  return "Mínimas anuais de " + std::to_string(figures.duration) + " dias: " + std::to_string(figures.minima.size()) +
         " anos, posição de plotagem " + positions::position_name(figures.settings.position) + " (" +
         positions::formula_text(figures.settings.position) + ")";
}

// Every band_step-th point of the grid (and its last) gets the chosen
// fit's bootstrap band; the points between are interpolated, the grid
// being even in the axis' variate.
constexpr std::size_t band_step = 10;

// The chosen fit's bootstrap band over the plot's grid, or none.
std::optional<Band> assessed_band(const analysis::dated_figures::LowFlowFigures& figures, const MinimaPlot& plot) {
  // Requires plot.chosen to be set and its method to be among figures.flows: both are dereferenced
  // without a test.
  const low_flows::Method method = plot.curves[*plot.chosen].method;
  const auto flow = std::find_if(figures.flows.begin(), figures.flows.end(),
                                 [method](const low_flows::LowFlow& f) { return f.method == method; });
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i < plot.probabilities.size(); i += band_step) at.push_back(i);
  // Interpolation needs a computed point at the very end of the grid. With 201 points the steps
  // run 0, 10, ..., 200 and already end there; a grid length that does not fit the step gets its
  // last index added.
  if (at.back() + 1 != plot.probabilities.size()) at.push_back(plot.probabilities.size() - 1);
  std::vector<double> probabilities;
  for (const std::size_t i : at) probabilities.push_back(plot.probabilities[i]);
  const std::optional<analysis::low_flow_assessment::Band> coarse =
      analysis::low_flow_assessment::band(*flow, figures.minima, probabilities, figures.settings);
  if (!coarse) return std::nullopt;
  Band band;
  band.name = "Intervalo de " + curve_summary_text::percent_text(figures.settings.interval.confidence * 100) + " %";
  // Each stretch fills its left end and the points up to, but not including, its right end, so no
  // point is written twice; the grid's last point is added after the loop. Point 13 lies between
  // 10 and 20 with w = 0.3, taking 0.7 of the lower knot's value and 0.3 of the upper's.
  for (std::size_t k = 0; k + 1 < at.size(); ++k)
    for (std::size_t i = at[k]; i < at[k + 1]; ++i) {
      const double w = static_cast<double>(i - at[k]) / static_cast<double>(at[k + 1] - at[k]);
      band.lower.push_back(coarse->lower[k] + w * (coarse->lower[k + 1] - coarse->lower[k]));
      band.upper.push_back(coarse->upper[k] + w * (coarse->upper[k + 1] - coarse->upper[k]));
    }
  band.lower.push_back(coarse->lower.back());
  band.upper.push_back(coarse->upper.back());
  return band;
}

}  // namespace

std::vector<double> probability_grid(const analysis::dated_figures::LowFlowFigures& figures) {
  const std::vector<Point> points = plotted_minima(figures);
  double low = lowest_probability;
  double high = highest_probability;
  if (!points.empty()) {
    // Under i/(n+1) widening starts at 200 minima: 1/201 is just below 0.005 and 200/201 just
    // above 0.995. Shorter series keep the standard ends.
    low = std::min(low, points.front().probability);
    high = std::max(high, points.back().probability);
  }
  const double from = reduced_variate(low);
  const double to = reduced_variate(high);
  std::vector<double> grid;
  for (std::size_t i = 0; i < grid_points; ++i) {
    const double variate = from + (to - from) * static_cast<double>(i) / static_cast<double>(grid_points - 1);
    // The ends are stored as given instead of going through the logarithms and back, where
    // rounding could leave an extreme minimum just outside the grid.
    grid.push_back(i == 0 ? low : i + 1 == grid_points ? high : probability_at(variate));
  }
  return grid;
}

MinimaPlot minima_plot(const analysis::dated_figures::LowFlowFigures& figures, const std::string& unit,
                       char decimal_separator, low_flows::Method chosen, std::optional<Band> band) {
  // The best fit by the PPCC when the fits were ranked.
  for (const low_flows::LowFlow& fitted : figures.flows)
    if (fitted.rank == 1 && fitted.flow) chosen = fitted.method;
  MinimaPlot plot;
  plot.unit = unit;
  plot.minima = plotted_minima(figures);
  plot.probabilities = probability_grid(figures);
  plot.chosen_probability = 1 / figures.return_period;
  for (const low_flows::LowFlow& fitted : figures.flows) {
    if (!fitted.flow || fitted.method == low_flows::Method::empirical) continue;
    FittedCurve curve{fitted.method, curve_summary_text::method_label(fitted.method), {}};
    for (const double probability : plot.probabilities) {
      // The grid holds non-exceedance probabilities while low_flow takes a return period, hence 1
      // / F: 0.005 asks for 200 years. A point without a flow is stored as NaN, not skipped, to
      // keep the flows aligned with the grid.
      const low_flows::LowFlow at = low_flows::low_flow(figures.minima, 1 / probability, fitted.method,
                                                        {figures.settings.position, figures.settings.fit});
      curve.flows.push_back(at.flow.value_or(std::numeric_limits<double>::quiet_NaN()));
    }
    plot.curves.push_back(std::move(curve));
    if (fitted.method == chosen) {
      plot.chosen = plot.curves.size() - 1;
      plot.chosen_flow = fitted.flow;
    }
  }
  // Reached when the wanted method has no curve, for instance because it gave no flow. The search
  // succeeds because the first curve was itself made from an entry of figures.flows.
  if (!plot.chosen && !plot.curves.empty()) {
    plot.chosen = 0;
    const low_flows::Method first = plot.curves.front().method;
    plot.chosen_flow = std::find_if(figures.flows.begin(), figures.flows.end(), [first](const low_flows::LowFlow& f) {
                         return f.method == first;
                       })->flow;
  }
  if (plot.chosen) {
    // Appended piece by piece: a literal + a string's temporary trips g++ 12's -Wrestrict.
    std::string& label = plot.chosen_label;
    for (const std::string& piece :
         {std::string("Q"), std::to_string(figures.duration), std::string(","),
          common::number_text(figures.return_period), std::string(" = "),
          people_text::flow_text(*plot.chosen_flow, decimal_separator, unit), std::string(" ("),
          plot.curves[*plot.chosen].name, std::string(")")})
      label += piece;
    // A band from the caller takes precedence; the bootstrap runs only for assessed figures
    // without one. With no curve to label, even the caller's band is dropped.
    if (!band && figures.settings.assess) band = assessed_band(figures, plot);
    plot.band = std::move(band);
  }
  plot.notes.push_back(minima_note(figures));
  // The note may span several lines; each becomes an entry of its own, and an empty note adds
  // none.
  std::istringstream reasons(curve_summary_text::low_flows_note(figures));
  for (std::string line; std::getline(reasons, line);) plot.notes.push_back(line);
  return plot;
}

}  // namespace cp::output::minima_plot
