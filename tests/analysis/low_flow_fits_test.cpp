// Q(D,T) by each method on small samples of annual minima, against answers
// worked out with SciPy 1.10 (a separate implementation of the same
// definitions), kept here:
//
//   import numpy as np; from scipy import optimize, special, stats
//   x = np.array([12.4, 9.8, 15.1, 7.6, 11.0, 13.3, 8.9, 10.2, 14.7, 6.5, 9.1, 12.0]); F = 0.1
//   m, s = x.mean(), x.std(ddof=1); cv2 = (s / m)**2
//   k = optimize.brentq(lambda k: special.gamma(1 + 2/k) / special.gamma(1 + 1/k)**2 - 1 - cv2, 0.1, 100)
//   lam = m / special.gamma(1 + 1/k); weibull = lam * (-np.log(1 - F))**(1/k)         # 7.2827746239711155
//   a = s * np.sqrt(6) / np.pi; gumbel = m + 0.5772156649*a + a*np.log(-np.log(1 - F))  # 7.35431700678535
//   y = np.log(x); lognormal = np.exp(y.mean() + y.std(ddof=1) * stats.norm.ppf(F))     # 7.583318104503616
//   y = np.log10(x); g = skew as defined (-0.3719...)
//   lp3 = 10**stats.pearson3.ppf(F, g, loc=y.mean(), scale=y.std(ddof=1))               # 7.518475385379897
//   empirical = np.interp(F, np.arange(1, 13) / 13, np.sort(x))                         # 6.83
//
// and for the logs' positive skew, x = [3.1, 3.4, 2.9, 4.8, 3.0, 7.9, 3.3, 2.7, 5.6, 3.2,
// 12.5, 3.6]: g = 1.5168, log-Pearson III 2.5685702238476167.
#include "analysis/low_flow_fits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/errors.h"

using namespace cp;

namespace {

using analysis::low_flows::Method;

const std::vector<double> minima = {12.4, 9.8, 15.1, 7.6, 11.0, 13.3, 8.9, 10.2, 14.7, 6.5, 9.1, 12.0};

TEST(LowFlowFits, EachMethodGivesTheFlowOfItsDefinition) {
  struct Case {
    Method method;
    double expected;
  };
  for (const Case& c : {Case{Method::weibull, 7.2827746239711155}, Case{Method::gumbel, 7.35431700678535},
                        Case{Method::lognormal, 7.583318104503616}, Case{Method::log_pearson3, 7.518475385379897},
                        Case{Method::empirical, 6.83}}) {
    const analysis::low_flows::LowFlow answer = analysis::low_flows::low_flow(minima, 10, c.method);
    ASSERT_TRUE(answer.flow) << analysis::low_flows::method_name(c.method) << ": " << answer.parameters;
    EXPECT_NEAR(*answer.flow, c.expected, 1e-9 * c.expected) << analysis::low_flows::method_name(c.method);
  }
}

TEST(LowFlowFits, LogPearsonWithAPositiveSkewAndNearlyNoSkew) {
  const std::vector<double> skewed = {3.1, 3.4, 2.9, 4.8, 3.0, 7.9, 3.3, 2.7, 5.6, 3.2, 12.5, 3.6};
  EXPECT_NEAR(*analysis::low_flows::low_flow(skewed, 10, Method::log_pearson3).flow, 2.5685702238476167, 1e-9);
  // Logs symmetric around 1 (10^(1 ± d)): g = 0, the log-normal in log10, whose
  // quantile is 10^(1 + s_y z_0.1) with s_y over the six pairs.
  std::vector<double> symmetric;
  for (const double d : {0.05, 0.1, 0.15, 0.2, 0.25, 0.3}) {
    symmetric.push_back(std::pow(10.0, 1 + d));
    symmetric.push_back(std::pow(10.0, 1 - d));
  }
  double squares = 0;
  for (const double d : {0.05, 0.1, 0.15, 0.2, 0.25, 0.3}) squares += 2 * d * d;
  const double expected = std::pow(10.0, 1 + std::sqrt(squares / 11) * -1.2815515655446004);
  EXPECT_NEAR(*analysis::low_flows::low_flow(symmetric, 10, Method::log_pearson3).flow, expected, 1e-9 * expected);
}

TEST(LowFlowFits, WhatCannotBeFittedGivesNoFlowAndSaysWhy) {
  const std::vector<double> equal(12, 5.0);
  // Zero minima make the mixed distribution; a negative one is a fault of
  // the series, which the logarithmic fits refuse.
  std::vector<double> with_negative = minima;
  with_negative[3] = -0.5;
  struct Case {
    const std::vector<double>* sample;
    double return_period;
    Method method;
    const char* reason;
  };
  for (const Case& c : {
           Case{&equal, 10, Method::weibull, "mínimas todas iguais: desvio padrão nulo"},
           Case{&equal, 10, Method::gumbel, "mínimas todas iguais: desvio padrão nulo"},
           Case{&equal, 10, Method::lognormal, "mínimas todas iguais: desvio padrão nulo"},
           Case{&equal, 10, Method::log_pearson3, "mínimas todas iguais: desvio padrão nulo"},
           Case{&with_negative, 10, Method::lognormal, "há mínima nula ou negativa: o logaritmo não se define"},
           Case{&with_negative, 10, Method::log_pearson3, "há mínima nula ou negativa: o logaritmo não se define"},
           // F = 0.01 below F_1 = 1/13.
           Case{&minima, 100, Method::empirical, "F=0.01 fora de [0.07692307692307693, 0.9230769230769231]"},
       }) {
    const analysis::low_flows::LowFlow answer = analysis::low_flows::low_flow(*c.sample, c.return_period, c.method);
    EXPECT_FALSE(answer.flow) << analysis::low_flows::method_name(c.method);
    EXPECT_EQ(answer.parameters, c.reason) << analysis::low_flows::method_name(c.method);
  }
  // What can be fitted still is: Weibull and Gumbel with a negative minimum, the
  // empirical one of equal minima.
  EXPECT_TRUE(analysis::low_flows::low_flow(with_negative, 10, Method::weibull).flow);
  EXPECT_TRUE(analysis::low_flows::low_flow(with_negative, 10, Method::gumbel).flow);
  EXPECT_EQ(analysis::low_flows::low_flow(equal, 10, Method::empirical).flow, 5.0);
}

TEST(LowFlowFits, EmpiricalAtItsBoundsAndAllMethodsInOrder) {
  // F = 1/13 and 12/13 are the smallest and largest minima themselves.
  EXPECT_EQ(analysis::low_flows::low_flow(minima, 13, Method::empirical).flow, 6.5);
  EXPECT_EQ(analysis::low_flows::low_flow(minima, 13.0 / 12, Method::empirical).flow, 15.1);
  // With 48 minima, F = 1/49 is F_1, yet (1/49)·49 rounds to 0.9999999999999999:
  // the position must still give the smallest minimum, not the one before it.
  std::vector<double> many(48);
  for (std::size_t i = 0; i < many.size(); ++i) many[i] = 100.0 - static_cast<double>(i);
  EXPECT_EQ(analysis::low_flows::low_flow(many, 49, Method::empirical).flow, 53.0);
  const std::vector<analysis::low_flows::LowFlow> all = analysis::low_flows::low_flows(minima, 7, 10);
  ASSERT_EQ(all.size(), 9u);
  for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i].method, analysis::low_flows::methods[i]);
  EXPECT_STREQ(analysis::low_flows::method_name(Method::log_pearson3), "log-pearson3");
  EXPECT_STREQ(analysis::low_flows::method_name(Method::empirical), "empirica");
  EXPECT_STREQ(analysis::low_flows::method_name(Method::gev), "gev");
  EXPECT_STREQ(analysis::low_flows::method_name(Method::weibull3), "weibull3");
  EXPECT_STREQ(analysis::low_flows::method_name(Method::pearson3), "pearson3");
  EXPECT_STREQ(analysis::low_flows::method_name(Method::lognormal3), "lognormal3");
}

// The three-parameter distributions by moments (m, s with n − 1, and the skew g
// as above), against SciPy 1.10's own distributions, each fitted by solving
// its own moments (scipy's `stats(..., moments='mvs')`) for the shape:
//
//   m, s, g = x.mean(), x.std(ddof=1), skew as defined; F = 0.1
//   pearson3   = stats.pearson3.ppf(F, g, loc=m, scale=s)
//   sig = optimize.brentq(lambda q: stats.lognorm.stats(q, moments='s') - g, 1e-6, 5, xtol=1e-15)
//   scale = s / sqrt(stats.lognorm.stats(sig, moments='v')); loc = m - scale * stats.lognorm.stats(sig, moments='m')
//   lognormal3 = stats.lognorm.ppf(F, sig, loc=loc, scale=scale)
//   c = optimize.brentq(lambda c: stats.genextreme.stats(c, moments='s') + g, -0.33, 5, xtol=1e-15)  # of -x
//   scale = s / sqrt(stats.genextreme.stats(c, moments='v')); loc = -m - scale * stats.genextreme.stats(c, moments='m')
//   gev        = -stats.genextreme.ppf(1 - F, c, loc=loc, scale=scale)
//   k = optimize.brentq(lambda k: stats.weibull_min.stats(k, moments='s') - g, 0.2, 1e4, xtol=1e-15)
//   lam = s / sqrt(stats.weibull_min.stats(k, moments='v')); eps = m - lam * stats.weibull_min.stats(k, moments='m')
//   weibull3   = stats.weibull_min.ppf(F, k, loc=eps, scale=lam)
TEST(LowFlowFits, TheThreeParameterDistributionsGiveTheFlowsOfTheirDefinitions) {
  const std::vector<double> ten = {4.2, 5.1, 3.6, 6.8, 4.9, 3.9, 8.4, 5.5, 4.4, 6.1};  // g = 1.0574
  // Skewed to the left: g = -1.0574, Pearson III bounded above (ξ = 17.50),
  // the Weibull's shape k = 70.6, near the Gumbel limit.
  const std::vector<double> mirrored = {15.8, 14.9, 16.4, 13.2, 15.1, 16.1, 11.6, 14.5, 15.6, 13.9};
  // g = -√10, below the Gumbel's: a GEV with κ = -0.1846, bounded above (18.11).
  std::vector<double> low_outlier(9, 10.0);
  low_outlier.push_back(2);
  struct Case {
    const std::vector<double>* sample;
    Method method;
    double expected;
  };
  for (const Case& c : {Case{&ten, Method::gev, 3.647966626193176}, Case{&ten, Method::weibull3, 3.6479666261931736},
                        Case{&ten, Method::pearson3, 3.6426697225774074},
                        Case{&ten, Method::lognormal3, 3.638377035276198},
                        Case{&mirrored, Method::pearson3, 12.730867823132336},
                        Case{&mirrored, Method::weibull3, 12.774490647668813},
                        Case{&mirrored, Method::gev, 12.774490647656908},
                        Case{&low_outlier, Method::gev, 6.345023559554489}}) {
    const analysis::low_flows::LowFlow answer = analysis::low_flows::low_flow(*c.sample, 10, c.method);
    ASSERT_TRUE(answer.flow) << analysis::low_flows::method_name(c.method) << ": " << answer.parameters;
    EXPECT_NEAR(*answer.flow, c.expected, 1e-6 * c.expected) << analysis::low_flows::method_name(c.method);
  }
}

// The sample skew, g = n Σ(x - m)³ / ((n - 1)(n - 2) s³), written here again.
double sample_skew(const std::vector<double>& x) {
  const double n = static_cast<double>(x.size());
  double mean = 0;
  for (const double v : x) mean += v / n;
  double squares = 0;
  double cubes = 0;
  for (const double v : x) {
    squares += (v - mean) * (v - mean);
    cubes += (v - mean) * (v - mean) * (v - mean);
  }
  return n * cubes / ((n - 1) * (n - 2) * std::pow(squares / (n - 1), 1.5));
}

// As the skew nears the Gumbel's for minima, -12√6 ζ(3)/π³, the GEV's shape
// κ nears 0, where its skew's formula loses its digits: the GEV and the
// three-parameter Weibull both tend to the Gumbel for minima, whose flow the
// `gumbel` method gives (checked against SciPy above). The smallest minimum
// is moved until g is 1e-5 above the Gumbel's (κ ≈ 1.7e-6): the flows differ
// from the Gumbel's by about κ α (ln(-ln 0.9))²/2, under 1e-5 of the flow.
TEST(LowFlowFits, NearTheGumbelsSkewTheGevAndTheWeibullAreTheGumbel) {
  std::vector<double> sample = {15.8, 14.9, 16.4, 13.2, 15.1, 16.1, 11.6, 14.5, 15.6, 13.9};
  const double target = -1.1395470994046486 + 1e-5;
  double low = 5;      // g below the target
  double high = 11.6;  // g above it
  for (int i = 0; i < 200; ++i) {
    sample[6] = (low + high) / 2;
    (sample_skew(sample) < target ? low : high) = sample[6];
  }
  sample[6] = high;
  ASSERT_NEAR(sample_skew(sample), target, 1e-12);
  const double gumbel = *analysis::low_flows::low_flow(sample, 10, Method::gumbel).flow;
  for (const Method method : {Method::gev, Method::weibull3}) {
    const analysis::low_flows::LowFlow answer = analysis::low_flows::low_flow(sample, 10, method);
    ASSERT_TRUE(answer.flow) << analysis::low_flows::method_name(method) << ": " << answer.parameters;
    EXPECT_NEAR(*answer.flow, gumbel, 1e-5 * gumbel) << analysis::low_flows::method_name(method);
  }
}

TEST(LowFlowFits, AThreeParameterFitOutsideItsRangeGivesNoFlowAndSaysWhy) {
  // A lower bound by moments above the smallest minimum, 1: ξ = 4.2673 for
  // Pearson III, ξ - α/κ = 4.3880 for the GEV (SciPy, as above, for the
  // same minima less 1).
  std::vector<double> raised(8, 11.0);
  raised.insert(raised.end(), {1.0, 31.0});
  // Its mirror, 32 - x: Pearson III bounded above by ξ = 27.7327, below the
  // largest minimum, 31.
  std::vector<double> lowered(8, 21.0);
  lowered.insert(lowered.end(), {31.0, 1.0});
  const std::vector<double> mirrored = {15.8, 14.9, 16.4, 13.2, 15.1, 16.1, 11.6, 14.5, 15.6, 13.9};
  std::vector<double> low_outlier(9, 10.0);
  low_outlier.push_back(2);
  struct Case {
    const std::vector<double>* sample;
    Method method;
    const char* starts;
    const char* ends;
  };
  for (const Case& c : {
           Case{&raised, Method::pearson3, "o limite inferior (4.26731", ") fica acima da menor mínima (1)"},
           Case{&raised, Method::gev, "o limite inferior (4.38798", ") fica acima da menor mínima (1)"},
           Case{&lowered, Method::pearson3, "o limite superior (27.73268", ") fica abaixo da maior mínima (31)"},
           Case{&low_outlier, Method::weibull3, "a assimetria g=-3.16227",
                " não passa da de Gumbel para mínimos (-1.1395470994046486): não há limite inferior"},
           Case{&mirrored, Method::lognormal3, "a assimetria g=-1.05743",
                " não é positiva: a lognormal de 3 parâmetros pede g > 0"},
       }) {
    const analysis::low_flows::LowFlow answer = analysis::low_flows::low_flow(*c.sample, 10, c.method);
    EXPECT_FALSE(answer.flow) << analysis::low_flows::method_name(c.method);
    EXPECT_TRUE(answer.parameters.starts_with(c.starts) && answer.parameters.ends_with(c.ends))
        << analysis::low_flows::method_name(c.method) << ": " << answer.parameters;
  }
  const std::vector<double> equal(12, 5.0);
  for (const Method method : {Method::gev, Method::weibull3, Method::pearson3, Method::lognormal3})
    EXPECT_EQ(analysis::low_flows::low_flow(equal, 10, method).parameters, "mínimas todas iguais: desvio padrão nulo");
}

TEST(LowFlowFits, FewerThanTenYearsIsRefusedWithTheCount) {
  const std::vector<double> nine(minima.begin(), minima.begin() + 9);
  try {
    analysis::low_flows::low_flows(nine, 7, 10);
    FAIL() << "nine years were fitted";
  } catch (const platform::Error& error) {
    EXPECT_STREQ(error.what(), "São necessários pelo menos 10 anos com mínimas para Q7,10 (há 9)");
  }
}

TEST(LowFlowFits, AReturnPeriodOfOneYearOrLessIsRefused) {
  struct Case {
    double return_period;
    const char* message;
  };
  for (const Case c : {Case{1, "O período de retorno deve ser maior que 1 ano (T=1)"},
                       Case{0.5, "O período de retorno deve ser maior que 1 ano (T=0.5)"},
                       Case{-10, "O período de retorno deve ser maior que 1 ano (T=-10)"}}) {
    for (const Method method : analysis::low_flows::methods) {
      try {
        analysis::low_flows::low_flow(minima, c.return_period, method);
        FAIL() << c.return_period << " " << analysis::low_flows::method_name(method);
      } catch (const platform::Error& error) {
        EXPECT_STREQ(error.what(), c.message);
      }
    }
    try {
      analysis::low_flows::low_flows(minima, 7, c.return_period);
      FAIL() << c.return_period;
    } catch (const platform::Error& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

// A station whose 7-day minimum is zero in 3 of 30 years: p0 = 0.1, the
// other methods fitted to the 27 positive minima at F' = (F − 0.1)/0.9; at
// T = 10 and beyond, F <= p0 and the flow is 0. SciPy 1.10, on the positive
// minima alone (pos): T = 5, F' = 1/9: lognormal exp(mean(ln pos) +
// std(ln pos, ddof=1) norm.ppf(1/9)) = 1.2770401561097222, Gumbel
// 1.1366920277524848; T = 2, F' = 4/9: 2.352004975167376,
// 2.974614607292338.
TEST(LowFlowFits, ZeroMinimaGiveTheMixedDistributionsFlow) {
  const std::vector<double> with_zeros = {3.2, 1.8, 4.5, 2.6, 0.9, 0.0, 5.1, 2.2, 3.8, 1.4, 2.9, 6.3, 1.1, 3.4, 2.0,
                                          0.0, 4.1, 0.7, 2.7, 3.0, 1.6, 5.6, 2.4, 1.9, 0.0, 3.6, 4.8, 1.2, 2.8, 3.3};
  struct Case {
    Method method;
    double return_period;
    double expected;
  };
  for (const Case& c : {Case{Method::lognormal, 5, 1.2770401561097222}, Case{Method::gumbel, 5, 1.1366920277524848},
                        Case{Method::lognormal, 2, 2.352004975167376}, Case{Method::gumbel, 2, 2.974614607292338},
                        Case{Method::log_pearson3, 10, 0}, Case{Method::lognormal, 20, 0}}) {
    SCOPED_TRACE(std::string(analysis::low_flows::method_name(c.method)) + " T=" + std::to_string(c.return_period));
    const analysis::low_flows::LowFlow flow = analysis::low_flows::low_flow(with_zeros, c.return_period, c.method);
    ASSERT_TRUE(flow.flow) << flow.parameters;
    EXPECT_NEAR(*flow.flow, c.expected, 1e-12 * c.expected);
    EXPECT_EQ(flow.zero_share, 0.1);
    EXPECT_EQ(flow.parameters.substr(0, 7), "p0=0.1 ");
    ASSERT_TRUE(flow.fitted);
  }
  // Too few positive minima left: no flow, and the count said.
  const std::vector<double> mostly_zero = {0, 0, 0, 0, 0, 1.2, 2.3, 0.8, 1.9, 3.1, 2.2, 1.4, 0.6, 2.8};
  const analysis::low_flows::LowFlow refused = analysis::low_flows::low_flow(mostly_zero, 10, Method::gumbel);
  EXPECT_FALSE(refused.flow);
  EXPECT_EQ(refused.parameters, "5 mínimas nulas: restam 9 positivas, e o ajuste pede pelo menos 10");
}

// Each fit's distribution gives its own flow back: the parameters named in
// the outputs are the ones of the flow.
TEST(LowFlowFits, TheFittedDistributionGivesTheFlow) {
  const std::vector<double> skewed = {3.1, 3.4, 2.9, 4.8, 3.0, 7.9, 3.3, 2.7, 5.6, 3.2, 12.5, 3.6};
  for (const std::vector<double>* sample : {&minima, &skewed})
    for (const Method method : analysis::low_flows::methods) {
      const analysis::low_flows::LowFlow answer = analysis::low_flows::low_flow(*sample, 10, method);
      SCOPED_TRACE(analysis::low_flows::method_name(method));
      if (method == Method::empirical || !answer.flow) {
        EXPECT_FALSE(answer.fitted);
        continue;
      }
      ASSERT_TRUE(answer.fitted);
      EXPECT_NEAR(analysis::distributions::quantile(*answer.fitted, 0.1), *answer.flow, 1e-9 * *answer.flow);
      EXPECT_EQ(answer.parameters, analysis::low_flows::parameters_text(*answer.fitted));
    }
}

}  // namespace
