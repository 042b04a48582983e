// Placing a top-level window on a screen: the frame it asks for, moved and,
// when it is too large, shrunk so that the whole frame lies inside the
// screen's available area (the desktop less its panels and docks); and the
// place of a window opened from another, which keeps the other's caption
// and menu bar in sight.
#pragma once

#include <QRect>
#include <QSize>

namespace cp::gui {

// The rectangle of `wanted`'s size, each side cut to `available`'s, moved
// the least distance that puts it wholly inside `available`: `wanted`
// itself when it lies inside already.
// Requires: `available` is not empty.
QRect fit_in(const QRect& wanted, const QRect& available);

// The frame of a window of `wanted` frame size opened from the window whose
// frame is `owner_frame` and whose caption and menu bar span `owner_top`
// (both in screen coordinates): centred over the owner, then fitted (fit_in)
// into the part of `available` below `owner_top`, so that it covers neither
// the owner's caption nor its menus; when that part is lower than
// `smallest` (the window's smallest frame), into the part above the owner's
// frame; when that one is too, into the whole of `available`.
// Requires: `available` is not empty.
QRect place_under_menus(const QRect& owner_frame, const QRect& owner_top, const QSize& wanted, const QSize& smallest,
                        const QRect& available);

}  // namespace cp::gui
