// A fitted distribution's quantile for the bootstrap's many draws: read off
// a table between F = 0.02 and 0.98 by cubic Hermite interpolation, within
// 1e-9 of the spread x(0.98) − x(0.02) of distributions::quantile over the
// shapes of its test, and distributions::quantile itself in the tails.
// bench/bootstrap_bench.cpp, 100 000 draws with the table made: a Pearson III
// in 6.4 ms instead of 39 (a gamma quantile takes 0.4 µs), a Gumbel in 2.3 ms
// instead of 4.5.
#pragma once

#include <cstddef>
#include <vector>

#include "analysis/distributions.h"

namespace cp::analysis::bootstrap {

class TabulatedQuantile {
 public:
  // The table's F run from first_tabulated to 1 − first_tabulated in
  // `intervals` equal steps.
  static constexpr double first_tabulated = 0.02;
  static constexpr std::size_t intervals = 4096;

  // Tabulates x(F) and its slope 1/f(x(F)) at each step's ends (f the
  // density, from distributions::log_density); should one of them not be
  // finite, every F takes distributions::quantile. Requires:
  // distributions::admissible(fitted).
  explicit TabulatedQuantile(const distributions::Fitted& fitted);

  // x(probability). Requires: probability in (0, 1).
  double operator()(double probability) const;

 private:
  distributions::Fitted fitted_;
  std::vector<double> values_;  // x(F) at the steps' ends, or empty
  std::vector<double> slopes_;  // dx/dF there, times the step
};

}  // namespace cp::analysis::bootstrap
