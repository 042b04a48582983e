// The desktop run's answer to SIGINT, SIGTERM and SIGHUP: the main window
// is closed as a close from the menu closes it (FormClose deletes the work
// tables and the private folder), and the run ends with 128 + the signal.
// The watch calls in on its own thread; the close itself runs on the GUI
// thread, queued as an event.
#pragma once

#include "gui/main_window.h"
#include "platform/interrupts/interrupt_watch.h"

namespace cp::gui {

class InterruptClose {
 public:
  // While it lives, the first interrupting signal, once the event loop
  // takes it up, ends every event loop with 128 + the signal (so that no
  // box waits for an answer), closes `window` and removes what a failing
  // close left (interrupt_removals.h). A second signal, for a window busy
  // with a long command, ends the run at once, as the watch's default does.
  // Requires: `watch` and `window` outlive it.
  InterruptClose(platform::InterruptWatch& watch, MainWindow& window);
  // Puts the watch's default back.
  ~InterruptClose();
  InterruptClose(const InterruptClose&) = delete;
  InterruptClose& operator=(const InterruptClose&) = delete;

 private:
  platform::InterruptWatch& watch_;
};

}  // namespace cp::gui
