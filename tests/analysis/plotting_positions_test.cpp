// The annual minima's plotting positions and the empirical Q(D,T) by each.
// The expected flows are scipy's, which implements the family
// F_k = (k - alphap) / (n + 1 - alphap - betap) apart from our code:
//
//   import numpy as np
//   from scipy.stats.mstats import mquantiles
//   x = np.array([3.1, 1.2, 4.8, 2.0, 5.5, 0.9, 2.7, 3.9, 1.6, 4.4])
//   for a in (0, 0.44, 0.5, 0.4):  # weibull, gringorten, hazen, cunnane
//       mquantiles(x, [0.1, 0.2, 0.5], alphap=a, betap=a)
//   # weibull    0.93,   1.28,   2.9
//   # gringorten 1.0356, 1.3856, 2.9
//   # hazen      1.05,   1.4,    2.9
//   # cunnane    1.026,  1.376,  2.9
//
// and by hand: sorted 0.9, 1.2, 1.6, 2.0, 2.7, 3.1, ..., Gringorten at
// F = 0.1 is at rank 0.1 · 10.12 + 0.44 = 1.452, 0.9 + 0.452 · (1.2 - 0.9).
// mquantiles holds an F outside [F_1, F_n] at the extreme; the empirical
// Q(D,T) gives no flow there (F = 0.05: below F_1 but for Hazen's 0.05).
#include "analysis/plotting_positions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/low_flow_fits.h"

using namespace cp;

namespace {

using analysis::plotting_positions::Position;

const std::vector<double> minima = {3.1, 1.2, 4.8, 2.0, 5.5, 0.9, 2.7, 3.9, 1.6, 4.4};

TEST(PlottingPositions, EachRulesFirstAndLastPositionAndItsName) {
  struct Case {
    Position position;
    const char* name;
    const char* formula;
    double first;  // F_1 of n = 10: (1 - a) / (n + b)
    double last;   // F_10
  };
  for (const Case c : {Case{Position::weibull, "weibull", "F=i/(n+1)", 1.0 / 11, 10.0 / 11},
                       Case{Position::gringorten, "gringorten", "F=(i-0.44)/(n+0.12)", 0.56 / 10.12, 9.56 / 10.12},
                       Case{Position::hazen, "hazen", "F=(i-0.5)/n", 0.05, 0.95},
                       Case{Position::cunnane, "cunnane", "F=(i-0.4)/(n+0.2)", 0.6 / 10.2, 9.6 / 10.2}}) {
    SCOPED_TRACE(c.name);
    EXPECT_STREQ(analysis::plotting_positions::position_name(c.position), c.name);
    EXPECT_EQ(analysis::plotting_positions::position_named(c.name), c.position);
    EXPECT_STREQ(analysis::plotting_positions::formula_text(c.position), c.formula);
    EXPECT_DOUBLE_EQ(analysis::plotting_positions::non_exceedance(c.position, 1, 10), c.first);
    EXPECT_DOUBLE_EQ(analysis::plotting_positions::non_exceedance(c.position, 10, 10), c.last);
    // rank_of() undoes non_exceedance().
    EXPECT_DOUBLE_EQ(analysis::plotting_positions::rank_of(c.position, c.last, 10), 10);
  }
  EXPECT_FALSE(analysis::plotting_positions::position_named("Weibull"));
  EXPECT_FALSE(analysis::plotting_positions::position_named(""));
}

TEST(PlottingPositions, TheEmpiricalQdtInterpolatesBetweenTheRulesPositions) {
  struct Case {
    Position position;
    double return_period;
    double flow;
  };
  for (const Case c : {Case{Position::weibull, 10, 0.93}, Case{Position::weibull, 5, 1.28},
                       Case{Position::weibull, 2, 2.9}, Case{Position::gringorten, 10, 1.0356},
                       Case{Position::gringorten, 5, 1.3856}, Case{Position::gringorten, 2, 2.9},
                       Case{Position::hazen, 10, 1.05}, Case{Position::hazen, 5, 1.4}, Case{Position::hazen, 2, 2.9},
                       Case{Position::hazen, 20, 0.9}, Case{Position::cunnane, 10, 1.026},
                       Case{Position::cunnane, 5, 1.376}, Case{Position::cunnane, 2, 2.9}}) {
    const char* name = analysis::plotting_positions::position_name(c.position);
    SCOPED_TRACE(std::string(name) + " T=" + std::to_string(c.return_period));
    const analysis::low_flows::LowFlow found =
        analysis::low_flows::low_flow(minima, c.return_period, analysis::low_flows::Method::empirical, {.position = c.position});
    ASSERT_TRUE(found.flow) << found.parameters;
    EXPECT_NEAR(*found.flow, c.flow, 1e-12);
    EXPECT_EQ(found.parameters, std::string("n=10 ") + analysis::plotting_positions::formula_text(c.position));
  }
  // Below F_1: no flow, and why.
  EXPECT_EQ(analysis::low_flows::low_flow(minima, 20, analysis::low_flows::Method::empirical).parameters,
            "F=0.05 fora de [0.09090909090909091, 0.9090909090909091]");
  for (const Position position : {Position::gringorten, Position::cunnane}) {
    const analysis::low_flows::LowFlow outside =
        analysis::low_flows::low_flow(minima, 20, analysis::low_flows::Method::empirical, {.position = position});
    EXPECT_FALSE(outside.flow);
    EXPECT_TRUE(outside.parameters.starts_with("F=0.05 fora de [0.05")) << outside.parameters;
  }
  // The other methods do not use the positions.
  for (const analysis::low_flows::Method method : analysis::low_flows::methods) {
    if (method == analysis::low_flows::Method::empirical) continue;
    EXPECT_EQ(analysis::low_flows::low_flow(minima, 10, method, {.position = Position::gringorten}).flow,
              analysis::low_flows::low_flow(minima, 10, method).flow);
  }
}

}  // namespace
