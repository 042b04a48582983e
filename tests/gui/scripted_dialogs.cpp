/*
 * Stands in for the user during a test: a request is first appended to its record, with the parent
 * widget except for picture sizes, and then the front answer of the matching queue is taken and
 * popped. Answers are therefore used up one per request, in the order queued, and a request that
 * finds its queue empty is still recorded. Import requests go further and let the queued function
 * work on a real dialog, whose result decides whether the caller's choices change.
 */
#include "scripted_dialogs.h"

#include <QDialogButtonBox>
#include <QPushButton>

using namespace cp;

std::optional<QString> ScriptedDialogs::run_file_dialog(QWidget* parent, const gui::FileDialogRequest& request) {
  file_dialogs.push_back({request, parent});
  if (file_answers.empty()) return std::nullopt;
  const bool confirmed = file_answers.front().has_value();
  // The path is copied out before pop_front destroys the entry; a queued nullopt is popped too and
  // so cancels just one dialog.
  const QString path = confirmed ? *file_answers.front() : QString();
  file_answers.pop_front();
  if (!confirmed) return std::nullopt;
  return path;
}

platform::Button ScriptedDialogs::run_message_box(QWidget* parent, const gui::MessageBoxRequest& request) {
  boxes.push_back({request, parent});
  if (box_answers.empty()) return platform::Button::cancel;
  const platform::Button answer = box_answers.front();
  box_answers.pop_front();
  return answer;
}

std::optional<std::size_t> ScriptedDialogs::run_series_choice(QWidget* parent,
                                                              const gui::SeriesChoiceRequest& request) {
  series_choices.push_back({request, parent});
  if (series_answers.empty()) return std::nullopt;
  const std::optional<std::size_t> answer = series_answers.front();
  series_answers.pop_front();
  return answer;
}

std::optional<gui::PictureSizeAnswer> ScriptedDialogs::run_picture_size(QWidget*,
                                                                       const gui::PictureSizeRequest& request) {
  picture_sizes.push_back(request);
  // value(0) gives a default-constructed size when the request lists none, where indexing would be
  // out of range.
  if (picture_size_answers.empty()) return gui::PictureSizeAnswer{request.sizes.value(0), request.dpi};
  const std::optional<gui::PictureSizeAnswer> answer = picture_size_answers.front();
  picture_size_answers.pop_front();
  return answer;
}

bool ScriptedDialogs::run_import_choices(QWidget* parent, const app::ImportPreview& preview,
                                         analysis::ImportChoices& choices) {
  imports.push_back({preview, choices, parent});
  if (import_answers.empty()) return false;
  const std::function<void(gui::ImportDialog&)> answer = import_answers.front();
  import_answers.pop_front();
  gui::ImportDialog dialog(preview, choices, parent);
  answer(dialog);
  // The dialog is never executed, so its result stays Rejected unless the answer clicks OK; on
  // that path the caller's choices are left as they were.
  if (dialog.result() != QDialog::Accepted) return false;
  choices = dialog.choices();
  return true;
}

namespace {

void click(gui::ImportDialog& dialog, QDialogButtonBox::StandardButton which) {
  dialog.findChild<QDialogButtonBox*>(QStringLiteral("botoes"))->button(which)->click();
}

}  // namespace

void click_ok(gui::ImportDialog& dialog) { click(dialog, QDialogButtonBox::Ok); }

void click_cancel(gui::ImportDialog& dialog) { click(dialog, QDialogButtonBox::Cancel); }
