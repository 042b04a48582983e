/*
 * Minimises a function without derivatives by moving a simplex of n + 1 evaluated points. Each
 * pass sorts the vertices by value, tests the stopping rules, then replaces the worst vertex by a
 * reflected, expanded or contracted point, or shrinks the others towards the best. The sort has to
 * come first, since the rest of the pass takes index 0 as the best and index n as the worst.
 * Values go through one wrapper that turns NaN into infinity, which keeps the sort's ordering
 * valid.
 */
#include "analysis/nelder_mead.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace cp::analysis::nelder_mead {

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

struct Vertex {
  Point point{};
  double value = 0;
};

// a + factor (b - a) on the first n coordinates.
Point along(const Point& a, const Point& b, double factor, std::size_t n) {
  Point p{};
  // A negative factor lands on the far side of a. With a = 2 and b = 5, -1 gives -1, -2 gives -4
  // and 0.5 gives 3.5.
  for (std::size_t j = 0; j < n; ++j) p[j] = a[j] + factor * (b[j] - a[j]);
  return p;
}

}  // namespace

Result minimise(const Objective& f, std::span<const double> start, std::span<const double> steps,
                const Options& options) {
  const std::size_t n = start.size();
  // f at p, NaN taken as +infinity.
  const auto at = [&](const Point& p) {
    const double value = f(std::span<const double>(p.data(), n));
    return Vertex{p, std::isnan(value) ? infinity : value};
  };
  std::array<Vertex, most_variables + 1> simplex{};
  Point origin{};
  std::copy(start.begin(), start.end(), origin.begin());
  simplex[0] = at(origin);
  for (std::size_t i = 0; i < n; ++i) {
    Point p = origin;
    p[i] += steps[i];
    simplex[i + 1] = at(p);
  }
  const auto first = simplex.begin();
  const auto last = simplex.begin() + static_cast<std::ptrdiff_t>(n + 1);
  const auto result = [&](Outcome outcome, const Vertex& v, int iterations) {
    return Result{outcome, v.point, v.value, iterations};
  };
  // Every vertex is within `tolerance` of the best one in every coordinate.
  const auto within = [&](double tolerance) {
    for (auto v = first + 1; v != last; ++v)
      for (std::size_t j = 0; j < n; ++j)
        if (!(std::abs(v->point[j] - first->point[j]) <= tolerance)) return false;
    return true;
  };
  const auto all_equal = [&] {
    return std::all_of(first + 1, last, [&](const Vertex& v) { return v.value == first->value; });
  };
  for (auto v = first; v != last; ++v)
    if (v->value == -infinity) return result(Outcome::unbounded, *v, 0);

  int iterations = 0;
  for (;;) {
    std::stable_sort(first, last, [](const Vertex& a, const Vertex& b) { return a.value < b.value; });
    const Vertex& best = simplex[0];
    Vertex& worst = simplex[n];
    if (best.value == infinity) return result(Outcome::not_finite, best, iterations);
    if (within(options.point_tolerance) && simplex[n].value - best.value <= options.value_tolerance)
      return result(Outcome::converged, best, iterations);
    // Tested after convergence, so a simplex that converges on its last permitted step still
    // counts as converged.
    if (iterations >= options.most_iterations) return result(Outcome::iterations, best, iterations);
    ++iterations;

    Point centroid{};
    // Index n, the worst vertex, is left out: the moves go through the centre of the face opposite
    // it.
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t j = 0; j < n; ++j) centroid[j] += simplex[i].point[j] / static_cast<double>(n);
    const Vertex reflected = at(along(centroid, worst.point, -1, n));
    Vertex next = reflected;
    bool shrink = false;
    if (reflected.value < best.value) {
      const Vertex expanded = at(along(centroid, worst.point, -2, n));
      if (expanded.value < reflected.value) next = expanded;
    } else if (!(reflected.value < simplex[n - 1].value)) {
      if (reflected.value < worst.value) {
        const Vertex outside = at(along(centroid, reflected.point, 0.5, n));
        // A contraction that fails to improve is dropped: the shrink below rebuilds every vertex
        // but the best, and next is not stored.
        shrink = !(outside.value <= reflected.value);
        next = outside;
      } else {
        const Vertex inside = at(along(centroid, worst.point, 0.5, n));
        shrink = !(inside.value < worst.value);
        next = inside;
      }
    }
    if (next.value == -infinity) return result(Outcome::unbounded, next, iterations);
    if (!shrink) {
      // worst refers to simplex[n], so this replaces the vertex in place; the next pass sorts it
      // into position.
      worst = next;
      continue;
    }
    for (std::size_t i = 1; i <= n; ++i) {
      simplex[i] = at(along(best.point, simplex[i].point, 0.5, n));
      if (simplex[i].value == -infinity) return result(Outcome::unbounded, simplex[i], iterations);
    }
    // Equal values on a simplex already within the point tolerance are left to the convergence
    // test of the next pass.
    if (!all_equal() || within(options.point_tolerance)) continue;
    // Every vertex alike on a simplex still wide: f is either constant
    // here or past the rounding of its values.
    bool constant = true;
    for (std::size_t j = 0; j < n && constant; ++j)
      for (const double side : {-1.0, 1.0}) {
        Point p = best.point;
        p[j] += side * steps[j];
        // One differing probe is enough to show that f is not constant around the best vertex.
        if (at(p).value != best.value) constant = false;
      }
    return result(constant ? Outcome::flat : Outcome::converged, best, iterations);
  }
}

}  // namespace cp::analysis::nelder_mead
