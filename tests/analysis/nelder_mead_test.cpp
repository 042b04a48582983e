// The simplex minimiser on functions whose minima are known by hand: the
// Rosenbrock valley (minimum 0 at (1, 1)), quadratics of one to three
// variables with their minimum where their gradient is zero, and the
// functions that have none: a plateau, a value of -infinity, +infinity
// everywhere.
#include "analysis/nelder_mead.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace cp;

namespace {

using analysis::nelder_mead::Objective;
using analysis::nelder_mead::Outcome;

constexpr double infinity = std::numeric_limits<double>::infinity();

double rosenbrock(std::span<const double> p) {
  return 100 * std::pow(p[1] - p[0] * p[0], 2) + std::pow(1 - p[0], 2);
}

TEST(NelderMead, FindsTheKnownMinima) {
  struct Case {
    const char* name;
    Objective f;
    std::vector<double> start;
    std::vector<double> steps;
    std::vector<double> minimum;
    double value;
  };
  const std::vector<Case> cases = {
      {"rosenbrock", rosenbrock, {-1.2, 1}, {0.1, 0.1}, {1, 1}, 0},
      {"one variable", [](std::span<const double> p) { return std::pow(p[0] - 3, 2) - 2; }, {10}, {1}, {3}, -2},
      // Gradient (2(x-1) + (y+2), 4(y+2) + (x-1), 6(z-0.5)) is zero at (1, -2, 0.5).
      {"three variables",
       [](std::span<const double> p) {
         return std::pow(p[0] - 1, 2) + 2 * std::pow(p[1] + 2, 2) + 3 * std::pow(p[2] - 0.5, 2) +
                (p[0] - 1) * (p[1] + 2) + 7;
       },
       {0, 0, 0},
       {0.5, -0.5, 0.5},
       {1, -2, 0.5},
       7},
      // Where f is NaN (x < 0) counts as worse than anywhere else.
      {"NaN beside the minimum",
       [](std::span<const double> p) { return std::pow(p[0] - 0.25, 2) + std::sqrt(p[0]) * 0; },
       {2},
       {-1.9},
       {0.25},
       0},
  };
  for (const Case& c : cases) {
    const auto result = analysis::nelder_mead::minimise(c.f, c.start, c.steps);
    EXPECT_EQ(result.outcome, Outcome::converged) << c.name;
    for (std::size_t j = 0; j < c.minimum.size(); ++j) EXPECT_NEAR(result.point[j], c.minimum[j], 1e-6) << c.name;
    for (std::size_t j = c.minimum.size(); j < 3; ++j) EXPECT_EQ(result.point[j], 0) << c.name;
    EXPECT_NEAR(result.value, c.value, 1e-11) << c.name;
    EXPECT_GT(result.iterations, 0) << c.name;
  }
}

TEST(NelderMead, ATolerancePastTheRoundingOfTheValuesStillConverges) {
  // At 1e3 the values are 1e-13 apart: steps below 3e-7 change nothing.
  const Objective f = [](std::span<const double> p) { return 1e3 + std::pow(p[0] - 1, 2) + std::pow(p[1] - 2, 2); };
  const std::vector<double> start = {4, -1};
  const std::vector<double> steps = {1, 1};
  const auto result = analysis::nelder_mead::minimise(f, start, steps, {.point_tolerance = 1e-15});
  EXPECT_EQ(result.outcome, Outcome::converged);
  EXPECT_NEAR(result.point[0], 1, 1e-6);
  EXPECT_NEAR(result.point[1], 2, 1e-6);
}

TEST(NelderMead, TheIterationLimitIsReported) {
  const std::vector<double> start = {-1.2, 1};
  const std::vector<double> steps = {0.1, 0.1};
  const auto result = analysis::nelder_mead::minimise(rosenbrock, start, steps, {.most_iterations = 20});
  EXPECT_EQ(result.outcome, Outcome::iterations);
  EXPECT_EQ(result.iterations, 20);
  EXPECT_LT(result.value, rosenbrock(start));
  EXPECT_EQ(result.value, rosenbrock(std::span<const double>(result.point.data(), 2)));
}

TEST(NelderMead, APlateauIsFlatNotAMinimum) {
  // 1 everywhere farther than 1 from (3, 3); the start is 11 away.
  const Objective plateau = [](std::span<const double> p) {
    return std::min(1.0, std::pow(p[0] - 3, 2) + std::pow(p[1] - 3, 2));
  };
  const std::vector<double> start = {-5, -5};
  const std::vector<double> steps = {0.5, 0.5};
  const auto result = analysis::nelder_mead::minimise(plateau, start, steps);
  EXPECT_EQ(result.outcome, Outcome::flat);
  EXPECT_EQ(result.value, 1);
  // A function that falls for ever flattens once its values underflow.
  const Objective falling = [](std::span<const double> p) { return std::exp(p[0]); };
  const std::vector<double> one = {0};
  const std::vector<double> step = {1};
  EXPECT_EQ(analysis::nelder_mead::minimise(falling, one, step).outcome, Outcome::flat);
}

TEST(NelderMead, MinusInfinityIsUnboundedAndInfinityEverywhereIsNotFinite) {
  // -x below 1, -infinity from 1 on: vertices 0, 0.25; 0.5, expanded to
  // 0.75; then 1.25, and its expansion 2.25 no lower.
  const Objective cliff = [](std::span<const double> p) { return p[0] < 1 ? -p[0] : -infinity; };
  const std::vector<double> start = {0};
  const std::vector<double> steps = {0.25};
  const auto fall = analysis::nelder_mead::minimise(cliff, start, steps);
  EXPECT_EQ(fall.outcome, Outcome::unbounded);
  EXPECT_EQ(fall.point[0], 1.25);
  EXPECT_EQ(fall.value, -infinity);
  const std::vector<double> at_cliff = {1};
  EXPECT_EQ(analysis::nelder_mead::minimise(cliff, at_cliff, steps).outcome, Outcome::unbounded);

  for (const double everywhere : {infinity, std::nan("")}) {
    const Objective none = [everywhere](std::span<const double>) { return everywhere; };
    const std::vector<double> two = {1, 2};
    const std::vector<double> two_steps = {0.1, 0.1};
    const auto result = analysis::nelder_mead::minimise(none, two, two_steps);
    EXPECT_EQ(result.outcome, Outcome::not_finite) << everywhere;
    EXPECT_EQ(result.iterations, 0) << everywhere;
  }
}

}  // namespace
