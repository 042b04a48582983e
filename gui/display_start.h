// Qt's start on the display as one step that either succeeds or ends the
// run in one line: while a DisplayStartGuard lives, Qt's messages are held
// back, and a fatal one (no platform that can start: a display server that
// does not answer, a platform plugin that does not load) ends the run with
// the guard's line on standard error and exit status 1 instead of Qt's
// abort. One guard at a time; it is meant for the QApplication's
// construction only.
#pragma once

#include <string>

#include <QtGlobal>

namespace cp::gui {

class DisplayStartGuard {
 public:
  // `failure_line`: what is written, with a line end, when Qt cannot start.
  explicit DisplayStartGuard(std::string failure_line);
  // Gives the messages held back to the handler there was before, in order,
  // and puts it back.
  ~DisplayStartGuard();
  DisplayStartGuard(const DisplayStartGuard&) = delete;
  DisplayStartGuard& operator=(const DisplayStartGuard&) = delete;

 private:
  QtMessageHandler previous_;
};

}  // namespace cp::gui
