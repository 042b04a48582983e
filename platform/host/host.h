// The window services the system asks of whoever hosts it: the common open
// and save dialogs, message boxes, the screen cursor, the main window's
// caption, closing it, and the default exception handler's box. The Qt
// window, the batch front end and the tests' scripted host implement it.
#pragma once

#include <string>

namespace cp::platform {

// A file dialog component's settings and its last answer. `filter` is the
// stored text ("MSDHD (*.DSC)|*.DSC|..."); `filter_index` is 1-based.
struct FileDialog {
  std::string filter;
  int filter_index = 1;
  std::string file_name;
};

enum class MessageKind { warning, error, information, confirmation };

// Buttons of a message box, also its answers. Closing a box by its frame
// answers cancel.
enum class Button { yes, no, cancel, ok };

struct ButtonSet {
  bool yes = false, no = false, cancel = false, ok = false;
  static ButtonSet ok_only() { return {false, false, false, true}; }
  static ButtonSet yes_no_cancel() { return {true, true, true, false}; }
  static ButtonSet yes_no() { return {true, true, false, false}; }
};

enum class Cursor { normal, hourglass };

class Host {
 public:
  virtual ~Host() = default;
  // Runs the dialog modally. On confirmation stores the chosen full path in
  // dialog.file_name and returns true; Cancel, Esc or its close box return
  // false and leave file_name as it was.
  virtual bool run_open_dialog(FileDialog& dialog) = 0;
  virtual bool run_save_dialog(FileDialog& dialog) = 0;
  // Shows `text` (UTF-8; a carriage return breaks the line) modally. The
  // caption follows from the kind: "Warning", "Error", "Information",
  // "Confirm".
  virtual Button message_box(const std::string& text, MessageKind kind, ButtonSet buttons) = 0;
  virtual void set_cursor(Cursor cursor) = 0;
  virtual void set_caption(const std::string& caption) = 0;
  // Asks the main window to close; the host then runs the close handler.
  virtual void close_main_window() = 0;
  // The default exception handler's box: `text` is the message followed by
  // ".", `caption` the application title; stop icon and an OK button.
  virtual void show_error_box(const std::string& text, const std::string& caption) = 0;
};

// The caption of a message box of the given kind.
const char* message_box_caption(MessageKind kind);

}  // namespace cp::platform
