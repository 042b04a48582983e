// The normal-probability axis without Qt: the positions of its ticks and
// ends against SciPy's normal quantile, the cutting of a line at 0.5 % and
// 99.5 %, and the width a step line is thinned for on it.
#include "plot/probability_scale.h"

#include <gtest/gtest.h>

#include <vector>

using namespace cp;

namespace {

using plot::CurvePoint;
using Line = std::vector<CurvePoint>;

TEST(ProbabilityScale, TicksAndEndsAtTheNormalQuantile) {
  // /usr/bin/python3 -c "from scipy.stats import norm
  // for p in [0.5,1,5,10,20,50,80,90,95,99,99.5]: print(p, repr(norm.ppf(p/100)))"
  struct Case {
    double percent;
    double position;
  };
  const Case cases[] = {
      {0.5, -2.575829303548901},  {1, -2.3263478740408408}, {5, -1.6448536269514729},
      {10, -1.2815515655446004},  {20, -0.8416212335729142}, {50, 0.0},
      {80, 0.8416212335729143},   {90, 1.2815515655446004},  {95, 1.6448536269514722},
      {99, 2.3263478740408408},   {99.5, 2.5758293035489004},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    EXPECT_NEAR(plot::probability_position(c.percent), c.position, 1e-14);
  }
  EXPECT_EQ(plot::probability_ticks, (std::array<double, 9>{1, 5, 10, 20, 50, 80, 90, 95, 99}));
}

TEST(ProbabilityScale, ALineIsCutAtTheAxissEnds) {
  struct Case {
    const char* name;
    Line points;
    Line expected;
  };
  const Case cases[] = {
      {"a step line from 0 % to 100 %: its first and last steps cut",
       {{0, 40}, {25, 40}, {25, 30}, {50, 30}, {50, 20}, {100, 20}},
       {{0.5, 40}, {25, 40}, {25, 30}, {50, 30}, {50, 20}, {99.5, 20}}},
      {"steps wholly outside are left out, with their risers",
       {{0, 90}, {0.2, 90}, {0.2, 80}, {0.4, 80}, {0.4, 50}, {99.7, 50}, {99.7, 10}, {100, 10}},
       {{0.5, 50}, {99.5, 50}}},
      {"a riser on an end is kept", {{0, 9}, {0.5, 9}, {0.5, 7}, {2, 7}}, {{0.5, 9}, {0.5, 7}, {2, 7}}},
      {"a sloping segment is cut where its flow is interpolated", {{0, 10}, {1, 20}}, {{0.5, 15}, {1, 20}}},
      {"a line inside stays as it is", {{1, 5}, {99, 1}}, {{1, 5}, {99, 1}}},
      {"a single point inside", {{50, 3}}, {{50, 3}}},
      {"a single point outside", {{100, 3}}, {}},
      {"a line wholly outside", {{99.6, 3}, {100, 3}}, {}},
      {"no points", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(plot::clipped_to_percents(c.points, plot::probability_low_percent, plot::probability_high_percent),
              c.expected);
  }
}

TEST(ProbabilityScale, ThinnedFinelyEnoughForTheAxissEnds) {
  // At Φ⁻¹(0.995) = 2.5758293035489004 a pixel of 2 x 2.5758... / width
  // spans 100 x φ(2.5758...) x that percents, φ(2.5758...) =
  // 0.014459882... (norm.pdf), 0.07449165962104153 of the linear axis's
  // 100 / width: 1000 pixels thin as 13424.32 would, rounded up.
  EXPECT_EQ(plot::probability_thinning_width(1000), 13425);
  EXPECT_EQ(plot::probability_thinning_width(1), 14);
}

}  // namespace
