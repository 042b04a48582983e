// The sample L-moments of a set of values (Hosking 1990): l1, l2 and the
// ratios t3 = l3/l2 and t4 = l4/l2, from the unbiased probability-weighted
// moments b0..b3 of the values sorted increasing. The L-moment fits and their
// check start from them; the formulas are in docs/low_flows.md.
#pragma once

#include <span>

namespace cp::analysis::l_moments {

struct Sample {
  double l1;  // the mean
  double l2;  // half the mean difference of two values, ≥ 0
  double t3;  // L-skewness, in (−1, 1)
  double t4;  // L-kurtosis
};

// The L-moments of `values`, in any order. Requires: values.size() >= 4.
// With all values equal, l2 is 0 and t3 and t4 are given as 0.
Sample sample(std::span<const double> values);

}  // namespace cp::analysis::l_moments
