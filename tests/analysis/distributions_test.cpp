// Each distribution's cdf, quantile and log-density against SciPy 1.10 (a
// separate implementation), by this script; each minima form written in
// SciPy's terms:
//
//   from scipy import stats; import numpy as np
//   weibull: weibull_min(2.3, scale=11.5)     gumbel: gumbel_l(loc=10.2, scale=2.4)
//   lognormal: lognorm(0.3, scale=exp(2.25))  log-Pearson III: pearson3(-0.6, loc=0.98, scale=0.13) of log10 x,
//                                             its log-density less ln(x ln 10)
//   gev {xi, alfa, kappa}: -X is genextreme(kappa, loc=-xi, scale=alfa): cdf(x) = sf(-x), q(F) = -ppf(1 - F)
//   weibull3: weibull_min(1.8, loc=3.5, scale=7.2)  pearson3: pearson3(g, loc=9.6, scale=2.8)
//   lognormal3: lognorm(0.45, loc=2.5, scale=exp(1.9))
//   at x = 6.5, 9, 12 and F = 0.02, 0.1, 0.5.
#include "analysis/distributions.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

using namespace cp;

namespace {

using analysis::distributions::Distribution;
using analysis::distributions::Fitted;

struct Case {
  const char* name;
  Fitted fitted;
  std::array<double, 3> cdf;       // at 6.5, 9, 12
  std::array<double, 3> quantile;  // at 0.02, 0.1, 0.5
  std::array<double, 3> log_density;
};

const Case cases[] = {
    {"weibull", {Distribution::weibull, {2.3, 11.5, 0}},
     {0.2360193284218559, 0.4339387711027122, 0.6680723588476477},
     {2.1082368176364072, 4.3228999349105, 9.805991649302253},
     {-2.6203590175591254, -2.497150136243022, -2.6569486958457924}},
    {"gumbel", {Distribution::gumbel, {10.2, 2.4, 0}},
     {0.19267106956021313, 0.45476078810739506, 0.8796077379201704},
     {0.8353472209539969, 4.79911841445013, 9.320368990604004},
     {-2.631159501198014, -1.9819993970665333, -2.2424687539665746}},
    {"lognormal", {Distribution::lognormal, {2.25, 0.3, 0}},
     {0.1037157919188108, 0.4301791522873692, 0.7831929521966889},
     {5.123692276024663, 6.459387702041568, 9.487735836358526},
     {-2.3813989802046343, -1.9276638908668486, -2.506434234859082}},
    {"log-pearson3", {Distribution::log_pearson3, {0.98, 0.13, -0.6}},
     {0.1062234773305054, 0.38435400128982494, 0.766744821890069},
     {4.712916270019912, 6.4164452618923695, 9.838488295088938},
     {-2.5788662550632386, -1.9940974462575, -2.2900350508529934}},
    {"gev, lower bound", {Distribution::gev, {10.5, 2.2, 0.25}},
     {0.08471386231847035, 0.37720910025407095, 0.8469209663350792},
     {5.017684357854118, 6.713628425827484, 9.72950989089945},
     {-2.69538331489053, -1.8226339313229554, -2.1930817701693788}},
    {"gev, upper bound", {Distribution::gev, {10.5, 2.2, -0.2}},
     {0.19110294636511593, 0.41005851018198725, 0.8752384984067973},
     {-2.5055008071992226, 4.247298528472127, 9.663383063470944},
     {-2.8614705515864842, -2.0831895062235795, -1.990187866673521}},
    {"weibull3", {Distribution::weibull3, {3.5, 1.8, 7.2}},
     {0.1868445387232328, 0.4598026760288382, 0.7402936943643268},
     {4.323935793324587, 5.562413616195544, 9.373570649985115},
     {-2.2935023194347974, -2.2175814995568786, -2.6017101312878683}},
    {"pearson3, positive skew", {Distribution::pearson3, {9.6, 2.8, 0.9}},
     {0.11182406260297907, 0.472208767512854, 0.819378355188451},
     {5.263190892035829, 6.3880669610134735, 9.185416673199258},
     {-2.220854346823648, -1.8885608619970937, -2.5854458795452118}},
    {"pearson3, negative skew", {Distribution::pearson3, {9.6, 2.8, -0.7}},
     {0.13493417951170733, 0.37242449010073797, 0.8000385055590509},
     {2.8612343638066244, 5.8677642246538895, 9.924188363714396},
     {-2.776031568667511, -2.0529540110276763, -2.064738858720408}},
    {"lognormal3", {Distribution::lognormal3, {2.5, 1.9, 0.45}},
     {0.126816797867929, 0.4750178967952925, 0.7824953536973849},
     {5.153323460371329, 6.255801816729578, 9.185894442279269},
     {-2.158314046050548, -1.994196266302046, -2.6764286300827456}},
};

TEST(Distributions, EachGivesTheValuesOfItsDefinition) {
  const std::array<double, 3> xs = {6.5, 9, 12};
  const std::array<double, 3> probabilities = {0.02, 0.1, 0.5};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(analysis::distributions::admissible(c.fitted));
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_NEAR(analysis::distributions::cdf(c.fitted, xs[i]), c.cdf[i], 1e-12);
      EXPECT_NEAR(analysis::distributions::quantile(c.fitted, probabilities[i]), c.quantile[i],
                  1e-12 * std::abs(c.quantile[i]));
      EXPECT_NEAR(analysis::distributions::log_density(c.fitted, xs[i]), c.log_density[i], 1e-12);
    }
  }
}

// Outside the support the cdf is 0 below a lower bound and 1 above an upper
// one, the density 0; the bounds: Weibull 0, GEV ξ − α/κ (here 1.7 and
// 21.5), Weibull ε, Pearson III ξ = m − 2s/g (here 3.377 and 17.6),
// log-normal τ.
TEST(Distributions, OutsideTheSupportTheProbabilityIsFlat) {
  constexpr double minus_infinity = -std::numeric_limits<double>::infinity();
  struct Edge {
    Fitted fitted;
    double beyond;
    double cdf;
  };
  for (const Edge& e : {Edge{{Distribution::weibull, {2.3, 11.5, 0}}, -1, 0},
                        Edge{{Distribution::log_pearson3, {0.98, 0.13, -0.6}}, 0, 0},
                        Edge{{Distribution::lognormal, {2.25, 0.3, 0}}, 0, 0},
                        Edge{{Distribution::gev, {10.5, 2.2, 0.25}}, 1.6, 0},
                        Edge{{Distribution::gev, {10.5, 2.2, -0.2}}, 21.6, 1},
                        Edge{{Distribution::weibull3, {3.5, 1.8, 7.2}}, 3.4, 0},
                        Edge{{Distribution::pearson3, {9.6, 2.8, 0.9}}, 3.3, 0},
                        Edge{{Distribution::pearson3, {9.6, 2.8, -0.7}}, 17.7, 1},
                        Edge{{Distribution::lognormal3, {2.5, 1.9, 0.45}}, 2.4, 0}}) {
    SCOPED_TRACE(analysis::distributions::distribution_name(e.fitted.distribution));
    EXPECT_EQ(analysis::distributions::cdf(e.fitted, e.beyond), e.cdf);
    EXPECT_EQ(analysis::distributions::log_density(e.fitted, e.beyond), minus_infinity);
  }
}

// The GEV of κ = 0 is the Gumbel of the same location and scale; a Pearson
// III of skew 0 is the normal (SciPy: norm(9.6, 2.8).ppf(0.1) =
// 6.011655616475119).
TEST(Distributions, TheLimitsOfTheShapesAreTheirTwoParameterForms) {
  const Fitted gev = {Distribution::gev, {10.2, 2.4, 0}};
  const Fitted gumbel = {Distribution::gumbel, {10.2, 2.4, 0}};
  EXPECT_EQ(analysis::distributions::quantile(gev, 0.1), analysis::distributions::quantile(gumbel, 0.1));
  EXPECT_EQ(analysis::distributions::cdf(gev, 9), analysis::distributions::cdf(gumbel, 9));
  EXPECT_NEAR(analysis::distributions::quantile(Fitted{Distribution::gev, {10.2, 2.4, 1e-9}}, 0.1),
              analysis::distributions::quantile(gumbel, 0.1), 1e-7);
  EXPECT_NEAR(analysis::distributions::quantile(Fitted{Distribution::pearson3, {9.6, 2.8, 0}}, 0.1),
              6.011655616475119, 1e-12);
}

TEST(Distributions, ScalesMustBePositiveAndParametersFinite) {
  EXPECT_FALSE(analysis::distributions::admissible({Distribution::weibull, {0, 11.5, 0}}));
  EXPECT_FALSE(analysis::distributions::admissible({Distribution::gumbel, {10, -1, 0}}));
  EXPECT_FALSE(analysis::distributions::admissible({Distribution::weibull3, {3.5, 1.8, 0}}));
  EXPECT_FALSE(analysis::distributions::admissible({Distribution::lognormal3, {2.5, 1.9, 0}}));
  EXPECT_FALSE(analysis::distributions::admissible(
      {Distribution::pearson3, {std::numeric_limits<double>::quiet_NaN(), 2.8, 0.9}}));
  EXPECT_EQ(analysis::distributions::parameter_names(Distribution::weibull3).size(), 3u);
  EXPECT_STREQ(analysis::distributions::parameter_names(Distribution::log_pearson3)[1], "desvio_log10");
}

}  // namespace
