// The step line of the curve and its thinning: the points of small curves
// written by hand, the classes kept for a given width, and on a curve of a
// million classes that no class left out moves the line by a pixel.
#include "plot/step_line.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace cp;

namespace {

using Classes = std::vector<analysis::FrequencyClass>;
using plot::DrawnClass;

// Classes of one observation each, flows from `count` down to 1: class i
// reaches (i + 1) x 100 / count percent.
Classes one_each(int count) {
  Classes classes;
  for (int i = 0; i < count; ++i) classes.push_back({static_cast<long double>(count - i), 1, 0, 0});
  return classes;
}

std::vector<std::size_t> indices(const std::vector<DrawnClass>& drawn) {
  std::vector<std::size_t> kept;
  for (const DrawnClass& d : drawn) kept.push_back(d.index);
  return kept;
}

TEST(StepLine, CumulativePercentsAreCountedExactly) {
  // The stored facu ends at 99.99999999997; the counts give 100.
  const Classes thirds = {{9, 1, 33.3333333333L, 33.3333333333L},
                          {6, 1, 33.3333333333L, 66.6666666667L},
                          {3, 1, 33.3333333333L, 99.99999999997L}};
  EXPECT_EQ(plot::thinned_classes(thirds, {}, 1000),
            (std::vector<DrawnClass>{{0, 100.0 / 3}, {1, 200.0 / 3}, {2, 100}}));
  const Classes uneven = {{5, 3, 0, 0}, {2, 1, 0, 0}};
  EXPECT_EQ(plot::thinned_classes(uneven, {}, 1000), (std::vector<DrawnClass>{{0, 75}, {1, 100}}));
}

TEST(StepLine, EachClassIsAStepFromThePreviousCumulativePercentToItsOwn) {
  // 40 once, 30 once, 20 twice: 25 %, 50 %, 100 %.
  const Classes classes = {{40, 1, 25, 25}, {30, 1, 25, 50}, {20, 2, 50, 100}};

  const std::vector<DrawnClass> all = {{0, 25}, {1, 50}, {2, 100}};
  EXPECT_EQ(plot::step_points(classes, all),
            (std::vector<plot::CurvePoint>{{0, 40}, {25, 40}, {25, 30}, {50, 30}, {50, 20}, {100, 20}}));

  // Without the middle class the last step begins where the first ends.
  const std::vector<DrawnClass> thinned = {{0, 25}, {2, 100}};
  EXPECT_EQ(plot::step_points(classes, thinned),
            (std::vector<plot::CurvePoint>{{0, 40}, {25, 40}, {25, 20}, {100, 20}}));

  EXPECT_TRUE(plot::step_points(classes, std::vector<DrawnClass>{}).empty());
}

TEST(StepLine, ThinningKeepsAClassAPixelAndTheExtremes) {
  struct Case {
    const char* name;
    Classes classes;
    std::vector<analysis::ReferenceFlow> references;
    int width;
    std::vector<std::size_t> expected;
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
      {"two reference flows of one class", one_each(100), {{95, 3.0L}, {98, 3.0L}}, 1, {0, 97, 99}},
      {"a reference flow without a value keeps nothing", one_each(100), {{50, std::nullopt}}, 1, {0, 99}},
      {"one pixel: the first and the last", one_each(1000), {}, 1, {0, 999}},
      {"the largest and the smallest flow wherever they are",
       {{5, 1, 0, 0}, {9, 1, 0, 0}, {4, 1, 0, 0}, {1, 1, 0, 0}, {3, 1, 0, 0}},
       {},
       1,
       {0, 1, 3, 4}},
      {"wide enough for every class", one_each(5), {}, 1000, {0, 1, 2, 3, 4}},
      {"one class", {{7, 3, 100, 100}}, {}, 10, {0}},
      {"no classes", {}, {}, 10, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(indices(plot::thinned_classes(c.classes, c.references, c.width)), c.expected);
  }
}

TEST(StepLine, AMillionClassesKeepTheirShapeInAboutOnePointAPixel) {
  std::mt19937 random(20240611);
  std::geometric_distribution<int> counts(0.3);
  Classes classes;
  for (int i = 0; i < 1'000'000; ++i) classes.push_back({1e6L - i + 0.5L, 1 + counts(random), 0, 0});
  const std::vector<analysis::ReferenceFlow> references = {{50, classes[431'234].vazao}, {95, classes[999'000].vazao}};
  const int width = 800;
  const double pixel = 100.0 / width;
  // The exact cumulative percent of every class, to compare with.
  std::vector<double> cumulative;
  std::int64_t total = 0, running = 0;
  for (const analysis::FrequencyClass& c : classes) total += c.nobs;
  for (const analysis::FrequencyClass& c : classes) {
    running += c.nobs;
    cumulative.push_back(static_cast<double>(static_cast<long double>(running) * 100.0L / total));
  }

  const std::vector<DrawnClass> drawn = plot::thinned_classes(classes, references, width);
  const std::vector<std::size_t> kept = indices(drawn);

  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(kept.front(), 0u);
  EXPECT_EQ(kept.back(), classes.size() - 1);
  for (const std::size_t reference_class : {431'234u, 999'000u})
    EXPECT_TRUE(std::binary_search(kept.begin(), kept.end(), reference_class)) << reference_class;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    EXPECT_EQ(drawn[i].cumulative, cumulative[drawn[i].index]);
    if (i == 0) continue;
    ASSERT_LT(kept[i - 1], kept[i]);
    // A class left out lies less than a pixel past the class drawn before it.
    if (kept[i] - kept[i - 1] > 1) {
      EXPECT_LT(cumulative[kept[i] - 1] - cumulative[kept[i - 1]], pixel) << kept[i];
    }
  }
  // The drawing stays small: at most one class a pixel and the extremes.
  EXPECT_LE(kept.size(), static_cast<std::size_t>(width) + 1 + references.size() + 2);

  const analysis::FlowDurationCurve curve{classes, references, {}, {}};
  const std::vector<plot::CurvePoint> line = plot::drawn_step_line(curve, width);
  EXPECT_EQ(line.size(), 2 * kept.size());
  EXPECT_EQ(line.front(), (plot::CurvePoint{0, static_cast<double>(classes.front().vazao)}));
  EXPECT_EQ(line.back(), (plot::CurvePoint{100, static_cast<double>(classes.back().vazao)}));
}

}  // namespace
