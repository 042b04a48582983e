// Each distribution fitted by L-moments to three made-up sets of minima,
// its parameters and its quantiles x(F) at F = 0.1, 0.5 and 0.02 against
// the answers of tests/analysis/l_moment_reference.py (the textbook
// formulas solved with scipy.optimize.brentq, the quantiles of
// scipy.stats), and the fits refused with their reasons.
#include "analysis/l_moment_fits.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "l_moment_samples.h"

using namespace cp;

namespace {

using analysis::distributions::Distribution;

// One accepted fit. Parameters and quantiles are both checked, so a mistake in the fit can be told
// from one in the quantile function.
struct Expected {
  const std::vector<double>* minima;
  Distribution distribution;
  // The order depends on the family: location and scale for gumbel, shape and scale for weibull,
  // mean and deviation of ln X for lognormal, each with a third entry of 0; mean, deviation and
  // skew for pearson3, and the same of log10 X for log_pearson3; location, scale and shape for
  // gev; lower bound, shape and scale for weibull3; lower bound, then mean and deviation of ln(X −
  // bound), for lognormal3.
  std::array<double, 3> parameters;
  std::array<double, 3> quantiles;  // at F = 0.1, 0.5, 0.02
};

// Only mild_skew has all eight families; the three missing from each of the other sets are
// expected as refusals below. Its gev and weibull3 rows are one curve: with k = 0.41811, the
// Weibull shape is 1/k = 2.3917, its scale 1.49879/k = 3.58465 and its lower bound 6.35296 −
// 3.58465 = 2.76831, so their quantiles agree to rounding.
const Expected fitted_cases[] = {
    {&test_samples::strong_skew, Distribution::gumbel, {5.568839449436475, 1.6230319210000825, 0},
     {1.9164214432327356, 4.973977279873466, -0.7641315461776053}},
    {&test_samples::strong_skew, Distribution::weibull, {3.1637161967715746, 5.099069189343893, 0},
     {2.5036582315551152, 4.541281083990999, 1.4854499443326317}},
    {&test_samples::strong_skew, Distribution::lognormal, {1.4466093877883666, 0.38833173174050056, 0},
     {2.582976068388506, 4.248684424279612, 1.9137669344138466}},
    {&test_samples::strong_skew, Distribution::log_pearson3,
     {0.6282544745859291, 0.18088138655550062, 1.50612986856952},
     {2.7820231175588126, 3.8431681287716826, 2.562540339592142}},
    {&test_samples::strong_skew, Distribution::lognormal3,
     {2.3229823800199974, 0.40843175804169407, 0.9256245494821135},
     {2.7823962340209416, 3.8274389622113874, 2.547776874477196}},
    {&test_samples::negative_skew, Distribution::gumbel, {18.059927686809942, 1.7207797371762559, 0},
     {14.187541188767199, 17.429239679659723, 11.345550708529245}},
    {&test_samples::negative_skew, Distribution::weibull, {9.240754943562552, 17.995605328007734, 0},
     {14.106013969920033, 17.295821140261737, 11.79734310840514}},
    {&test_samples::negative_skew, Distribution::lognormal, {2.8276634553992306, 0.13295140894128396, 0},
     {14.257447034635192, 16.90591321990724, 12.866340582070139}},
    {&test_samples::negative_skew, Distribution::gev,
     {18.22456392131426, 1.2920435679531403, -0.24678591257485616},
     {14.336869935768085, 17.728936302872437, 9.746246543589894}},
    {&test_samples::negative_skew, Distribution::pearson3, {17.066666666666666, 2.39434115276781, -2.032327356893617},
     {13.95443173202977, 17.81070909636139, 10.070887960656686}},
    {&test_samples::mild_skew, Distribution::gumbel, {6.611577695710653, 1.1533719593193805, 0},
     {4.01606712221998, 6.18885197038351, 2.111191060663166}},
    {&test_samples::mild_skew, Distribution::weibull, {5.05512225870472, 6.486588920457567, 0},
     {4.156074693063236, 6.032934408139444, 2.9977398003295446}},
    {&test_samples::mild_skew, Distribution::lognormal, {1.7555524889506875, 0.24303495079910772, 0},
     {4.237996641072417, 5.786643915775143, 3.5128220718214322}},
    {&test_samples::mild_skew, Distribution::log_pearson3,
     {0.762426758642803, 0.10594113233151896, -0.34459959463045264},
     {4.200987835094466, 5.868140227191456, 3.355917518906471}},
    {&test_samples::mild_skew, Distribution::gev, {6.352956162535449, 1.49878824002344, 0.41811274933372167},
     {4.167299846655121, 5.843651113543815, 3.4696265287281967}},
    {&test_samples::mild_skew, Distribution::weibull3, {2.76830527013426, 2.391699371984082, 3.584650892401189},
     {4.16729984665512, 5.843651113543816, 3.469626528728196}},
    {&test_samples::mild_skew, Distribution::pearson3, {5.945833333333333, 1.4257062547698875, 0.44275891585434035},
     {4.199552647674387, 5.840937009142352, 3.365977702295424}},
    {&test_samples::mild_skew, Distribution::lognormal3, {-3.637860948423768, 2.249092534718099, 0.14812567185483366},
     {4.202319481004534, 5.841269002421148, 3.3549289066075705}},
};

TEST(LMomentFits, ParametersAndQuantilesOfTheTextbookFormulas) {
  for (const Expected& c : fitted_cases) {
    const char* name = analysis::distributions::distribution_name(c.distribution);
    const analysis::l_moments::Fit fit = analysis::l_moments::fit(c.distribution, *c.minima);
    // A refused fit has no parameters to read, so the test ends here and prints the reason.
    ASSERT_TRUE(fit.fitted) << name << ": " << fit.reason;
    EXPECT_EQ(fit.fitted->distribution, c.distribution);
    // The tolerance is relative, so it shrinks to nothing for an expected 0: the unused third
    // parameter of a two-parameter family must be exactly 0.
    for (std::size_t i = 0; i < 3; ++i)
      EXPECT_NEAR(fit.fitted->parameters[i], c.parameters[i], 1e-9 * std::abs(c.parameters[i]))
          << name << " parameter " << i;
    // Same order as the quantiles in the table, which is not ascending.
    const std::array<double, 3> probabilities = {0.1, 0.5, 0.02};
    // The absolute value keeps the tolerance positive for a negative quantile, such as the −0.764
    // of the Gumbel for strong_skew at F = 0.02; that family has no lower bound, so such a fit is
    // still accepted.
    for (std::size_t i = 0; i < 3; ++i)
      EXPECT_NEAR(analysis::distributions::quantile(*fit.fitted, probabilities[i]), c.quantiles[i],
                  1e-9 * std::abs(c.quantiles[i]))
          << name << " F=" << probabilities[i];
  }
}

// A reason, or its start and end around a number the test does not pin
// to the last digit.
struct Refused {
  const std::vector<double>* minima;
  Distribution distribution;
  std::string starts;
  // Empty when starts holds the whole reason, which must then match exactly.
  std::string ends;
};

TEST(LMomentFits, WhatCannotBeFittedSaysWhy) {
  // Equal minima must be reported as such even for lognormal3. Their t3 comes out as 0, which that
  // family would also refuse, so the expected text fixes which reason wins.
  const std::vector<double> equal(12, 5.0);
  std::vector<double> with_zero = test_samples::mild_skew;
  // Changes a copy, since the sample sets are shared by the tests. The zero takes the place of
  // 5.6.
  with_zero[4] = 0;
  const std::vector<Refused> cases = {
      {&equal, Distribution::gumbel, "mínimas todas iguais: desvio padrão nulo", ""},
      {&equal, Distribution::lognormal3, "mínimas todas iguais: desvio padrão nulo", ""},
      {&with_zero, Distribution::weibull, "há mínima nula ou negativa: o logaritmo não se define", ""},
      {&with_zero, Distribution::lognormal, "há mínima nula ou negativa: o logaritmo não se define", ""},
      {&with_zero, Distribution::log_pearson3, "há mínima nula ou negativa: o logaritmo não se define", ""},
      // The reference script's bounds: 2.714683761377212 (the GEV and its
      // three-parameter Weibull), 2.7728896301274006 (Pearson III), and for
      // log-Pearson III of the negative set 10^ξ = 19.28220030966251.
      {&test_samples::strong_skew, Distribution::gev, "o limite inferior (2.7146837613",
       ") fica acima da menor mínima (2.6)"},
      {&test_samples::strong_skew, Distribution::weibull3, "o limite inferior (2.7146837613",
       ") fica acima da menor mínima (2.6)"},
      {&test_samples::strong_skew, Distribution::pearson3, "o limite inferior (2.7728896301",
       ") fica acima da menor mínima (2.6)"},
      {&test_samples::negative_skew, Distribution::log_pearson3, "o limite superior (19.282200309",
       ") fica abaixo da maior mínima (19.4)"},
      {&test_samples::negative_skew, Distribution::weibull3,
       "t3=-0.33869987849331", " não passa do de Gumbel para mínimos (-0.16992500144231215): não há limite inferior"},
      {&test_samples::negative_skew, Distribution::lognormal3,
       "t3=-0.33869987849331", " não é positivo: a lognormal de 3 parâmetros pede t3 > 0"},
  };
  for (const Refused& c : cases) {
    const char* name = analysis::distributions::distribution_name(c.distribution);
    const analysis::l_moments::Fit fit = analysis::l_moments::fit(c.distribution, *c.minima);
    EXPECT_FALSE(fit.fitted) << name;
    if (c.ends.empty()) {
      EXPECT_EQ(fit.reason, c.starts) << name;
    } else {
      // The expected start stops a few digits short of the full number, so a difference in its
      // last digits passes while the bound or t3 is still checked to about ten digits or more.
      EXPECT_EQ(fit.reason.substr(0, c.starts.size()), c.starts) << name << ": " << fit.reason;
      // Without this check a reason shorter than the ending would make the unsigned subtraction
      // below wrap round, and substr would throw instead of failing the test with a message.
      ASSERT_GE(fit.reason.size(), c.ends.size()) << name;
      EXPECT_EQ(fit.reason.substr(fit.reason.size() - c.ends.size()), c.ends) << name << ": " << fit.reason;
    }
  }
}

TEST(LMomentFits, ATau3BeyondEveryShapeIsOutOfReach) {
  // One minimum far above 24 equal ones: t3 = 1 (to rounding), beyond the
  // gamma of shape 1e-3 and the GEV of shape 50.
  std::vector<double> spike(24, 1.0);
  // The largest value has weight 1 in each probability-weighted moment, so b0, b1 and b2 are all
  // about 1e9/25 = 4e7. Then l2 = 2 b1 − b0 = 4e7 and l3 = 6 b2 − 6 b1 + b0 = 4e7, which gives t3
  // = 1.
  spike.push_back(1e9);
  for (const Distribution distribution : {Distribution::pearson3, Distribution::gev}) {
    const analysis::l_moments::Fit fit = analysis::l_moments::fit(distribution, spike);
    EXPECT_FALSE(fit.fitted);
    // The digits after the sign are left unchecked because rounding decides whether t3 prints as 1
    // or just beside it.
    EXPECT_EQ(fit.reason.substr(0, 3), "t3=") << fit.reason;
    const std::string ending = " fora do alcance do ajuste";
    ASSERT_GE(fit.reason.size(), ending.size());
    EXPECT_EQ(fit.reason.substr(fit.reason.size() - ending.size()), ending) << fit.reason;
  }
}

}  // namespace
