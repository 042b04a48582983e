// Each fit's assessment: its tests of fit and rank, and its confidence
// interval, reproducible by its seed and reaching the mixed distribution.
#include "analysis/low_flow_assessment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "analysis/fit_tests.h"

using namespace cp;

namespace {

using analysis::low_flows::LowFlow;
using analysis::low_flows::LowFlowSettings;
using analysis::low_flows::Method;

const std::vector<double> minima = {12.4, 9.8, 15.1, 7.6, 11.0, 13.3, 8.9, 10.2, 14.7, 6.5,
                                    9.1,  12.0, 10.8, 8.3, 13.9, 11.6, 9.4, 12.7, 7.9,  10.5};

std::vector<LowFlow> assessed(const std::vector<double>& sample, const LowFlowSettings& settings) {
  std::vector<LowFlow> flows = analysis::low_flows::low_flows(sample, 7, 10, settings);
  analysis::low_flow_assessment::assess(flows, sample, 10, settings);
  return flows;
}

// Every fitted distribution has its statistics against the minima, an
// interval around its flow, and a place in the ranking; the best has the
// largest PPCC. The empirical method has none of them.
TEST(LowFlowAssessment, EachFitIsTestedRankedAndGivenAnInterval) {
  const LowFlowSettings settings{.assess = true, .interval = {0.9, 400, 7}};
  const std::vector<LowFlow> flows = assessed(minima, settings);
  double best_ppcc = 0;
  std::size_t ranked = 0;
  for (const LowFlow& flow : flows) {
    SCOPED_TRACE(analysis::low_flows::method_name(flow.method));
    if (flow.method == Method::empirical || !flow.fitted) {
      EXPECT_FALSE(flow.statistics);
      EXPECT_EQ(flow.rank, 0u);
      continue;
    }
    ASSERT_TRUE(flow.statistics);
    const auto direct = analysis::fit_tests::fit_statistics(minima, *flow.fitted);
    EXPECT_EQ(flow.statistics->ppcc, direct->ppcc);
    ASSERT_TRUE(flow.bounds) << flow.interval_note;
    EXPECT_LT(flow.bounds->lower, *flow.flow);
    EXPECT_GT(flow.bounds->upper, *flow.flow);
    EXPECT_TRUE(flow.ratio_distance);
    ASSERT_GT(flow.rank, 0u);
    ++ranked;
    if (flow.rank == 1) best_ppcc = flow.statistics->ppcc;
  }
  // PPCCs within 1e-10 tie (the GEV and the Weibull of three parameters
  // are one distribution), broken by the Anderson–Darling A².
  for (const LowFlow& flow : flows) {
    if (flow.statistics) {
      EXPECT_LE(flow.statistics->ppcc, best_ppcc + 1e-10);
    }
  }
  std::vector<std::size_t> ranks;
  for (const LowFlow& flow : flows)
    if (flow.rank > 0) ranks.push_back(flow.rank);
  std::sort(ranks.begin(), ranks.end());
  for (std::size_t i = 0; i < ranks.size(); ++i) EXPECT_EQ(ranks[i], i + 1);
  EXPECT_EQ(ranked, ranks.size());
  // Log-Pearson III by moments has the frequency factor's interval too.
  EXPECT_TRUE(flows[3].frequency_factor_bounds);
  EXPECT_FALSE(flows[1].frequency_factor_bounds);
}

// The same seed gives the same bounds, bit for bit; another seed others; a
// higher level a wider interval.
TEST(LowFlowAssessment, TheIntervalIsTheSeedsAndWidensWithTheLevel) {
  const auto bounds_of = [](double level, std::uint64_t seed) {
    return *assessed(minima, {.assess = true, .interval = {level, 300, seed}})[1].bounds;
  };
  const auto first = bounds_of(0.9, 11);
  const auto again = bounds_of(0.9, 11);
  EXPECT_EQ(first.lower, again.lower);
  EXPECT_EQ(first.upper, again.upper);
  const auto other = bounds_of(0.9, 12);
  EXPECT_NE(first.lower, other.lower);
  const auto wider = bounds_of(0.99, 11);
  EXPECT_LT(wider.lower, first.lower);
  EXPECT_GT(wider.upper, first.upper);
}

// With zero minima the resamples draw zeros at p0 and are fitted as mixed
// distributions: at T = 10 with 3 zeros in 30 years the flow is 0 and so is
// its lower bound; at T = 5 the interval lies around the positive flow.
TEST(LowFlowAssessment, AMixedDistributionsIntervalDrawsItsZeros) {
  const std::vector<double> with_zeros = {3.2, 1.8, 4.5, 2.6, 0.9, 0.0, 5.1, 2.2, 3.8, 1.4, 2.9, 6.3, 1.1, 3.4, 2.0,
                                          0.0, 4.1, 0.7, 2.7, 3.0, 1.6, 5.6, 2.4, 1.9, 0.0, 3.6, 4.8, 1.2, 2.8, 3.3};
  const LowFlowSettings settings{.assess = true, .interval = {0.9, 300, 3}};
  for (const double return_period : {10.0, 5.0}) {
    std::vector<LowFlow> flows = {analysis::low_flows::low_flow(with_zeros, return_period, Method::lognormal)};
    analysis::low_flow_assessment::assess(flows, with_zeros, return_period, settings);
    ASSERT_TRUE(flows[0].bounds) << flows[0].interval_note;
    EXPECT_LE(flows[0].bounds->lower, *flows[0].flow);
    EXPECT_GE(flows[0].bounds->upper, *flows[0].flow);
    if (return_period == 10) {
      EXPECT_EQ(flows[0].bounds->lower, 0);
    } else {
      EXPECT_GT(flows[0].bounds->lower, 0);
    }
  }
}

}  // namespace
