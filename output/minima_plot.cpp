#include "output/minima_plot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "common/number_text.h"
#include "output/curve_summary_text.h"
#include "output/people_text.h"

namespace cp::output::minima_plot {

namespace {

namespace low_flows = analysis::low_flows;
namespace positions = analysis::plotting_positions;

double reduced_variate(double probability) { return std::log(-std::log1p(-probability)); }

double probability_at(double variate) { return -std::expm1(-std::exp(variate)); }

std::vector<Point> plotted_minima(const analysis::dated_figures::LowFlowFigures& figures) {
  std::vector<double> sorted = figures.minima;
  std::sort(sorted.begin(), sorted.end());
  std::vector<Point> points;
  for (std::size_t i = 0; i < sorted.size(); ++i)
    points.push_back({positions::non_exceedance(figures.position, i + 1, sorted.size()), sorted[i]});
  return points;
}

// The note on the minima: "Mínimas anuais de 7 dias: 38 anos, posição de
// plotagem weibull (F=i/(n+1))".
std::string minima_note(const analysis::dated_figures::LowFlowFigures& figures) {
  return "Mínimas anuais de " + std::to_string(figures.duration) + " dias: " + std::to_string(figures.minima.size()) +
         " anos, posição de plotagem " + positions::position_name(figures.position) + " (" +
         positions::formula_text(figures.position) + ")";
}

}  // namespace

std::vector<double> probability_grid(const analysis::dated_figures::LowFlowFigures& figures) {
  const std::vector<Point> points = plotted_minima(figures);
  double low = lowest_probability;
  double high = highest_probability;
  if (!points.empty()) {
    low = std::min(low, points.front().probability);
    high = std::max(high, points.back().probability);
  }
  const double from = reduced_variate(low);
  const double to = reduced_variate(high);
  std::vector<double> grid;
  for (std::size_t i = 0; i < grid_points; ++i) {
    const double variate = from + (to - from) * static_cast<double>(i) / static_cast<double>(grid_points - 1);
    grid.push_back(i == 0 ? low : i + 1 == grid_points ? high : probability_at(variate));
  }
  return grid;
}

MinimaPlot minima_plot(const analysis::dated_figures::LowFlowFigures& figures, const std::string& unit,
                       char decimal_separator, low_flows::Method chosen, std::optional<Band> band) {
  MinimaPlot plot;
  plot.unit = unit;
  plot.minima = plotted_minima(figures);
  plot.probabilities = probability_grid(figures);
  plot.chosen_probability = 1 / figures.return_period;
  for (const low_flows::LowFlow& fitted : figures.flows) {
    if (!fitted.flow || fitted.method == low_flows::Method::empirical) continue;
    FittedCurve curve{fitted.method, curve_summary_text::method_label(fitted.method), {}};
    for (const double probability : plot.probabilities) {
      const low_flows::LowFlow at = low_flows::low_flow(figures.minima, 1 / probability, fitted.method, figures.position);
      curve.flows.push_back(at.flow.value_or(std::numeric_limits<double>::quiet_NaN()));
    }
    plot.curves.push_back(std::move(curve));
    if (fitted.method == chosen) {
      plot.chosen = plot.curves.size() - 1;
      plot.chosen_flow = fitted.flow;
    }
  }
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
    plot.band = std::move(band);
  }
  plot.notes.push_back(minima_note(figures));
  std::istringstream reasons(curve_summary_text::low_flows_note(figures));
  for (std::string line; std::getline(reasons, line);) plot.notes.push_back(line);
  return plot;
}

}  // namespace cp::output::minima_plot
