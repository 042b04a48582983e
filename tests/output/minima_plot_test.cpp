// The annual minima's plot data from a small set of minima: the points at
// their plotting positions, the grid and its widening, one curve per fitted
// distribution (the Gumbel one checked against its formula worked here), the
// labelled Q(D,T) and its fall-back, the band, and the notes of a refusal and
// of the distributions without a flow.
#include "output/minima_plot.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <numbers>
#include <numeric>

#include "output/people_text.h"

using namespace cp;

namespace {

using analysis::low_flows::Method;
using analysis::plotting_positions::Position;
namespace minima_plot = output::minima_plot;

// Figures of `minima` (in year order) as a dated series gives them, for Q7,10.
analysis::dated_figures::LowFlowFigures figures_of(std::vector<double> minima, Position position) {
  analysis::dated_figures::LowFlowFigures figures;
  figures.minima = std::move(minima);
  figures.settings.position = position;
  figures.from_dates = true;
  try {
    figures.flows = analysis::low_flows::low_flows(figures.minima, 7, 10, figures.settings);
  } catch (const std::exception& error) {
    figures.refused = std::string(error.what()) + ".";
  }
  return figures;
}

const std::vector<double> ten = {6, 3, 10, 4.5, 5, 8, 5.5, 4, 7, 6.5};

TEST(MinimaPlot, ThePointsSitAtTheirPlottingPositionsByIncreasingFlow) {
  const minima_plot::MinimaPlot plot = minima_plot::minima_plot(figures_of(ten, Position::gringorten), "m³/s", '.');
  const double sorted[] = {3, 4, 4.5, 5, 5.5, 6, 6.5, 7, 8, 10};
  ASSERT_EQ(plot.minima.size(), 10u);
  for (std::size_t i = 0; i < 10; ++i) {
    EXPECT_EQ(plot.minima[i].flow, sorted[i]);
    EXPECT_NEAR(plot.minima[i].probability, (static_cast<double>(i + 1) - 0.44) / 10.12, 1e-15);
  }
  // The grid: 0.005 to 0.995, evenly in ln(-ln(1 - F)).
  ASSERT_EQ(plot.probabilities.size(), minima_plot::grid_points);
  EXPECT_EQ(plot.probabilities.front(), 0.005);
  EXPECT_EQ(plot.probabilities.back(), 0.995);
  const auto variate = [](double f) { return std::log(-std::log(1 - f)); };
  EXPECT_NEAR(variate(plot.probabilities[100]), (variate(0.005) + variate(0.995)) / 2, 1e-12);
  EXPECT_NEAR(variate(plot.probabilities[1]) - variate(plot.probabilities[0]),
              (variate(0.995) - variate(0.005)) / 200, 1e-12);
  EXPECT_EQ(plot.unit, "m³/s");
  EXPECT_EQ(plot.notes.front(), "Mínimas anuais de 7 dias: 10 anos, posição de plotagem gringorten (F=(i-0.44)/(n+0.12))");
}

TEST(MinimaPlot, OneCurvePerFittedDistributionTheGumbelStraightInItsVariate) {
  const minima_plot::MinimaPlot plot = minima_plot::minima_plot(figures_of(ten, Position::weibull), "m³/s", ',');
  std::vector<std::string> names;
  for (const auto& curve : plot.curves) names.push_back(curve.name);
  // Every method but the empirical one, whose line is the points'.
  EXPECT_EQ(names, (std::vector<std::string>{"weibull (2 parâmetros)", "gumbel (mínimos)", "lognormal (2 parâmetros)",
                                             "log-pearson III", "gev (mínimos)", "weibull (3 parâmetros)",
                                             "pearson III", "lognormal (3 parâmetros)"}));
  // Gumbel for minima by moments, worked here: alpha = s √6 / π, u = mean +
  // 0.5772 alpha, Q(F) = u + alpha ln(-ln(1 - F)).
  const double mean = std::accumulate(ten.begin(), ten.end(), 0.0) / 10;
  double squares = 0;
  for (const double value : ten) squares += (value - mean) * (value - mean);
  const double alpha = std::sqrt(squares / 9) * std::sqrt(6.0) / std::numbers::pi;
  const double u = mean + 0.5772156649 * alpha;
  const auto& gumbel = plot.curves[1];
  ASSERT_EQ(gumbel.flows.size(), plot.probabilities.size());
  for (std::size_t i = 0; i < plot.probabilities.size(); i += 20)
    EXPECT_NEAR(gumbel.flows[i], u + alpha * std::log(-std::log(1 - plot.probabilities[i])), 1e-9) << i;

  // Log-Pearson III is labelled unless told otherwise, at F = 1/10.
  ASSERT_TRUE(plot.chosen.has_value());
  EXPECT_EQ(plot.curves[*plot.chosen].method, Method::log_pearson3);
  EXPECT_EQ(plot.chosen_probability, 0.1);
  const auto lp3 = analysis::low_flows::low_flow(ten, 10, Method::log_pearson3);
  EXPECT_EQ(plot.chosen_flow, lp3.flow);
  // The flow as the summary writes it for people, with the decimal comma asked.
  EXPECT_EQ(plot.chosen_label, "Q7,10 = " + output::people_text::flow_text(*lp3.flow, ',', "m³/s") + " (log-pearson III)");
  EXPECT_FALSE(plot.band.has_value());

  const minima_plot::MinimaPlot by_gumbel = minima_plot::minima_plot(
      figures_of(ten, Position::weibull), "m³/s", '.', Method::gumbel,
      minima_plot::Band{std::vector<double>(plot.probabilities.size(), 1.0),
                        std::vector<double>(plot.probabilities.size(), 2.0), "Intervalo de 90 %"});
  EXPECT_EQ(by_gumbel.chosen, std::optional<std::size_t>(1));
  EXPECT_EQ(by_gumbel.chosen_flow, analysis::low_flows::low_flow(ten, 10, Method::gumbel).flow);
  ASSERT_TRUE(by_gumbel.band.has_value());
  EXPECT_EQ(by_gumbel.band->name, "Intervalo de 90 %");
}

// A zero among 11 minima: every fit is of the mixed distribution (p0 =
// 1/11), whose curves are 0 up to F = p0 and the positive minima's above.
TEST(MinimaPlot, AZeroMinimumGivesTheMixedDistributionsCurves) {
  std::vector<double> with_zero = ten;
  with_zero.push_back(5.25);
  with_zero[3] = 0;
  const minima_plot::MinimaPlot plot = minima_plot::minima_plot(figures_of(with_zero, Position::weibull), "", '.');
  const auto lognormal = std::find_if(plot.curves.begin(), plot.curves.end(),
                                      [](const auto& curve) { return curve.method == Method::lognormal; });
  ASSERT_NE(lognormal, plot.curves.end());
  for (std::size_t i = 0; i < plot.probabilities.size(); ++i) {
    if (plot.probabilities[i] <= 1.0 / 11) {
      EXPECT_EQ(lognormal->flows[i], 0) << i;
    } else {
      EXPECT_GT(lognormal->flows[i], 0) << i;
    }
  }
}

TEST(MinimaPlot, TooFewMinimaGiveThePointsAndTheRefusalOnly) {
  const minima_plot::MinimaPlot plot = minima_plot::minima_plot(
      figures_of({3, 4, 5}, Position::weibull), "m³/s", '.', minima_plot::default_chosen,
      minima_plot::Band{std::vector<double>(minima_plot::grid_points, 1.0),
                        std::vector<double>(minima_plot::grid_points, 2.0), "x"});
  EXPECT_EQ(plot.minima.size(), 3u);
  EXPECT_TRUE(plot.curves.empty());
  EXPECT_FALSE(plot.chosen.has_value());
  EXPECT_FALSE(plot.chosen_flow.has_value());
  EXPECT_FALSE(plot.band.has_value());
  EXPECT_EQ(plot.notes, (std::vector<std::string>{
                            "Mínimas anuais de 7 dias: 3 anos, posição de plotagem weibull (F=i/(n+1))",
                            "São necessários pelo menos 10 anos com mínimas para Q7,10 (há 3)."}));
}

TEST(MinimaPlot, TheGridWidensToTheMinimaItsEndsLeaveOut) {
  std::vector<double> many;
  for (int i = 1; i <= 300; ++i) many.push_back(i);
  const auto figures = figures_of(many, Position::weibull);
  const std::vector<double> grid = minima_plot::probability_grid(figures);
  EXPECT_EQ(grid.front(), 1.0 / 301);
  EXPECT_EQ(grid.back(), 300.0 / 301);
  EXPECT_TRUE(std::is_sorted(grid.begin(), grid.end()));
}

}  // namespace
