#include "gui/screen_fit.h"

#include <algorithm>

namespace cp::gui {

QRect fit_in(const QRect& wanted, const QRect& available) {
  const QSize size = wanted.size().boundedTo(available.size());
  const int left = std::clamp(wanted.left(), available.left(), available.left() + available.width() - size.width());
  const int top = std::clamp(wanted.top(), available.top(), available.top() + available.height() - size.height());
  return {QPoint(left, top), size};
}

}  // namespace cp::gui
