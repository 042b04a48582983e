// How far the minima's L-moment ratios lie from those a distribution can
// have (Hosking and Wallis 1997, the L-moment ratio diagram): a check of
// fit that needs no fitted parameters, beside the distribution tests.
// Written up in docs/low_flows.md.
#pragma once

#include <optional>
#include <span>

#include "analysis/distributions.h"

namespace cp::analysis::l_moments {

// The sample's point (t3, t4), of the values the fit matches (the
// logarithms for weibull, lognormal and log-pearson3), the distribution's
// (τ3, τ4) and their distance. A distribution with a shape gives τ3 = t3,
// τ4 its τ4 at that shape, and distance = t4 − τ4 (signed: above the curve
// is positive); one without (gumbel, and the Gumbel for minima of ln X that
// weibull is, the normal of ln X that lognormal is) gives its fixed point
// and the Euclidean distance √((t3 − τ3)² + (t4 − τ4)²).
struct RatioCheck {
  double t3;
  double t4;
  double tau3;
  double tau4;
  double distance;
};

// The check of `distribution` on `minima`. Requires: minima.size() >= 4.
// None where the distribution has no fit of the same t3: equal values, a
// logarithm not defined, a t3 beyond its shapes' (weibull3 also t3 not above
// the Gumbel's, lognormal3 not positive). Raises nothing.
std::optional<RatioCheck> ratio_check(distributions::Distribution distribution, std::span<const double> minima);

}  // namespace cp::analysis::l_moments
