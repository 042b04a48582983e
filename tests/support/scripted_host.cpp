/*
 * Plays the user from queues: each call first records what it was shown, then takes the front
 * answer, or cancels when none is left.
 */
#include "support/scripted_host.h"

using namespace cp;

// A nullopt is used up like any other answer, so it cancels one dialog only. On cancel `file_name`
// keeps what the caller put there.
bool ScriptedHost::answer(std::deque<std::optional<std::string>>& answers,
                          platform::FileDialog& dialog) {
  if (answers.empty()) return false;
  const std::optional<std::string> chosen = answers.front();
  answers.pop_front();
  if (!chosen) return false;
  dialog.file_name = *chosen;
  return true;
}

bool ScriptedHost::run_open_dialog(platform::FileDialog& dialog) {
  // Recorded before answering, so the copy shows the dialog as the program set it up, without the
  // chosen path.
  open_dialogs_shown.push_back(dialog);
  return answer(open_answers, dialog);
}

bool ScriptedHost::run_save_dialog(platform::FileDialog& dialog) {
  save_dialogs_shown.push_back(dialog);
  return answer(save_answers, dialog);
}

platform::Button ScriptedHost::message_box(const std::string& text, platform::MessageKind kind,
                                           platform::ButtonSet buttons) {
  // The answer is not checked against `buttons`; the test must queue one that the box offers.
  boxes.push_back({text, kind, buttons});
  if (box_answers.empty()) return platform::Button::cancel;
  const platform::Button chosen = box_answers.front();
  box_answers.pop_front();
  return chosen;
}

// The index is returned unchecked against `names`.
std::optional<std::size_t> ScriptedHost::choose_series(const std::string& /*file*/,
                                                       const std::vector<std::string>& names) {
  series_lists_shown.push_back(names);
  if (series_answers.empty()) return std::nullopt;
  const std::optional<std::size_t> chosen = series_answers.front();
  series_answers.pop_front();
  return chosen;
}

bool ScriptedHost::choose_import(const app::ImportPreview& preview, analysis::ImportChoices& choices) {
  import_previews_shown.push_back(preview);
  if (import_answers.empty()) return false;
  const std::optional<analysis::ImportChoices> chosen = import_answers.front();
  import_answers.pop_front();
  if (!chosen) return false;
  // Replaces the caller's choices as a whole; when cancelled they stay as they were.
  choices = *chosen;
  return true;
}
