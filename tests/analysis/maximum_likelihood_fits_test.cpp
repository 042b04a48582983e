// The maximum-likelihood fits on three small fixed samples of minima,
// against answers worked out with SciPy 1.10 by
// tests/analysis/maximum_likelihood_reference.py: the likelihood equations
// solved by SciPy's root finders from SciPy's own fits, each answer checked
// to be a maximum; Q(D,T) for T = 10 years (F = 0.1) from SciPy's
// distributions. The starts are ours, near where a moments fit would put them.
#include "analysis/maximum_likelihood_fits.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

using namespace cp;

namespace {

using analysis::distributions::Distribution;
using analysis::distributions::Fitted;

const std::vector<double> sample_a = {7.22, 8.06, 6.79, 7.74, 5.19, 11.77, 2.94, 11.07, 6.81, 5.71, 6.69, 5.77, 7.75,
                                      8.17, 9.73, 5.29, 11.49, 7.31, 5.94, 7.71, 4.13, 3.95, 8.5, 7.41, 10.22};
const std::vector<double> sample_b = {5.18, 5.52, 3.05, 4.41, 3.69, 3.91, 8.02, 3.92, 5.22, 7.47,
                                      4.25, 5.06, 5.51, 5.41, 3.38, 5.44, 9.06, 3.03, 7.4,  5.53};
const std::vector<double> sample_c = {30.3, 41.3, 35.2, 33.3, 34.2, 48.7, 36.3, 35.7, 30.7, 42.7,
                                      26.7, 40.2, 31.4, 46.6, 32.3, 32.8, 31.6, 37.5, 33.2, 34.6,
                                      45.5, 34.5, 32.2, 34.6, 26.8, 25.2, 32.5, 36.0, 29.2, 36.3};

struct Case {
  const char* sample_name;
  const std::vector<double>* sample;
  Distribution distribution;
  std::array<double, 3> start;
  std::array<double, 3> expected;
  double quantile;  // at F = 0.1
};

void expect_fit(const Case& c) {
  const std::string name = std::string(c.sample_name) + " " + analysis::distributions::distribution_name(c.distribution);
  const analysis::maximum_likelihood::Fit fit = analysis::maximum_likelihood::fit(*c.sample, {c.distribution, c.start});
  ASSERT_TRUE(fit.fitted) << name << ": " << fit.reason;
  EXPECT_EQ(fit.fitted->distribution, c.distribution) << name;
  EXPECT_EQ(fit.reason, "") << name;
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_NEAR(fit.fitted->parameters[i], c.expected[i], 1e-6 * std::abs(c.expected[i])) << name << " parameter " << i;
  EXPECT_NEAR(analysis::distributions::quantile(*fit.fitted, 0.1), c.quantile, 1e-6 * c.quantile) << name;
}

TEST(MaximumLikelihoodFits, EachDistributionOnEachSample) {
  const std::vector<Case> cases = {
      {"a", &sample_a, Distribution::weibull, {2, 8, 0}, {3.574543224494378, 8.144972468728664, 0}, 4.339881510187237},
      {"a", &sample_a, Distribution::gumbel, {8, 2, 0}, {8.48179352064305, 2.2462583584544618, 0}, 3.426887102074642},
      {"a", &sample_a, Distribution::lognormal, {0, 1, 0}, {1.941513277517974, 0.3304563299804311, 0},
       4.563164948779205},
      {"a", &sample_a, Distribution::log_pearson3, {0.85, 0.15, 0},
       {0.8431885029679529, 0.1455874076940408, -0.7835201184526575}, 4.453467933798474},
      {"a", &sample_a, Distribution::gev, {8, 2, 0}, {8.026776279071578, 2.339667108127926, 0.3747523358924126},
       4.469849781172375},
      {"a", &sample_a, Distribution::weibull3, {1, 2, 6}, {1.7835407230973, 2.6684289975635784, 6.2432355559742785},
       4.469849781172375},
      {"a", &sample_a, Distribution::pearson3, {7, 2, 0}, {7.3344000000000005, 2.248975289596211, 0.3213445017398352},
       4.5406259915742195},
      {"a", &sample_a, Distribution::lognormal3, {-5, 2.5, 0.2},
       {-14.658768768624986, 3.0855393740076704, 0.10194514249578303}, 4.540869084559324},
      {"b", &sample_b, Distribution::weibull, {2, 5, 0}, {3.3821891885354365, 5.814383336981291, 0},
       2.9891125234313827},
      {"b", &sample_b, Distribution::gumbel, {6, 2, 0}, {6.089349029941534, 1.784914686694395, 0}, 2.0726353369643373},
      {"b", &sample_b, Distribution::lognormal, {0, 1, 0}, {1.6065819506675236, 0.30331025839002673, 0},
       3.379994945846245},
      {"b", &sample_b, Distribution::log_pearson3, {0.7, 0.13, 0},
       {0.6977296759002679, 0.13260414813131005, 0.3717553684966729}, 3.4193082052308847},
      // k = 1.28: a maximum, though not a regular one (k < 2).
      {"b", &sample_b, Distribution::gev, {5, 2, 0}, {5.386384559208302, 1.900722028667484, 0.7804245668177389},
       3.3714795935667636},
      {"b", &sample_b, Distribution::weibull3, {2, 2, 3}, {2.950887126807023, 1.2813538201105104, 2.4354974324012795},
       3.3714795935667636},
      {"b", &sample_b, Distribution::lognormal3, {1, 1, 0.4},
       {1.5727228853635091, 1.194747728855615, 0.4538942801805739}, 3.41879242072637},
      {"c", &sample_c, Distribution::weibull, {2, 35, 0}, {6.229472354037273, 37.38626037708672, 0},
       26.051048387888308},
      {"c", &sample_c, Distribution::gumbel, {38, 6, 0}, {37.90698406169033, 6.199911250826201, 0},
       23.954906350594214},
      {"c", &sample_c, Distribution::lognormal, {0, 1, 0}, {3.5412922622781435, 0.1553038533429335, 0},
       28.283040966613207},
      {"c", &sample_c, Distribution::log_pearson3, {1.54, 0.07, 0},
       {1.5379636883140813, 0.0674568148841737, 0.3120141591969487}, 28.449828041438106},
      {"c", &sample_c, Distribution::gev, {36, 6, 0}, {36.31660035276931, 6.047475178647275, 0.4941304745352808},
       28.103368847156432},
      {"c", &sample_c, Distribution::weibull3, {20, 2, 15},
       {24.07798021031646, 2.0237569863313505, 12.238620142452854}, 28.10336884715644},
      {"c", &sample_c, Distribution::pearson3, {35, 5.5, 0}, {34.93666666666667, 5.576232657710622, 0.7425053608571747},
       28.378757645351666},
      {"c", &sample_c, Distribution::lognormal3, {10, 3, 0.3},
       {13.691044911598743, 3.022678751656416, 0.25877381080235684}, 28.438149571899704},
  };
  for (const Case& c : cases) expect_fit(c);
}

TEST(MaximumLikelihoodFits, TheSimplexEndsAtTheSameMaximumFromOtherStarts) {
  // The GEV's start with kappa = 2 puts its bound, 36 - 6/2, above the
  // smallest minimum (25.2): the search starts from the Gumbel instead.
  const std::vector<Case> cases = {
      {"c", &sample_c, Distribution::gev, {30, 5, 0.3}, {36.31660035276931, 6.047475178647275, 0.4941304745352808},
       28.103368847156432},
      {"c", &sample_c, Distribution::gev, {36, 6, 2}, {36.31660035276931, 6.047475178647275, 0.4941304745352808},
       28.103368847156432},
      {"c", &sample_c, Distribution::weibull3, {25, 3, 10},
       {24.07798021031646, 2.0237569863313505, 12.238620142452854}, 28.10336884715644},
      // A bound above the smallest minimum: the search starts a tenth of the range below it.
      {"c", &sample_c, Distribution::weibull3, {30, 2, 5},
       {24.07798021031646, 2.0237569863313505, 12.238620142452854}, 28.10336884715644},
      {"c", &sample_c, Distribution::pearson3, {30, 4, 1}, {34.93666666666667, 5.576232657710622, 0.7425053608571747},
       28.378757645351666},
      {"c", &sample_c, Distribution::lognormal3, {0, 3.5, 0.15},
       {13.691044911598743, 3.022678751656416, 0.25877381080235684}, 28.438149571899704},
  };
  for (const Case& c : cases) expect_fit(c);
}

// The reason begins with `head` and ends with `tail`; between them the shape
// where the search stopped, which only has to lie in the range named.
void expect_refusal(const std::vector<double>& sample, const Fitted& start, const std::string& head,
                    const std::string& tail) {
  const analysis::maximum_likelihood::Fit fit = analysis::maximum_likelihood::fit(sample, start);
  const char* name = analysis::distributions::distribution_name(start.distribution);
  ASSERT_FALSE(fit.fitted) << name;
  EXPECT_EQ(fit.reason.substr(0, head.size()), head) << name << ": " << fit.reason;
  ASSERT_GE(fit.reason.size(), head.size() + tail.size()) << name << ": " << fit.reason;
  EXPECT_EQ(fit.reason.substr(fit.reason.size() - tail.size()), tail) << name << ": " << fit.reason;
}

const std::string infinite_at_the_bound = ") a densidade é infinita no limite da distribuição, que se aproxima de uma mínima";

TEST(MaximumLikelihoodFits, LikelihoodsWithoutAMaximumAreRefused) {
  // Minima crowded just above 1, as from a Weibull of shape below 1: the
  // likelihood grows without end as the bound nears 1.01.
  const std::vector<double> crowded = {1.02, 1.05, 1.11, 1.2, 1.35, 1.6, 1.9, 2.4, 3.1,
                                       4.3,  6.2,  9.5,  1.01, 1.08, 1.5, 2.9, 1.03, 5.5};
  expect_refusal(crowded, {Distribution::weibull3, {0.5, 1, 2}}, "a verossimilhança não tem máximo: com k=",
                 " (menor que 1" + infinite_at_the_bound);
  expect_refusal(crowded, {Distribution::gev, {2, 1, 0.5}}, "a verossimilhança não tem máximo: com kappa=",
                 " (maior que 1" + infinite_at_the_bound);
  expect_refusal(crowded, {Distribution::pearson3, {2.5, 2, 1.5}}, "a verossimilhança não tem máximo: com g=",
                 " (|g| maior que 2" + infinite_at_the_bound);
  // Sample b's Pearson III: with SciPy the best log-likelihood for a fixed
  // g rises with g (-37.078 at 0.5, -36.355 at 1, -35.994 at 1.5, -35.950
  // at 1.7, -35.930 at 1.8) towards 2, past which it has no bound.
  expect_refusal(sample_b, {Distribution::pearson3, {5, 1.6, 0}}, "a verossimilhança não tem máximo: com g=",
                 " (|g| maior que 2" + infinite_at_the_bound);
  // Minima crowding ever closer to 1: the log-normal's likelihood at its
  // best mean and deviation for a given tau rises all the way as tau nears
  // 1 (by hand in NumPy: -26.83 at tau = 0, -7.76 at 1 - 1e-3, -0.57 at
  // 1 - 1e-6, 8.99 at 1 - 1e-12).
  const std::vector<double> crowding = {1, 1.0001, 1.001, 1.01, 1.1, 2, 5, 20, 100};
  for (const double tau : {0.0, 0.9}) {
    const analysis::maximum_likelihood::Fit fit =
        analysis::maximum_likelihood::fit(crowding, {Distribution::lognormal3, {tau, 1, 1}});
    EXPECT_FALSE(fit.fitted) << tau;
    EXPECT_EQ(fit.reason, "a verossimilhança não tem máximo: o limite inferior tau se aproxima da menor mínima (1)")
        << tau;
  }
}

TEST(MaximumLikelihoodFits, WhatCannotBeFittedSaysWhy) {
  // A negative skew: the lower bounds of the Weibull and the log-normal of
  // three parameters run off to minus infinity.
  const std::vector<double> skewed_left = {9.8,  9.5,  9.9, 8.1, 9.7, 9.6,  7.2, 9.9,
                                           9.4,  8.8,  9.85, 9.75, 6.1, 9.3, 9.65};
  const std::vector<double> equal(12, 5.0);
  std::vector<double> with_zero = sample_a;
  with_zero[4] = 0;
  struct Refusal {
    const std::vector<double>* sample;
    Fitted start;
    const char* reason;
  };
  const char* not_converging = "o ajuste por máxima verossimilhança não converge em 3000 iterações";
  for (const Refusal& r : {
           Refusal{&skewed_left, {Distribution::lognormal3, {0, 2.2, 0.1}}, not_converging},
           Refusal{&skewed_left, {Distribution::weibull3, {0, 5, 9}}, not_converging},
           Refusal{&equal, {Distribution::weibull, {2, 5, 0}}, "mínimas todas iguais: desvio padrão nulo"},
           Refusal{&equal, {Distribution::gumbel, {5, 1, 0}}, "mínimas todas iguais: desvio padrão nulo"},
           Refusal{&equal, {Distribution::gev, {5, 1, 0}}, "mínimas todas iguais: desvio padrão nulo"},
           Refusal{&with_zero, {Distribution::lognormal, {0, 1, 0}}, "há mínima nula ou negativa: o logaritmo não se define"},
           Refusal{&with_zero, {Distribution::log_pearson3, {0.8, 0.1, 0}},
                   "há mínima nula ou negativa: o logaritmo não se define"},
           Refusal{&with_zero, {Distribution::weibull, {2, 8, 0}}, "há mínima nula ou negativa: o logaritmo não se define"},
       }) {
    const analysis::maximum_likelihood::Fit fit = analysis::maximum_likelihood::fit(*r.sample, r.start);
    EXPECT_FALSE(fit.fitted) << analysis::distributions::distribution_name(r.start.distribution);
    EXPECT_EQ(fit.reason, r.reason) << analysis::distributions::distribution_name(r.start.distribution);
  }
}

}  // namespace
