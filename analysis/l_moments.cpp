#include "analysis/l_moments.h"

#include <algorithm>
#include <vector>

namespace cp::analysis::l_moments {

Sample sample(std::span<const double> values) {
  std::vector<double> sorted(values.begin(), values.end());
  std::sort(sorted.begin(), sorted.end());
  // Equal values have l2 = 0 exactly; the sums below may leave a rounding.
  if (sorted.front() == sorted.back()) return {sorted.front(), 0, 0, 0};
  const double n = static_cast<double>(sorted.size());
  // b_r = (1/n) Σ_j C(j−1, r)/C(n−1, r) x_(j), j = 1..n: the weight of the
  // j-th value is the product of (j − 1 − i)/(n − 1 − i) for i < r.
  double b[4] = {0, 0, 0, 0};
  for (std::size_t index = 0; index < sorted.size(); ++index) {
    const double below = static_cast<double>(index);  // j − 1
    double weight = 1;
    for (int r = 0; r < 4; ++r) {
      b[r] += weight * sorted[index];
      weight *= (below - r) / (n - 1 - r);
    }
  }
  for (double& moment : b) moment /= n;
  const double l2 = 2 * b[1] - b[0];
  const double l3 = 6 * b[2] - 6 * b[1] + b[0];
  const double l4 = 20 * b[3] - 30 * b[2] + 12 * b[1] - b[0];
  return {b[0], l2, l3 / l2, l4 / l2};
}

}  // namespace cp::analysis::l_moments
