#include "scripted_dialogs.h"

std::optional<QString> ScriptedDialogs::run_file_dialog(QWidget* parent, const FileDialogRequest& request) {
  file_dialogs.push_back({request, parent});
  if (file_answers.empty()) return std::nullopt;
  const bool confirmed = file_answers.front().has_value();
  const QString path = confirmed ? *file_answers.front() : QString();
  file_answers.pop_front();
  if (!confirmed) return std::nullopt;
  return path;
}

platform::Button ScriptedDialogs::run_message_box(QWidget* parent, const MessageBoxRequest& request) {
  boxes.push_back({request, parent});
  if (box_answers.empty()) return platform::Button::cancel;
  const platform::Button answer = box_answers.front();
  box_answers.pop_front();
  return answer;
}
