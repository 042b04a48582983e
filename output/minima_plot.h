// What the frequency plot of the annual D-day minima draws, as plain numbers
// and texts, so that plot/ draws it knowing nothing of the fits: the minima at
// their plotting positions, each fitted distribution's flow across a grid of
// non-exceedance probabilities, the chosen distribution's Q(D,T) and, when
// the caller has one, its confidence band. The plot's layout is written up in
// docs/low_flows.md.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "analysis/dated_figures.h"
#include "analysis/low_flow_fits.h"

namespace cp::output::minima_plot {

// The grid's ends unless a minimum's plotting position lies beyond them.
inline constexpr double lowest_probability = 0.005;
inline constexpr double highest_probability = 0.995;
// Points of the grid, evenly spaced in the Gumbel reduced variate ln(-ln(1 - F)).
inline constexpr std::size_t grid_points = 201;
// The return periods marked on the plot's probability axis, in years.
inline constexpr std::array<double, 6> marked_return_periods = {2, 5, 10, 20, 50, 100};
// The distribution labelled when the caller names none: log-Pearson type
// III, the usual one for Q7,10.
inline constexpr analysis::low_flows::Method default_chosen = analysis::low_flows::Method::log_pearson3;

inline constexpr const char* minima_series_name = "Mínimas anuais";

// One annual minimum at its plotting position.
struct Point {
  double probability;  // F, the non-exceedance probability
  double flow;
};

// A fitted distribution's flow at each F of the grid; NaN where it gives none.
struct FittedCurve {
  analysis::low_flows::Method method;
  std::string name;  // as the summary labels it: "log-pearson3"
  std::vector<double> flows;
};

// The chosen distribution's interval at each F of the grid; NaN where it
// has none. Requires: lower <= upper where both are given.
struct Band {
  std::vector<double> lower;
  std::vector<double> upper;
  std::string name;  // the legend's: "Intervalo de 90 %"
};

struct MinimaPlot {
  std::string unit;                   // of the flows ("m³/s"); empty when unknown
  std::vector<Point> minima;          // by increasing flow (and so F)
  std::vector<double> probabilities;  // the grid, increasing inside (0, 1)
  // The distributions that give Q(D,T), in the order of low_flows::methods;
  // the empirical one is not among them: it is the line between the points.
  std::vector<FittedCurve> curves;
  std::optional<std::size_t> chosen;  // the index in `curves` of the labelled one; empty when none is drawn
  double chosen_probability = 0;      // 1 / T
  std::optional<double> chosen_flow;  // its Q(D,T)
  std::string chosen_label;           // "Q7,10 = 1,234 m³/s (log-pearson3)"
  std::optional<Band> band;           // of the chosen distribution, at `probabilities`
  std::vector<std::string> notes;     // the lines under the plot
};

// The plot of `figures` (made from a dated series' minima): the minima at
// the plotting positions of figures.settings.position; the grid from
// lowest_probability to highest_probability, widened to the minima's
// positions; a curve for each method but the empirical one whose Q(D,T) is
// given, its flow at each F by low_flows::low_flow at T = 1 / F (fitted by
// figures.settings.fit); the best fit by the PPCC labelled when the fits
// were ranked, else `chosen`, else the first curve drawn; `band` kept when
// a curve is labelled, or, without one, for assessed figures the labelled
// fit's bootstrap band (low_flow_assessment::band, at every tenth F of the
// grid and interpolated between). The notes: the minima, their number and the plotting rule; the
// refusal, else each method without a flow and why. Flows in the label
// with `decimal_separator` and `unit`. Requires: band's vectors as long as
// the grid (grid_points, or more when widened: the caller makes it with
// probability_grid). Raises nothing beyond low_flow's own errors.
MinimaPlot minima_plot(const analysis::dated_figures::LowFlowFigures& figures, const std::string& unit,
                       char decimal_separator,
                       analysis::low_flows::Method chosen = default_chosen, std::optional<Band> band = std::nullopt);

// The grid minima_plot() uses for `figures`: grid_points values of F,
// evenly spaced in ln(-ln(1 - F)) from the smaller of lowest_probability and
// the first minimum's position to the larger of highest_probability and
// the last one's.
std::vector<double> probability_grid(const analysis::dated_figures::LowFlowFigures& figures);

}  // namespace cp::output::minima_plot
