#include "plot/label_placement.h"

#include <algorithm>
#include <cmath>

namespace cp::plot {
namespace {

// A place to try: the label's box and how far its nearest edge is from the
// mark's centre.
struct Candidate {
  Box box;
  double distance;
  int side;  // 0 above the mark, 1 below: the order between equals
};

// Every place of `label` above or below `mark`, clear of the mark, from
// wholly left of it to wholly right of it and moved away from it by whole
// steps, as far as room.farthest allows; nearest first, then above first,
// then the rightmost (on a falling curve above-right and below-left are
// the free corners).
std::vector<Candidate> candidates(const Spot& mark, const Extent& label, const LabelRoom& room) {
  const double clear = room.mark_radius + room.gap;
  const int away_steps = static_cast<int>(std::floor(room.farthest / room.step));
  const double leftmost = mark.x - clear - label.width - room.farthest;
  const double rightmost = mark.x + clear + room.farthest;
  const int along_steps = static_cast<int>(std::floor((rightmost - leftmost) / room.step));
  std::vector<Candidate> found;
  for (int side = 0; side < 2; ++side)
    for (int away = 0; away <= away_steps; ++away)
      for (int along = along_steps; along >= 0; --along) {
        const double left = leftmost + along * room.step;
        const double top = side == 0 ? mark.y - clear - away * room.step - label.height
                                     : mark.y + clear + away * room.step;
        const Box box{left, top, label.width, label.height};
        const double distance = box.distance_to(mark);
        if (distance <= room.farthest) found.push_back({box, distance, side});
      }
  std::stable_sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.side < b.side;
  });
  return found;
}

bool inside(const Box& box, const Box& area) {
  return box.left >= area.left && box.top >= area.top && box.right() <= area.right() &&
         box.bottom() <= area.bottom();
}

}  // namespace

bool Box::overlaps(const Box& other) const {
  return left < other.right() && other.left < right() && top < other.bottom() && other.top < bottom();
}

bool Box::holds(const Spot& spot) const {
  return spot.x >= left && spot.x <= right() && spot.y >= top && spot.y <= bottom();
}

double Box::distance_to(const Spot& spot) const {
  const double dx = std::max({left - spot.x, 0.0, spot.x - right()});
  const double dy = std::max({top - spot.y, 0.0, spot.y - bottom()});
  return std::hypot(dx, dy);
}

Box Box::grown(double margin) const {
  return {left - margin, top - margin, width + 2 * margin, height + 2 * margin};
}

std::vector<std::optional<Box>> place_labels(std::span<const Spot> marks, std::span<const Extent> labels,
                                             std::span<const Spot> curve, const LabelRoom& room) {
  std::vector<Box> taken;
  for (const Spot& mark : marks)
    taken.push_back(Box{mark.x - room.mark_radius, mark.y - room.mark_radius, 2 * room.mark_radius,
                        2 * room.mark_radius});
  std::vector<std::optional<Box>> placed;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    std::optional<Box> chosen;
    for (const Candidate& candidate : candidates(marks[i], labels[i], room)) {
      const Box& box = candidate.box;
      if (!inside(box, room.area)) continue;
      const Box kept = box.grown(room.gap);
      if (std::any_of(taken.begin(), taken.end(), [&](const Box& other) { return kept.overlaps(other); })) continue;
      if (std::any_of(curve.begin(), curve.end(), [&](const Spot& spot) { return kept.holds(spot); })) continue;
      chosen = box;
      break;
    }
    if (chosen) taken.push_back(*chosen);
    placed.push_back(chosen);
  }
  return placed;
}

}  // namespace cp::plot
