// Where the reference flows' labels go, as geometry over boxes: beside
// their marks, clear of the marks, the curve and one another, inside the
// plot, within reach of their marks, and left out when there is no room.
#include "plot/label_placement.h"

#include <gtest/gtest.h>

#include <vector>

using namespace cp;

namespace {

// A falling line from (0, 0) to (width, height), a spot every unit.
std::vector<plot::Spot> falling_line(double width, double height) {
  std::vector<plot::Spot> spots;
  for (double x = 0; x <= width; x += 1) spots.push_back({x, x / width * height});
  return spots;
}

TEST(LabelPlacement, BesideTheMarkOnTheCurvesFreeCorner) {
  const plot::LabelRoom room{{0, 0, 400, 300}, 3, 1, 15, 1};
  const std::vector<plot::Spot> curve = falling_line(400, 300);
  const std::vector<plot::Spot> marks{{200, 150}};
  const std::vector<plot::Extent> labels{{60, 10}};
  const auto placed = plot::place_labels(marks, labels, curve, room);
  ASSERT_TRUE(placed[0]);
  // Above the mark, just clear of it, and right of it: the corner above a
  // falling line.
  EXPECT_DOUBLE_EQ(placed[0]->bottom(), 150 - 4);
  EXPECT_GE(placed[0]->left, 200 - 4);
  for (const plot::Spot& spot : curve) EXPECT_FALSE(placed[0]->grown(1).holds(spot));
}

TEST(LabelPlacement, CrowdedMarksNeverOverlapAndStayInReach) {
  const plot::LabelRoom room{{0, 0, 300, 200}, 3, 1, 14, 1};
  const std::vector<plot::Spot> curve = falling_line(300, 200);
  // Six marks close together near the low end, as Q90 to Q98 are.
  const std::vector<plot::Spot> marks{{240, 160}, {250, 167}, {258, 172}, {264, 176}, {270, 180}, {285, 190}};
  const std::vector<plot::Extent> labels(marks.size(), plot::Extent{70, 10});
  const auto placed = plot::place_labels(marks, labels, curve, room);
  int drawn = 0;
  for (std::size_t i = 0; i < placed.size(); ++i) {
    if (!placed[i]) continue;
    ++drawn;
    SCOPED_TRACE(i);
    const plot::Box& box = *placed[i];
    EXPECT_LE(box.distance_to(marks[i]), room.farthest);
    EXPECT_TRUE(box.left >= 0 && box.top >= 0 && box.right() <= 300 && box.bottom() <= 200);
    for (std::size_t j = 0; j < placed.size(); ++j) {
      if (j != i && placed[j]) {
        EXPECT_FALSE(box.overlaps(*placed[j])) << j;
      }
      EXPECT_GT(box.distance_to(marks[j]), room.mark_radius) << j;
    }
    for (const plot::Spot& spot : curve) EXPECT_FALSE(box.holds(spot));
  }
  EXPECT_GE(drawn, 2);
  EXPECT_LT(drawn, 6);  // not all six fit: some are left out, not piled up
}

TEST(LabelPlacement, LeftOutWhenThePlotHasNoRoom) {
  const plot::LabelRoom room{{0, 0, 50, 20}, 3, 1, 10, 1};
  const std::vector<plot::Spot> marks{{25, 10}};
  const std::vector<plot::Extent> labels{{60, 10}};  // wider than the plot
  EXPECT_FALSE(plot::place_labels(marks, labels, {}, room)[0]);
}

}  // namespace
