#include "analysis/l_moment_ratios.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include <boost/math/distributions/normal.hpp>
#include <boost/math/quadrature/gauss.hpp>
#include <boost/math/quadrature/tanh_sinh.hpp>
#include <boost/math/special_functions/beta.hpp>
#include <boost/math/special_functions/erf.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <boost/math/tools/roots.hpp>

namespace cp::analysis::l_moments {

namespace {

// The root in [low, high] of `excess`, which changes sign there, or none
// when its values at the ends have one sign.
template <class Function>
std::optional<double> root_between(Function excess, double low, double high) {
  const double at_low = excess(low);
  const double at_high = excess(high);
  if (at_low == 0) return low;
  if (at_high == 0) return high;
  if ((at_low > 0) == (at_high > 0)) return std::nullopt;
  std::uintmax_t iterations = 200;
  const auto [a, b] = boost::math::tools::toms748_solve(excess, low, high, at_low, at_high,
                                                        boost::math::tools::eps_tolerance<double>(50), iterations);
  return (a + b) / 2;
}

// 1 − b^−k, with its digits near k = 0.
double one_less_power(double base, double k) { return -std::expm1(-k * std::log(base)); }

// τ4 = λ4/λ2 of the distribution whose quantile function is x, from
// λ_r+1 = ∫₀¹ x(F) P*_r(F) dF, P*_r the shifted Legendre polynomials. For
// r = 1 and 3, P*_r(1 − u) = −P*_r(u), so that λ_r+1 = ∫₀^½ P*_r(u)
// spread(u) du with spread(u) = x(u) − x(1 − u), given by the caller with
// x(1 − u) taken from the upper tail's own formula (its digits kept near u
// = 0, where tanh-sinh puts its nodes).
template <class Spread>
double tau4_of_spread(Spread spread) {
  boost::math::quadrature::tanh_sinh<double> quadrature;
  const double l2 = quadrature.integrate([&](double u) { return (2 * u - 1) * spread(u); }, 0.0, 0.5);
  const double l4 =
      quadrature.integrate([&](double u) { return (((20 * u - 30) * u + 12) * u - 1) * spread(u); }, 0.0, 0.5);
  return l4 / l2;
}

// Boost.Math's incomplete beta keeps about 1e-6 of τ3 up to α = 1e8, |g| =
// 2e-4; within that g, τ3 is taken as its first term in g, g/(2√(3π)) (of
// the Cornish–Fisher expansion; the next, in g³, is 1e-8 of it there), and
// τ4 as the normal's (it differs by O(g²)).
constexpr double smallest_gamma_shape = 1e-3;
constexpr double largest_gamma_shape = 1e8;
constexpr double nearest_skew = 2e-4;  // 2/√largest_gamma_shape
constexpr double tau3_per_skew_near_normal = 0.16286750396763996;  // 1/(2√(3π))

// Boost.Math in double, without its default promotion to long double: 6 to
// 10 times faster, and within 5e-12 of τ3 up to α = 1e4 (|g| = 0.02); the
// long double above, where the sum cancels to the last digits (7e-4 of τ3
// at α = 1e8 in double). The L-moment fits of Pearson III solve it a few
// times per fit (bench/bootstrap_bench.cpp lmomentos).
using in_double = boost::math::policies::policy<boost::math::policies::promote_double<false>>;
constexpr double largest_shape_in_double = 1e4;

// |τ3| of the gamma of shape α.
double gamma_tau3(double alpha) {
  const double below_third = alpha <= largest_shape_in_double ? boost::math::ibeta(alpha, 2 * alpha, 1.0 / 3, in_double())
                                                              : boost::math::ibeta(alpha, 2 * alpha, 1.0 / 3);
  return 6 * below_third - 3;
}

// Hosking's rational approximation of α from |τ3| (Hosking and Wallis 1997,
// the appendix's Pearson type III), where the exact solve starts.
double approximate_gamma_shape(double size) {
  if (size >= 1.0 / 3) {
    const double t = 1 - size;
    return (0.36067 * t - 0.59567 * t * t + 0.25361 * t * t * t) /
           (1 - 2.78861 * t + 2.56096 * t * t - 0.77045 * t * t * t);
  }
  const double z = 3 * std::numbers::pi * size * size;
  return (1 + 0.2906 * z) / (z + 0.1882 * z * z + 0.0442 * z * z * z);
}

constexpr double smallest_sigma = 1e-8;
constexpr double largest_sigma = 10;

}  // namespace

double gev_tau3(double k) {
  if (k == 0) return 2 * std::log(3.0) / std::log(2.0) - 3;
  return 2 * one_less_power(3, k) / one_less_power(2, k) - 3;
}

double gev_tau4(double k) {
  if (k == 0) return (5 * std::log(4.0) - 10 * std::log(3.0) + 6 * std::log(2.0)) / std::log(2.0);
  return (5 * one_less_power(4, k) - 10 * one_less_power(3, k) + 6 * one_less_power(2, k)) / one_less_power(2, k);
}

std::optional<double> gev_shape(double tau3) {
  return root_between([tau3](double k) { return gev_tau3(k) - tau3; }, -0.999, 50);
}

double pearson3_tau3(double g) {
  if (std::abs(g) < nearest_skew) return g * tau3_per_skew_near_normal;
  const double tau3 = gamma_tau3(4 / (g * g));
  return g > 0 ? tau3 : -tau3;
}

double pearson3_tau4(double g) {
  if (std::abs(g) < nearest_skew) return normal_tau4;
  const double alpha = 4 / (g * g);
  return tau4_of_spread(
      [alpha](double u) { return boost::math::gamma_p_inv(alpha, u) - boost::math::gamma_q_inv(alpha, u); });
}

std::optional<double> pearson3_skew(double tau3) {
  const double size = std::abs(tau3);
  if (size < nearest_skew * tau3_per_skew_near_normal) return tau3 / tau3_per_skew_near_normal;
  // In ln α, where τ3 changes at a pace of the same order across the range:
  // first within 1e-3 of Hosking's approximation (a few evaluations of the
  // incomplete beta function), then, should that miss, across the range.
  const auto excess = [size](double t) { return gamma_tau3(std::exp(t)) - size; };
  const double lowest = std::log(smallest_gamma_shape);
  const double highest = std::log(largest_gamma_shape);
  const double guess = std::clamp(std::log(approximate_gamma_shape(size)), lowest, highest);
  std::optional<double> log_alpha =
      root_between(excess, std::max(lowest, guess - 1e-3), std::min(highest, guess + 1e-3));
  if (!log_alpha) log_alpha = root_between(excess, lowest, highest);
  if (!log_alpha) return std::nullopt;
  const double g = 2 / std::sqrt(std::exp(*log_alpha));
  return tau3 > 0 ? g : -g;
}

double lognormal_tau3(double sigma) {
  // The integrand is smooth and σ/2 at most 5: 30 Gauss–Legendre nodes keep
  // its digits (to 1e-15 of an adaptive Gauss–Kronrod's, σ from 1e-8 to 10).
  const double integral = boost::math::quadrature::gauss<double, 30>::integrate(
      [](double u) { return boost::math::erf(u / std::numbers::sqrt3) * std::exp(-u * u); }, 0.0, sigma / 2);
  return 6 / std::sqrt(std::numbers::pi) * integral / boost::math::erf(sigma / 2);
}

double lognormal_tau4(double sigma) {
  const boost::math::normal_distribution<double> normal;
  // exp(σ z_u) − exp(−σ z_u), z_u the standard normal quantile of u.
  return tau4_of_spread([&](double u) { return 2 * std::sinh(sigma * boost::math::quantile(normal, u)); });
}

std::optional<double> lognormal_shape(double tau3) {
  return root_between([tau3](double sigma) { return lognormal_tau3(sigma) - tau3; }, smallest_sigma, largest_sigma);
}

}  // namespace cp::analysis::l_moments
