// The analytic confidence interval of a log-Pearson III quantile fitted by
// moments, by the frequency-factor method (US IACWD Bulletin 17B, appendix 9;
// Chow, Maidment & Mays 1988, §12.4), written up in docs/low_flows.md.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "analysis/distributions.h"

namespace cp::analysis::frequency_factor {

struct Bounds {
  double lower;
  double upper;
};

struct Interval {
  std::optional<Bounds> bounds;  // none with a reason
  double frequency_factor;       // K at the skew and F
  std::string reason;            // empty with bounds
};

// The interval at `confidence` c of Q(F) = 10^(ȳ + K s_y) for the
// log-Pearson III `fitted` by moments to `count` minima, whose log10 have
// the mean ȳ, deviation s_y and skew g of its parameters. K is the Pearson
// III frequency factor at g for the non-exceedance F (F = 1/T for minima):
// the quantile at F of the Pearson III of mean 0, deviation 1 and skew g
// (distributions::quantile, exact rather than the bulletin's table). With
// z = Φ⁻¹((1 + c)/2), a = 1 − z²/(2(n − 1)) and b = K² − z²/n,
// K_U,L = (K ± √(K² − a b)) / a, and the bounds are 10^(ȳ + K_L s_y) and
// 10^(ȳ + K_U s_y). None when a ≤ 0, too few minima for the level:
// "poucas mínimas (<n>) para o nível de confiança de <100 c> % pelo fator de
// frequência" (with a > 0, K² − a b = z² (K²/(2(n − 1)) + 1/n −
// z²/(2n(n − 1))) is positive). Requires: fitted a log_pearson3 and
// admissible, count >= 2, confidence and probability in (0, 1).
Interval interval(const distributions::Fitted& fitted, std::size_t count, double probability, double confidence);

}  // namespace cp::analysis::frequency_factor
