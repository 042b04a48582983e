// The summary's lines of the low-flow indices, written by hand.
#include "output/low_flow_indices_text.h"

#include <gtest/gtest.h>

using namespace cp;

namespace {

// Of each trend only the p-value and the slope reach the text; s, variance and z don't. The flows
// are written with four significant digits, so 12.345 gives 12,35, a slope of -0.12 gives -0,1200
// and 1250 gives 1 250 with its thousands grouped.
TEST(LowFlowIndicesText, EveryFigureForPeople) {
  analysis::low_flows::LowFlowIndices indices;
  indices.duration = 7;
  indices.mean_annual_minimum = 12.345;
  indices.base_flow_index = 0.6983534859789041;
  indices.minima_trend = analysis::trend::Trend{.s = -10, .variance = 24, .z = -1.8, .p_value = 0.0344, .sen_slope = -0.12};
  indices.means_trend = analysis::trend::Trend{.s = 40, .variance = 100, .z = 3.9, .p_value = 0.0000962, .sen_slope = 1250};
  EXPECT_EQ(output::low_flow_indices_text::low_flow_indices_text(indices, ',', "m³/s"),
            "MAM(7): 12,35 m³/s\n"
            "Índice de vazão de base (IH, blocos de 5 dias): 0,6984\n"
            "Tendência das mínimas anuais (Mann–Kendall): p = 0,034; Sen: -0,1200 m³/s por ano\n"
            "Tendência das médias anuais (Mann–Kendall): p < 0,001; Sen: 1 250 m³/s por ano\n");
}

// Only the duration is set. Each figure left empty keeps its line and shows a dash, and the two
// trends add why they are lacking.
TEST(LowFlowIndicesText, TheFiguresNotGiven) {
  analysis::low_flows::LowFlowIndices indices;
  indices.duration = 30;
  EXPECT_EQ(output::low_flow_indices_text::low_flow_indices_text(indices, '.', "m³/s"),
            "MAM(30): —\n"
            "Índice de vazão de base (IH, blocos de 5 dias): —\n"
            "Tendência das mínimas anuais (Mann–Kendall): — (menos de 3 anos)\n"
            "Tendência das médias anuais (Mann–Kendall): — (menos de 3 anos)\n");
}

TEST(LowFlowIndicesText, PValuesToThreeDecimals) {
  // The cases lie on both sides of the limit: 0.0005 still rounds to 0.001, while 0.00049 would
  // read 0.000 and is written "< 0.001" instead.
  const struct {
    double p;
    const char* text;
  } cases[] = {{1, "1.000"}, {0.0145067, "0.015"}, {0.0005, "0.001"}, {0.00049, "< 0.001"}, {0, "< 0.001"}};
  for (const auto& c : cases) EXPECT_EQ(output::low_flow_indices_text::p_value_text(c.p, '.'), c.text) << c.p;
}

}  // namespace
