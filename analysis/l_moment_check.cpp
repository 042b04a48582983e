/*
 * Reduces the minima to the L-moments the fit would match, then measures how far they lie from
 * what the distribution can give. A family without a shape is compared with a fixed point; one
 * with a shape has it solved from t3 and its τ4 evaluated there. A step that fails gives no check.
 */
#include "analysis/l_moment_check.h"

#include <cmath>
#include <exception>

#include "analysis/l_moment_fits.h"
#include "analysis/l_moment_ratios.h"

namespace cp::analysis::l_moments {

namespace {

using distributions::Distribution;

// With t3 = 0.3 and t4 = 0.5226 against the normal's (0, 0.1226), the distance is √(0.3² + 0.4²) =
// 0.5.
RatioCheck to_point(const Sample& s, double tau3, double tau4) {
  return {s.t3, s.t4, tau3, tau4, std::hypot(s.t3 - tau3, s.t4 - tau4)};
}

RatioCheck to_curve(const Sample& s, double tau4) { return {s.t3, s.t4, s.t3, tau4, s.t4 - tau4}; }

// τ4 of the shape whose τ3 is the sample's, or none.
std::optional<double> curve_tau4(Distribution distribution, double t3) {
  switch (distribution) {
    case Distribution::gev:
    case Distribution::weibull3: {
      // The GEV for minima is Hosking's of −X: τ3 changes sign, τ4 does not.
      if (distribution == Distribution::weibull3 && !(t3 > gumbel_minima_tau3)) return std::nullopt;
      const std::optional<double> k = gev_shape(-t3);
      return k ? std::optional(gev_tau4(*k)) : std::nullopt;
    }
    case Distribution::pearson3:
    case Distribution::log_pearson3: {
      const std::optional<double> g = pearson3_skew(t3);
      return g ? std::optional(pearson3_tau4(*g)) : std::nullopt;
    }
    case Distribution::lognormal3: {
      // Written as a negation so that a NaN t3 is turned away too.
      if (!(t3 > 0)) return std::nullopt;
      const std::optional<double> sigma = lognormal_shape(t3);
      return sigma ? std::optional(lognormal_tau4(*sigma)) : std::nullopt;
    }
    default: return std::nullopt;
  }
}

}  // namespace

std::optional<RatioCheck> ratio_check(Distribution distribution, std::span<const double> minima) {
  try {
    const std::optional<Sample> s = fitted_sample(distribution, minima);
    // Equal values come with t3 = t4 = 0, which lognormal would otherwise compare as a real point,
    // 0.12 from its own.
    if (!s || !(s->l2 > 0)) return std::nullopt;
    switch (distribution) {
      case Distribution::gumbel:
      case Distribution::weibull: return to_point(*s, gumbel_minima_tau3, gumbel_tau4);
      case Distribution::lognormal: return to_point(*s, 0, normal_tau4);
      default: {
        const std::optional<double> tau4 = curve_tau4(distribution, s->t3);
        if (!tau4) return std::nullopt;
        return to_curve(*s, *tau4);
      }
    }
  } catch (const std::exception&) {  // Boost.Math's evaluation and domain errors
    return std::nullopt;
  }
}

}  // namespace cp::analysis::l_moments
