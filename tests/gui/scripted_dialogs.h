// Dialogs and message boxes for the GUI tests: each request the window
// makes is recorded, and answered from a queue the test fills, so a menu
// command runs end to end on the real window without a modal loop.
#pragma once

#include <QString>
#include <deque>
#include <optional>
#include <vector>

#include "gui/qt_dialogs.h"

class ScriptedDialogs final : public QtDialogs {
 public:
  // Answers of the next file dialogs: a path confirms, nullopt cancels; an
  // unanswered dialog cancels.
  std::deque<std::optional<QString>> file_answers;
  // Answers of the next boxes; an unanswered box answers cancel, as a box
  // closed by its frame does.
  std::deque<platform::Button> box_answers;

  struct ShownFileDialog {
    FileDialogRequest request;
    QWidget* parent;
  };
  struct ShownBox {
    MessageBoxRequest request;
    QWidget* parent;
  };
  std::vector<ShownFileDialog> file_dialogs;
  std::vector<ShownBox> boxes;

  std::optional<QString> run_file_dialog(QWidget* parent, const FileDialogRequest& request) override;
  platform::Button run_message_box(QWidget* parent, const MessageBoxRequest& request) override;
};
