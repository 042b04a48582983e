// The step line of the curve and its thinning: the points of small curves
// written by hand, the classes kept for a given width, and on a curve of a
// million classes that no class left out moves the line by a pixel.
#include "plot/step_line.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using Classes = std::vector<FrequencyClass>;
using Indices = std::vector<std::size_t>;

// Classes of one observation each, flows from `count` down to 1: class i
// reaches (i + 1) x 100 / count percent.
Classes one_each(int count) {
  Classes classes;
  for (int i = 0; i < count; ++i) classes.push_back({static_cast<long double>(count - i), 1, 0, 0});
  return classes;
}

TEST(StepLine, CumulativePercentsAreCountedExactly) {
  const Classes thirds = {{9, 1, 33.3333333333L, 33.3333333333L},
                          {6, 1, 33.3333333333L, 66.6666666667L},
                          {3, 1, 33.3333333333L, 99.99999999997L}};
  EXPECT_EQ(plot::cumulative_percents(thirds), (std::vector<double>{100.0 / 3, 200.0 / 3, 100}));
  EXPECT_EQ(plot::cumulative_percents(Classes{}), std::vector<double>{});
}

TEST(StepLine, EachClassIsAStepFromThePreviousCumulativePercentToItsOwn) {
  // 40 once, 30 once, 20 twice: 25 %, 50 %, 100 %.
  const Classes classes = {{40, 1, 25, 25}, {30, 1, 25, 50}, {20, 2, 50, 100}};
  const std::vector<double> cumulative = plot::cumulative_percents(classes);

  const std::vector<plot::CurvePoint> all = plot::step_points(classes, cumulative, Indices{0, 1, 2});
  EXPECT_EQ(all, (std::vector<plot::CurvePoint>{{0, 40}, {25, 40}, {25, 30}, {50, 30}, {50, 20}, {100, 20}}));

  // Without the middle class the last step begins where the first ends.
  const std::vector<plot::CurvePoint> thinned = plot::step_points(classes, cumulative, Indices{0, 2});
  EXPECT_EQ(thinned, (std::vector<plot::CurvePoint>{{0, 40}, {25, 40}, {25, 20}, {100, 20}}));

  EXPECT_TRUE(plot::step_points(classes, cumulative, Indices{}).empty());
}

TEST(StepLine, ThinningKeepsAClassAPixelAndTheExtremes) {
  struct Case {
    const char* name;
    Classes classes;
    std::vector<ReferenceFlow> references;
    int width;
    Indices expected;
  };
  const Case cases[] = {
      {"every 10 % at 10 pixels, and the last",
       one_each(100),
       {},
       10,
       {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 99}},
      {"a reference flow's class, and the pixels counted from it",
       one_each(100),
       {{50, 51.0L}},
       10,
       {0, 10, 20, 30, 40, 49, 59, 69, 79, 89, 99}},
      {"a reference flow without a value keeps nothing", one_each(100), {{50, std::nullopt}}, 1, {0, 99}},
      {"one pixel: the first and the last", one_each(1000), {}, 1, {0, 999}},
      {"the largest and the smallest flow wherever they are",
       {{5, 1, 0, 0}, {9, 1, 0, 0}, {1, 1, 0, 0}, {3, 1, 0, 0}},
       {},
       1,
       {0, 1, 2, 3}},
      {"wide enough for every class", one_each(5), {}, 1000, {0, 1, 2, 3, 4}},
      {"one class", {{7, 3, 100, 100}}, {}, 10, {0}},
      {"no classes", {}, {}, 10, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<double> cumulative = plot::cumulative_percents(c.classes);
    EXPECT_EQ(plot::thinned_classes(c.classes, cumulative, c.references, c.width), c.expected);
  }
}

TEST(StepLine, AMillionClassesKeepTheirShapeInAboutOnePointAPixel) {
  std::mt19937 random(20240611);
  std::geometric_distribution<int> counts(0.3);
  Classes classes;
  for (int i = 0; i < 1'000'000; ++i) classes.push_back({1e6L - i + 0.5L, 1 + counts(random), 0, 0});
  const std::vector<ReferenceFlow> references = {{50, classes[431'234].vazao}, {95, classes[999'000].vazao}};
  const int width = 800;
  const double pixel = 100.0 / width;

  const std::vector<double> cumulative = plot::cumulative_percents(classes);
  const Indices kept = plot::thinned_classes(classes, cumulative, references, width);

  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(kept.front(), 0u);
  EXPECT_EQ(kept.back(), classes.size() - 1);
  for (const std::size_t reference_class : {431'234u, 999'000u})
    EXPECT_TRUE(std::binary_search(kept.begin(), kept.end(), reference_class)) << reference_class;
  // A class left out lies less than a pixel past the class kept before it.
  for (std::size_t i = 1; i < kept.size(); ++i) {
    ASSERT_LT(kept[i - 1], kept[i]);
    if (kept[i] - kept[i - 1] > 1) {
      EXPECT_LT(cumulative[kept[i] - 1] - cumulative[kept[i - 1]], pixel) << kept[i];
    }
  }
  // The drawing stays small: at most one class a pixel and the extremes.
  EXPECT_LE(kept.size(), static_cast<std::size_t>(width) + 1 + references.size() + 2);

  const FlowDurationCurve curve{classes, references, {}};
  const std::vector<plot::CurvePoint> line = plot::drawn_step_line(curve, width);
  EXPECT_EQ(line.size(), 2 * kept.size());
  EXPECT_EQ(line.front().percent, 0);
  EXPECT_EQ(line.front().flow, static_cast<double>(classes.front().vazao));
  EXPECT_EQ(line.back().percent, 100);
  EXPECT_EQ(line.back().flow, static_cast<double>(classes.back().vazao));
}

}  // namespace
