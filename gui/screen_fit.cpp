/*
 * Computes window frames by rectangle arithmetic alone: place_under_menus picks an area and fit_in
 * shrinks and shifts the frame into it.
 */
#include "gui/screen_fit.h"

#include <algorithm>

namespace cp::gui {

QRect fit_in(const QRect& wanted, const QRect& available) {
  const QSize size = wanted.size().boundedTo(available.size());
  // The size was cut first, so the upper bound is never below the lower, as std::clamp requires:
  // 100 wide from 0 with a size of 30 allows 0 to 70.
  const int left = std::clamp(wanted.left(), available.left(), available.left() + available.width() - size.width());
  const int top = std::clamp(wanted.top(), available.top(), available.top() + available.height() - size.height());
  return {QPoint(left, top), size};
}

QRect place_under_menus(const QRect& owner_frame, const QRect& owner_top, const QSize& wanted, const QSize& smallest,
                        const QRect& available) {
  QRect centred(QPoint(), wanted);
  centred.moveCenter(owner_frame.center());
  // QRect::bottom() is the last row inside, hence the + 1 for the first free one.
  const int below_top = std::max(available.top(), owner_top.bottom() + 1);
  const QRect below(available.left(), below_top, available.width(), available.bottom() + 1 - below_top);
  const int above_bottom = std::min(available.bottom() + 1, owner_frame.top());
  const QRect above(available.left(), available.top(), available.width(), above_bottom - available.top());
  for (const QRect& area : {below, above})
    if (area.height() >= smallest.height() && area.height() > 0) return fit_in(centred, area);
  return fit_in(centred, available);
}

}  // namespace cp::gui
