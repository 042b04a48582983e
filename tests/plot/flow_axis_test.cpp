// The flow axis: log from the decade below the flows above 0 to the 1-2-5
// step above them when none is below 0, linear otherwise, with its 1-2-5
// labels over ten decades or fewer, and always a finite range with its
// minimum below its maximum, for the awkward series as much as for a plain
// one.
#include "plot/flow_axis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace cp;

namespace {

using Classes = std::vector<analysis::FrequencyClass>;

// One class per value, in the order given and with one observation each. The percentages stay 0,
// so the expected axes rest on the flows alone.
Classes flows(std::initializer_list<long double> values) {
  Classes classes;
  for (const long double value : values) classes.push_back({value, 1, 0, 0});
  return classes;
}

TEST(FlowAxis, ScaleAndRangeByTheFlows) {
  using plot::FlowScale;
  struct Case {
    const char* name;
    Classes classes;
    FlowScale scale;
    double min;
    double max;
    double tick_step;
  };
  const Case cases[] = {
      {"a plain series, decade to decade", flows({640, 87.1, 7.2}), FlowScale::logarithmic, 1, 1000, 10},
      {"one class", flows({12.3}), FlowScale::logarithmic, 10, 20, 10},
      {"one class on a power of ten", flows({10}), FlowScale::logarithmic, 10, 20, 10},
      {"a huge range, labelled every 7 decades", flows({1e38L, 1e-30L}), FlowScale::logarithmic, 1e-30, 1e38,
       1e7},
      {"the largest six-byte real", flows({1.7e38L, 2.9e-39L}), FlowScale::logarithmic, 1e-39, 2e38, 1e8},
      {"zeros among the flows: log over the positive ones", flows({100, 0, 3}), FlowScale::logarithmic, 1, 100,
       10},
      {"zeros and a negative flow, ticks every 20", flows({100, 0, -1}), FlowScale::linear, -6.05, 105.05, 20},
      {"all zeros", flows({0}), FlowScale::linear, -1, 1, 0.5},
      {"only negative flows", flows({-1, -5}), FlowScale::linear, -5.2, -0.8, 1},
      {"one negative flow", flows({-2}), FlowScale::linear, -2.2, -1.8, 0.1},
      {"the widest six-byte range", flows({1.7e38L, -1.7e38L}), FlowScale::linear, -1.87e38, 1.87e38, 1e38},
      {"no classes", {}, FlowScale::linear, 0, 1, 0.2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const plot::FlowAxis axis = plot::flow_axis(c.classes);
    EXPECT_EQ(axis.scale, c.scale);
    EXPECT_DOUBLE_EQ(axis.min, c.min);
    EXPECT_DOUBLE_EQ(axis.max, c.max);
    EXPECT_DOUBLE_EQ(axis.tick_step, c.tick_step);
    EXPECT_TRUE(std::isfinite(axis.min) && std::isfinite(axis.max));
    EXPECT_LT(axis.min, axis.max);
  }
}

// The first and last ticks of the log axis: the power of ten at or below
// the smallest flow, the 1, 2 or 5 times a power of ten at or above the
// largest, worked by hand.
TEST(FlowAxis, LogAxisFromTheDecadeBelowToTheStepAbove) {
  struct Case {
    Classes classes;
    double first, last;
  };
  const Case cases[] = {
      {flows({120, 3.4}), 1, 200},     {flows({640, 7.2}), 1, 1000},   {flows({501, 10}), 10, 1000},
      {flows({500, 10}), 10, 500},     {flows({0.9, 0.043}), 0.01, 1}, {flows({56, 55}), 10, 100},
      {flows({1234, 6}), 1, 2000},     {flows({5, 5}), 1, 5},          {flows({19.9, 0, 1.5}), 1, 20},
      {flows({2.0001, 1}), 1, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.classes.front().vazao));
    const plot::FlowAxis axis = plot::flow_axis(c.classes);
    ASSERT_EQ(axis.scale, plot::FlowScale::logarithmic);
    EXPECT_DOUBLE_EQ(axis.min, c.first);
    EXPECT_DOUBLE_EQ(axis.max, c.last);
    ASSERT_FALSE(axis.labelled_flows.empty());
    EXPECT_DOUBLE_EQ(axis.labelled_flows.front(), c.first);
    EXPECT_DOUBLE_EQ(axis.labelled_flows.back(), c.last);
  }
}

TEST(FlowAxis, TenDecadesOrFewerAreLabelledAtOneTwoFive) {
  struct Case {
    const char* name;
    Classes classes;
    std::vector<double> labelled;
  };
  const Case cases[] = {
      {"one decade", flows({40, 20}), {10, 20, 50}},
      {"two decades below 1, a zero left out", flows({8, 0.5, 0}), {0.1, 0.2, 0.5, 1, 2, 5, 10}},
      {"three decades", flows({640, 87.1, 7.2}), {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000}},
      {"eleven decades: labelled by Qt at each", flows({2e5, 3e-6}), {}},
      {"linear", flows({8, -1}), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<double> labelled = plot::flow_axis(c.classes).labelled_flows;
    ASSERT_EQ(labelled.size(), c.labelled.size());
    for (std::size_t i = 0; i < labelled.size(); ++i) EXPECT_DOUBLE_EQ(labelled[i], c.labelled[i]) << i;
  }
}

}  // namespace
