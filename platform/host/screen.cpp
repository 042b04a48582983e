#include "platform/host/screen.h"

namespace cp::platform {

void Screen::set_cursor(Cursor cursor) {
  if (cursor == cursor_) return;
  cursor_ = cursor;
  host_.set_cursor(cursor);
}

}  // namespace cp::platform
