// Qp by the two quantile methods on small samples worked out by hand; the
// weibull answers also with numpy (np.interp does the same interpolation
// from an independent implementation):
//
//   import numpy as np
//   x = np.array([5, 5, 3, 2, 2, 2, 0.]); p_i = 100 * np.arange(1, 8) / 8  # 12.5, 25, ..., 87.5
//   [np.interp(p, p_i, x) for p in (0.001, 5, 12.5, 30, 50, 80, 87.5, 95, 100)]
//   # 5.0, 5.0, 5.0, 4.2, 2.0, 1.2, 0.0, 0.0, 0.0
#include "analysis/quantile_method.h"

#include <gtest/gtest.h>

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

TEST(QuantileMethod, NoValuesGiveNoFlowByEitherMethod) {
  const std::vector<double> none;
  const std::vector<double> percents = {10, 50};
  const std::vector<analysis::FrequencyClass> no_classes;
  const std::vector<analysis::FrequencyClass> empty_class = {{0, 0, 0, 0}};
  for (const Method method : {Method::classes, Method::weibull}) {
    EXPECT_EQ(analysis::quantiles::quantiles(none, percents, method), (std::vector<std::optional<double>>(2)));
    EXPECT_EQ(analysis::quantiles::quantiles(no_classes, percents, method), (std::vector<std::optional<double>>(2)));
    EXPECT_EQ(analysis::quantiles::quantiles(empty_class, percents, method), (std::vector<std::optional<double>>(2)));
  }
}

TEST(QuantileMethod, NamesReadBack) {
  for (const Method method : {Method::classes, Method::weibull})
    EXPECT_EQ(analysis::quantiles::method_named(analysis::quantiles::method_name(method)), method);
  EXPECT_STREQ(analysis::quantiles::method_name(Method::classes), "classe");
  EXPECT_STREQ(analysis::quantiles::method_name(Method::weibull), "weibull");
  EXPECT_FALSE(analysis::quantiles::method_named("Classe"));
  EXPECT_FALSE(analysis::quantiles::method_named(""));
}

}  // namespace
