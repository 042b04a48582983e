// Where the labels of the reference flows' marks go on the plot, as plain
// geometry over boxes (layout units, y growing downwards), without Qt: each
// label beside its mark, above or below it, moved only along the side of
// the curve it is on (first the corners the falling curve leaves free,
// above-right and below-left), never over a mark, the curve or another
// label, never out of the plot, never further than a set distance from its
// mark; a label that finds no such place is left out.
#pragma once

#include <optional>
#include <span>
#include <vector>

namespace cp::plot {

struct Spot {
  double x = 0;
  double y = 0;
};

struct Extent {
  double width = 0;
  double height = 0;
};

struct Box {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;

  double right() const { return left + width; }
  double bottom() const { return top + height; }
  // True when the two boxes share more than an edge.
  bool overlaps(const Box& other) const;
  // True when `spot` is inside or on the edge.
  bool holds(const Spot& spot) const;
  // The distance from `spot` to the nearest point of the box (0 inside).
  double distance_to(const Spot& spot) const;
  // The box grown by `margin` on every side.
  Box grown(double margin) const;
};

struct LabelRoom {
  Box area;                   // the plot area: every label inside it
  double mark_radius = 0;     // every mark's half-width
  double gap = 0;             // kept free between a label and a mark, the curve or another label
  double farthest = 0;        // the most a label's nearest edge may be from its mark's centre
  double step = 1;            // how far a label is moved at a time; Requires: above 0
};

// The box of each label, in order: labels[i] beside marks[i], or empty when
// it has no place. The labels are placed in order, each clear of every mark,
// of every spot of `curve` (the drawn line, sampled densely enough that no
// box fits between two spots) and of the labels placed before it; of the
// places that are, the nearest to its mark, above before below and right
// before left when two are as near. Requires: labels.size() == marks.size().
std::vector<std::optional<Box>> place_labels(std::span<const Spot> marks, std::span<const Extent> labels,
                                             std::span<const Spot> curve, const LabelRoom& room);

}  // namespace cp::plot
