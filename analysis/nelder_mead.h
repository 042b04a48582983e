// The Nelder–Mead simplex minimiser of a function of one to three
// variables, with no derivatives: the maximum-likelihood fits use it where
// no closed form or bracketed root gives the parameters. It says whether it
// converged and, when not, why; it never hands back a point it did not
// evaluate.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <span>

namespace cp::analysis::nelder_mead {

inline constexpr std::size_t most_variables = 3;

using Point = std::array<double, most_variables>;

// The function minimised, of the first `dimension` coordinates of its
// argument. A NaN or +infinity counts as worse than every finite value, so
// a function may give +infinity where its parameters are not admissible.
using Objective = std::function<double(std::span<const double>)>;

struct Options {
  // Converged when every vertex is within point_tolerance of the best one
  // in every coordinate and their values within value_tolerance of its
  // value (both absolute, in the units of the coordinates and of f).
  double point_tolerance = 1e-9;
  double value_tolerance = 1e-12;
  int most_iterations = 5000;
};

enum class Outcome {
  converged,   // within the tolerances, or the vertices' values all equal to the last bit (f's resolution)
  iterations,  // most_iterations steps without converging
  flat,        // f takes one value at the best point and a step away from it on every axis: no minimum is located
  not_finite,  // f is +infinity (or NaN) at every vertex of the starting simplex
  unbounded,   // f is -infinity at `point`: it has no minimum
};

struct Result {
  Outcome outcome = Outcome::converged;
  Point point{};      // the best vertex (coordinates beyond the dimension are 0)
  double value = 0;   // f at point
  int iterations = 0; // the simplex's steps taken
};

// Minimises `f` from `start` (1 to 3 coordinates) over the simplex of
// `start` and start + steps[i] on axis i, with the usual coefficients
// (reflection 1, expansion 2, contraction 1/2, shrink 1/2). When a shrink
// leaves every vertex with the same value while the simplex is wider than
// the point tolerance, f is looked at a full step either side of the best
// vertex on each axis: the same value everywhere is Outcome::flat, else
// the simplex has reached what f's rounding can tell apart and the result
// is converged. Requires: 1 <= start.size() <= most_variables, steps of the
// same size, each non-zero. Raises what f raises.
Result minimise(const Objective& f, std::span<const double> start, std::span<const double> steps,
                const Options& options = {});

}  // namespace cp::analysis::nelder_mead
