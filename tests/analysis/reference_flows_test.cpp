/*
 * Checks how flows are read off a frequency table whose classes run from the largest flow down,
 * and how such a table is summarised. Most tests pass hand-made tables straight to the analysis
 * functions; one has FrequencyClasses build a table, and the fixture tests at the end read one
 * from the window's resultado after the frequency command has filled it. Tables shared between
 * tests are constants. Expected flows are compared exactly, since Qp is the flow of a class and
 * not an interpolation.
 */
#include "analysis/reference_flows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "platform/errors.h"
#include "support/expect_error.h"
#include "support/station_file.h"
#include "support/window_fixture.h"

using namespace cp;

namespace {

using Classes = std::vector<analysis::FrequencyClass>;

// Four classes of one observation each: cumulative 25, 50, 75, 100.
const Classes quartiles = {{40, 1, 25, 25}, {30, 1, 25, 50}, {20, 1, 25, 75}, {10, 1, 25, 100}};
// Flows 3, 0, 0, -1 (a monthly station or a text series).
const Classes zeros_and_negatives = {{3, 1, 25, 25}, {0, 2, 50, 75}, {-1, 1, 25, 100}};
// Three classes of a third each: the six-byte sums end at 99.99999999997.
const Classes thirds = {{9, 1, 33.3333333333L, 33.3333333333L},
                        {6, 1, 33.3333333333L, 66.6666666667L},
                        {3, 1, 33.3333333333L, 99.99999999997L}};

// With the quartiles, p = 50 is met exactly by the second class (2 of 4), giving 30, while
// 50.000001 needs the third, giving 20. Unqualified reference_flow() is found through the
// namespace of the vector's element type.
TEST(ReferenceFlow, FirstClassFromTheTopWhoseCumulativeFrequencyReachesP) {
  struct Case {
    const char* name;
    const Classes& classes;
    double percent;
    std::optional<long double> expected;
  };
  const Classes one_class = {{7.25, 3, 100, 100}};
  const Classes all_zero = {{0, 4, 100, 100}};
  const Classes dry_half = {{5, 2, 50, 50}, {0, 2, 50, 100}};
  const Classes empty;
  // The two tolerance rows bracket the slack allowed at a tie: 5e-10 of a percent past 25 still
  // gives 40, 2e-9 past it gives 30. In zeros_and_negatives, 3 of 4 values are reached at the zero
  // class, so Q75 is 0 and Q95 falls to -1.
  const Case cases[] = {
      {"a tie at exactly p is that class", quartiles, 50, 30},
      {"a tie at the first class", quartiles, 25, 40},
      {"just past a tie is the next class", quartiles, 50.000001, 20},
      {"p below the first class's frequency", quartiles, 5, 40},
      {"p = 100 is the smallest flow", quartiles, 100, 10},
      {"within the tolerance of a tie", quartiles, 25 + 5e-10, 40},
      {"beyond the tolerance of a tie", quartiles, 25 + 2e-9, 30},
      {"one class, small p", one_class, 5, 7.25},
      {"one class, p = 100", one_class, 100, 7.25},
      {"all zeros", all_zero, 50, 0},
      {"zero flow half the time, Q50", dry_half, 50, 5},
      {"zero flow half the time, Q90", dry_half, 90, 0},
      {"zeros before negatives, Q75", zeros_and_negatives, 75, 0},
      {"zeros before negatives, Q95", zeros_and_negatives, 95, -1},
      {"last facu 99.99999999997, p = 100", thirds, 100, 3},
      {"last facu 99.99999999997, p = 99.99999999999", thirds, 99.99999999999, 3},
      {"no observations", empty, 50, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(reference_flow(c.classes, c.percent), c.expected);
  }
}

TEST(ReferenceFlow, CountsDecideNotTheRoundedCumulativeFrequencies) {
  // 1000 distinct flows: the six-byte running sum of the relative
  // frequencies drifts (the last facu misses 100 by about 1.5e-8), but
  // Q100 is still the smallest flow and Q50 the 500th from the top.
  std::vector<analysis::FrequencyClass> classes;
  // The callback appends to classes, so that vector has to outlive the builder. Flows go in from
  // the largest down, the order the lookup relies on, and the table is read only after finish().
  analysis::FrequencyClasses builder(1000, [&](const analysis::FrequencyClass& c) { classes.push_back(c); });
  for (int flow = 1000; flow >= 1; --flow) builder.add(flow);
  builder.finish();
  ASSERT_EQ(classes.size(), 1000u);
  // Guards the premise: the drift must exceed the tolerance at a tie, or a lookup by facu would
  // also pass and Q100 would prove nothing.
  ASSERT_GT(std::fabs(100.0L - classes.back().facu), 1e-9L);

  EXPECT_EQ(reference_flow(classes, 100), 1);
  // Half of 1000 is the 500th value from the top: 1000 - 499 = 501.
  EXPECT_EQ(reference_flow(classes, 50), 501);
  EXPECT_EQ(reference_flow(classes, 0.1), 1000);
}

TEST(ReferenceFlow, ManyPercentsInAnyOrderInOneWalk) {
  // Four classes of 1, 3, 4 and 2 values (10 in all): the percents out of
  // order, repeated, on a class's edge (10 % is the first class whole) and
  // between classes, each read as the class rule reads it alone.
  const std::vector<analysis::FrequencyClass> classes = {{40, 1, 10, 10}, {30, 3, 30, 40}, {20, 4, 40, 80},
                                                         {10, 2, 20, 100}};
  // Of 10 values the classes end at the 1st, 4th, 8th and 10th. 10.5 % asks for 1.05 values, past
  // the first class, so it gives 30; 50 % asks for 5, inside the third, so it gives 20.
  const std::vector<double> percents = {95, 10, 50, 10.5, 100, 0.5, 50, 80};
  const std::vector<std::optional<long double>> expected = {10, 40, 20, 30, 10, 40, 20, 20};
  // The second argument is the number of observations, 1 + 3 + 4 + 2. Answers come back in the
  // order of the percents, repeats included.
  EXPECT_EQ(analysis::reference_flows_at(classes, 10, percents), expected);
  for (std::size_t k = 0; k < percents.size(); ++k) EXPECT_EQ(reference_flow(classes, percents[k]), expected[k]);
  EXPECT_EQ(analysis::reference_flows_at(classes, 10, {}), std::vector<std::optional<long double>>{});
}

TEST(SummarizeCurve, FiguresOfSmallTables) {
  struct Case {
    const char* name;
    const Classes& classes;
    std::int64_t observations;
    std::int64_t classes_count;
    analysis::FlowStatistics flows;
  };
  const Classes weighted = {{10, 3, 75, 75}, {2, 1, 25, 100}};
  // The temporary table in the last row lives as long as the array, because aggregate
  // initialisation binds it directly to the reference member; in a std::vector<Case> it would
  // dangle. The weighted mean is (3 · 10 + 2) / 4 = 8, where an unweighted one would be 6.
  const Case cases[] = {
      {"quartiles", quartiles, 4, 4, {40, 10, 25, 0, 0}},
      {"mean weighted by the counts", weighted, 4, 2, {10, 2, 8, 0, 0}},
      {"zeros and negatives", zeros_and_negatives, 4, 3, {3, -1, 0.5, 50, 25}},
      {"one class of zeros", Classes{{0, 5, 100, 100}}, 5, 1, {0, 0, 0, 100, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const analysis::CurveSummary summary = analysis::summarize_curve(c.classes, 12);
    EXPECT_EQ(summary.observations, c.observations);
    EXPECT_EQ(summary.classes, c.classes_count);
    EXPECT_EQ(summary.missing_slots, 12);
    ASSERT_TRUE(summary.flows.has_value());
    EXPECT_EQ(summary.flows->largest, c.flows.largest);
    EXPECT_EQ(summary.flows->smallest, c.flows.smallest);
    EXPECT_EQ(summary.flows->mean, c.flows.mean);
    EXPECT_EQ(summary.flows->zero_share, c.flows.zero_share);
    EXPECT_EQ(summary.flows->negative_share, c.flows.negative_share);
  }
}

// An empty table still has counts, both 0, but its flow figures are absent rather than zero, which
// would read as a dry river.
TEST(SummarizeCurve, NoObservationsHaveNoFlowFigures) {
  const analysis::CurveSummary summary = analysis::summarize_curve({}, std::nullopt);
  EXPECT_EQ(summary.observations, 0);
  EXPECT_EQ(summary.classes, 0);
  EXPECT_FALSE(summary.flows.has_value());
  EXPECT_FALSE(summary.missing_slots.has_value());
}

TEST(DescribeCurve, ReferenceFlowsInTheOrderAsked) {
  const double percents[] = {95, 50, 7.5};
  const analysis::FlowDurationCurve curve = analysis::describe_curve(quartiles, percents, std::nullopt);
  ASSERT_EQ(curve.reference_flows.size(), 3u);
  EXPECT_EQ(curve.reference_flows[0].percent, 95);
  EXPECT_EQ(curve.reference_flows[0].vazao, 10);
  EXPECT_EQ(curve.reference_flows[1].vazao, 30);
  EXPECT_EQ(curve.reference_flows[2].vazao, 40);
  EXPECT_EQ(curve.classes.size(), 4u);
  EXPECT_EQ(curve.summary.observations, 4);
}

using ReadFrequencyClasses = WindowFixture;

// Seven records make four classes: 5 twice, 3 once, 2 three times, 0 once. The command has to
// succeed before the read, as resultado is what it fills.
TEST_F(ReadFrequencyClasses, TheClassesOfTheFrequencyCommand) {
  application.create_main_window(window);
  for (double flow : {5.0, 3.0, 2.0, 5.0, 2.0, 0.0, 2.0}) window.Frequencia.append_record({flow});
  ASSERT_TRUE(choose(window.Frequncia1));

  const Classes classes = analysis::read_frequency_classes(window.resultado);

  ASSERT_EQ(classes.size(), 4u);
  EXPECT_EQ(classes[0].vazao, 5);
  EXPECT_EQ(classes[0].nobs, 2);
  // 2 of 7 is 28.5714285714285..., but the table holds it as a six-byte real, so the digits part
  // at the twelfth decimal.
  EXPECT_EQ(static_cast<double>(classes[0].frel), 28.571428571420256);
  EXPECT_EQ(classes[2].vazao, 2);
  EXPECT_EQ(classes[2].nobs, 3);
  EXPECT_EQ(classes[3].vazao, 0);
  EXPECT_EQ(classes[3].facu, 100);
}

TEST_F(ReadFrequencyClasses, AClosedTableIsRefused) {
  EXPECT_THROW_MSG(analysis::read_frequency_classes(window.resultado), platform::DatabaseError,
                   "Cannot perform this operation on a closed dataset");
}

}  // namespace
