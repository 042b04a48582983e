// The screen cursor as the class library keeps it: the current shape is
// remembered, and setting the shape it already has does nothing. Long
// commands hold a CursorGuard, which puts the default cursor back when a
// command ends by an error.
#pragma once

#include "platform/host/host.h"

namespace cp::platform {

class Screen {
 public:
  explicit Screen(Host& host) : host_(host) {}
  Cursor cursor() const { return cursor_; }
  void set_cursor(Cursor cursor);

 private:
  Host& host_;
  Cursor cursor_ = Cursor::normal;
};

// Restores the default cursor on destruction if the guarded command did not
// get as far as restoring it itself.
class CursorGuard {
 public:
  explicit CursorGuard(Screen& screen) : screen_(screen) {}
  ~CursorGuard() { screen_.set_cursor(Cursor::normal); }
  CursorGuard(const CursorGuard&) = delete;
  CursorGuard& operator=(const CursorGuard&) = delete;

 private:
  Screen& screen_;
};

}  // namespace cp::platform
