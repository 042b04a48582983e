// Placing a top-level window on a screen: the frame it asks for, moved and,
// when it is too large, shrunk so that the whole frame lies inside the
// screen's available area (the desktop less its panels and docks).
#pragma once

#include <QRect>

namespace cp::gui {

// The rectangle of `wanted`'s size, each side cut to `available`'s, moved
// the least distance that puts it wholly inside `available`: `wanted`
// itself when it lies inside already.
// Requires: `available` is not empty.
QRect fit_in(const QRect& wanted, const QRect& available);

}  // namespace cp::gui
