// The L-moment ratios τ3 and τ4 of the distribution families the L-moment
// fits use, as functions of their shape, and the shape whose τ3 is a given
// one (solved exactly, by Boost.Math's TOMS 748 root finder on a bracket).
// The formulas and their references are in docs/low_flows.md.
#pragma once

#include <optional>

namespace cp::analysis::l_moments {

// The generalised extreme value in Hosking's form for maxima, x(G) = ξ +
// α(1 − (−ln G)^k)/k, of shape k > −1: τ3 = 2(1 − 3^−k)/(1 − 2^−k) − 3 and
// τ4 = (5(1 − 4^−k) − 10(1 − 3^−k) + 6(1 − 2^−k))/(1 − 2^−k), their limits at
// k = 0 (the Gumbel). τ3 falls as k rises.
double gev_tau3(double k);
double gev_tau4(double k);

// The k in [−0.999, 50] whose gev_tau3 is `tau3`, or none outside that range.
std::optional<double> gev_shape(double tau3);

// The Pearson type III of skew g (g = 0 the normal): τ3 = ±(6 I_1/3(α, 2α) −
// 3), the sign of g, with α = 4/g² the shape of its gamma and I the
// regularised incomplete beta function; τ4 from its quantile function by
// tanh-sinh quadrature (the same for g and −g). Within |g| < 2e-4, τ3 is
// proportional to g and τ4 is the normal's.
double pearson3_tau3(double g);
double pearson3_tau4(double g);

// The g whose pearson3_tau3 is `tau3`, or none when |τ3| is beyond that of
// α = 1e-3 (|g| = 63).
std::optional<double> pearson3_skew(double tau3);

// The log-normal of log-deviation σ > 0 (ln(X − τ) normal of deviation σ):
// τ3 = 6/√π ∫₀^(σ/2) erf(u/√3) exp(−u²) du / erf(σ/2), by Gauss–Legendre
// quadrature; τ4 from its quantile function by tanh-sinh quadrature.
double lognormal_tau3(double sigma);
double lognormal_tau4(double sigma);

// The σ in [1e-8, 10] whose lognormal_tau3 is `tau3`, or none outside it.
std::optional<double> lognormal_shape(double tau3);

// The normal's τ4, 30/π·atan(√2) − 9 (its τ3 is 0).
inline constexpr double normal_tau4 = 0.12260171954089216;

// The Gumbel for minima's τ3 = 3 − 2 log2 3 and τ4 = 16 − 10 log2 3.
inline constexpr double gumbel_minima_tau3 = -0.16992500144231215;
inline constexpr double gumbel_tau4 = 0.15037499278843924;

}  // namespace cp::analysis::l_moments
