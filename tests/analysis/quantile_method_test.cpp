// Qp by the quantile methods on small samples worked out by hand; the
// weibull answers also with numpy (np.interp does the same interpolation
// from an independent implementation):
//
//   import numpy as np
//   x = np.array([5, 5, 3, 2, 2, 2, 0.]); p_i = 100 * np.arange(1, 8) / 8  # 12.5, 25, ..., 87.5
//   [np.interp(p, p_i, x) for p in (0.001, 5, 12.5, 30, 50, 80, 87.5, 95, 100)]
//   # 5.0, 5.0, 5.0, 4.2, 2.0, 1.2, 0.0, 0.0, 0.0
//
// and the tipo7 and hazen answers with numpy 1.24's own quantile rules at
// the non-exceedance 1 - p/100 (Qp is exceeded p % of the time), each
// checked by hand from the positions r below:
//
//   [np.quantile(x, 1 - p/100, method=m) for p in (0.001, 5, 12.5, 30, 50, 80, 87.5, 95, 100)]
//   # 'linear': 5, 5, 5, 3.4 (3.3999999999999986), 2, 2, 1.5, 0.6 (0.6000000000000005), 0
//   # 'hazen':  5, 5, 5, 3.8 (3.799999999999999), 2, 1.8 (1.7999999999999994), 0.75, 0, 0
//   y = np.array([1.5, 4, 10, 7.])
//   [np.quantile(y, 1 - p/100, method=m) for p in (1, 10, 20, 25, 50, 62.5, 90, 99, 100)]
//   # 'linear': 9.91, 9.1, 8.2, 7.75, 5.5, 4.375, 2.25, 1.575, 1.5   (shown to 15 digits)
//   # 'hazen':  10, 10, 9.1, 8.5, 5.5, 4, 1.5, 1.5, 1.5
#include "analysis/quantile_method.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

using namespace cp;

namespace {

using analysis::quantiles::Method;

// In no particular order: the method sorts them.
const std::vector<double> sample = {2, 5, 0, 3, 2, 5, 2};
// The same as the frequency table's classes (frel and facu are not read).
const std::vector<analysis::FrequencyClass> sample_classes = {{5, 2, 0, 0}, {3, 1, 0, 0}, {2, 3, 0, 0}, {0, 1, 0, 0}};

TEST(QuantileMethod, ClassesTakeTheFirstClassWhoseCumulativeFrequencyReachesP) {
  // Classes from the largest down: 5 (2 of 7, 28.57 %), 3 (42.86 %), 2 (85.71 %), 0 (100 %).
  const std::vector<double> percents = {5, 28.5, 28.6, 42.9, 50, 85.7, 85.8, 100};
  const std::vector<std::optional<double>> expected = {5, 5, 3, 2, 2, 2, 0, 0};
  EXPECT_EQ(analysis::quantiles::quantiles(sample, percents, Method::classes), expected);
  EXPECT_EQ(analysis::quantiles::quantiles(sample_classes, percents, Method::classes), expected);
  // A value within the six-byte real's precision of another is in its class (2 of 3,
  // 66.67 %), whose flow is the six-byte real of the first: 1 + 1e-13 stores as 1.
  EXPECT_EQ(analysis::quantiles::quantile(std::vector<double>{1 + 1e-13, 0.5, 1.0}, 66.6, Method::classes), 1.0);
}

TEST(QuantileMethod, WeibullInterpolatesBetweenPlottingPositionsAndKeepsTheExtremesOutside) {
  // n = 7: x_i = 5, 5, 3, 2, 2, 2, 0 at p_i = 12.5, 25, ..., 87.5.
  struct Case {
    double percent;
    double flow;
  };
  // From the classes, x_i is the flow of the class holding the i-th value.
  for (const Case c : {Case{0.001, 5}, Case{5, 5}, Case{12.5, 5}, Case{30, 4.2}, Case{50, 2}, Case{80, 1.2},
                       Case{87.5, 0}, Case{95, 0}, Case{100, 0}}) {
    const std::optional<double> flow = analysis::quantiles::quantile(sample, c.percent, Method::weibull);
    ASSERT_TRUE(flow) << c.percent;
    EXPECT_DOUBLE_EQ(*flow, c.flow) << c.percent;  // 30: 5 + 0.4 (3 - 5); 80: 2 + 0.4 (0 - 2)
    const std::optional<double> from_classes =
        analysis::quantiles::quantiles(sample_classes, std::vector<double>{c.percent}, Method::weibull).front();
    ASSERT_TRUE(from_classes) << c.percent;
    EXPECT_DOUBLE_EQ(*from_classes, c.flow) << c.percent;
  }
  // One value is the whole curve.
  EXPECT_EQ(analysis::quantiles::quantile(std::vector<double>{7.5}, 50, Method::weibull), 7.5);
}

// Qp by tipo7 and by hazen at `percent`, from numpy.
struct NumpyCase {
  double percent;
  double tipo7;
  double hazen;
};

TEST(QuantileMethod, Tipo7AndHazenAreNumpysLinearAndHazenAtOneMinusP) {
  // n = 7, x_i = 5, 5, 3, 2, 2, 2, 0 from the largest. tipo7: r = 1 + 6 p/100
  // (30: r = 2.8, 5 + 0.8 (3 - 5)); hazen: r = 7 p/100 + 0.5 (80: r = 6.1, 2 + 0.1 (0 - 2)).
  for (const NumpyCase c : {NumpyCase{0.001, 5, 5}, NumpyCase{5, 5, 5}, NumpyCase{12.5, 5, 5}, NumpyCase{30, 3.4, 3.8},
                            NumpyCase{50, 2, 2}, NumpyCase{80, 2, 1.8}, NumpyCase{87.5, 1.5, 0.75},
                            NumpyCase{95, 0.6, 0}, NumpyCase{100, 0, 0}}) {
    for (const auto& [method, expected] : {std::pair(Method::tipo7, c.tipo7), std::pair(Method::hazen, c.hazen)}) {
      const std::optional<double> flow = analysis::quantiles::quantile(sample, c.percent, method);
      ASSERT_TRUE(flow) << c.percent;
      EXPECT_NEAR(*flow, expected, 1e-12) << analysis::quantiles::method_name(method) << ' ' << c.percent;
      // From the classes, x_i is the flow of the class holding the i-th value.
      const std::optional<double> from_classes =
          analysis::quantiles::quantiles(sample_classes, std::vector<double>{c.percent}, method).front();
      ASSERT_TRUE(from_classes) << c.percent;
      EXPECT_NEAR(*from_classes, expected, 1e-12) << analysis::quantiles::method_name(method) << ' ' << c.percent;
    }
  }
  // n = 4 distinct flows, 10, 7, 4, 1.5: tipo7 at 1 % is r = 1.03, 10 + 0.03 (7 - 10);
  // hazen at 62.5 % is r = 3, x_3 itself.
  const std::vector<double> distinct = {1.5, 4, 10, 7};
  const std::vector<double> percents = {1, 10, 20, 25, 50, 62.5, 90, 99, 100};
  const std::vector<double> tipo7 = {9.91, 9.1, 8.2, 7.75, 5.5, 4.375, 2.25, 1.575, 1.5};
  const std::vector<double> hazen = {10, 10, 9.1, 8.5, 5.5, 4, 1.5, 1.5, 1.5};
  for (const auto& [method, expected] : {std::pair(Method::tipo7, tipo7), std::pair(Method::hazen, hazen)}) {
    const std::vector<std::optional<double>> flows = analysis::quantiles::quantiles(distinct, percents, method);
    ASSERT_EQ(flows.size(), percents.size());
    for (std::size_t k = 0; k < percents.size(); ++k) {
      ASSERT_TRUE(flows[k]) << percents[k];
      EXPECT_NEAR(*flows[k], expected[k], 1e-12) << analysis::quantiles::method_name(method) << ' ' << percents[k];
    }
  }
  // One value is the whole curve by every rule.
  for (const Method method : {Method::tipo7, Method::hazen})
    EXPECT_EQ(analysis::quantiles::quantile(std::vector<double>{7.5}, 50, method), 7.5);
}

TEST(QuantileMethod, PlottingPercentsOfEachRule) {
  // n = 4: weibull 20, 40, 60, 80; tipo7 0, 33.3, 66.7, 100; hazen 12.5, 37.5, 62.5, 87.5.
  struct Case {
    Method method;
    std::int64_t i;
    double percent;
  };
  for (const Case c : {Case{Method::weibull, 1, 20}, Case{Method::weibull, 4, 80}, Case{Method::tipo7, 1, 0},
                       Case{Method::tipo7, 2, 100.0 / 3}, Case{Method::tipo7, 4, 100}, Case{Method::hazen, 1, 12.5},
                       Case{Method::hazen, 3, 62.5}, Case{Method::hazen, 4, 87.5}})
    EXPECT_DOUBLE_EQ(analysis::quantiles::plotting_percent(c.method, c.i, 4), c.percent)
        << analysis::quantiles::method_name(c.method) << ' ' << c.i;
  EXPECT_EQ(analysis::quantiles::plotting_percent(Method::tipo7, 1, 1), 0);
}

TEST(QuantileMethod, NoValuesGiveNoFlowByEitherMethod) {
  const std::vector<double> none;
  const std::vector<double> percents = {10, 50};
  const std::vector<analysis::FrequencyClass> no_classes;
  const std::vector<analysis::FrequencyClass> empty_class = {{0, 0, 0, 0}};
  for (const Method method : analysis::quantiles::methods) {
    EXPECT_EQ(analysis::quantiles::quantiles(none, percents, method), (std::vector<std::optional<double>>(2)));
    EXPECT_EQ(analysis::quantiles::quantiles(no_classes, percents, method), (std::vector<std::optional<double>>(2)));
    EXPECT_EQ(analysis::quantiles::quantiles(empty_class, percents, method), (std::vector<std::optional<double>>(2)));
  }
}

TEST(QuantileMethod, NamesReadBack) {
  for (const Method method : analysis::quantiles::methods)
    EXPECT_EQ(analysis::quantiles::method_named(analysis::quantiles::method_name(method)), method);
  EXPECT_STREQ(analysis::quantiles::method_name(Method::classes), "classe");
  EXPECT_STREQ(analysis::quantiles::method_name(Method::weibull), "weibull");
  EXPECT_STREQ(analysis::quantiles::method_name(Method::tipo7), "tipo7");
  EXPECT_STREQ(analysis::quantiles::method_name(Method::hazen), "hazen");
  EXPECT_FALSE(analysis::quantiles::method_named("Classe"));
  EXPECT_FALSE(analysis::quantiles::method_named(""));
}

}  // namespace
