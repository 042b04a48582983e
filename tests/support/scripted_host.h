// Window services for tests and benchmarks: dialogs and message boxes are
// answered from queues the caller fills, and everything shown is recorded in
// order, so a command runs end to end without a display.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "analysis/reference_flows.h"
#include "app/window_host.h"

struct ShownBox {
  std::string text;
  cp::platform::MessageKind kind;
  cp::platform::ButtonSet buttons;
};

struct ShownError {
  std::string text;
  std::string caption;
};

struct ShownCurve {
  std::string input_path;
  cp::analysis::FlowDurationCurve curve;
  std::optional<cp::analysis::dated_figures::DatedFigures> dated;
};

class ScriptedHost : public cp::app::WindowHost {
 public:
  // Answers of the next dialogs: a path confirms with that path, nullopt
  // cancels. An unanswered dialog cancels.
  std::deque<std::optional<std::string>> open_answers;
  std::deque<std::optional<std::string>> save_answers;
  // Answers of the next message boxes; an unanswered box answers cancel.
  std::deque<cp::platform::Button> box_answers;
  // Answers of the import's dialogs: the index of the zip member chosen,
  // and the choices confirmed (nullopt cancels). Unanswered, both cancel.
  std::deque<std::optional<std::size_t>> series_answers;
  std::deque<std::optional<cp::analysis::ImportChoices>> import_answers;

  std::vector<ShownBox> boxes;
  std::vector<ShownError> errors;
  std::vector<cp::platform::Cursor> cursor_changes;
  std::vector<std::string> captions;
  std::vector<cp::platform::FileDialog> open_dialogs_shown;
  std::vector<cp::platform::FileDialog> save_dialogs_shown;
  std::vector<ShownCurve> curves;
  std::vector<std::vector<std::string>> series_lists_shown;
  std::vector<cp::app::ImportPreview> import_previews_shown;
  int close_requests = 0;
  int dropped_curves = 0;  // loads begun: drop_duration_curve calls

  cp::platform::Cursor cursor() const {
    return cursor_changes.empty() ? cp::platform::Cursor::normal : cursor_changes.back();
  }
  std::string caption() const { return captions.empty() ? std::string() : captions.back(); }

  bool run_open_dialog(cp::platform::FileDialog& dialog) override;
  bool run_save_dialog(cp::platform::FileDialog& dialog) override;
  cp::platform::Button message_box(const std::string& text, cp::platform::MessageKind kind,
                                   cp::platform::ButtonSet buttons) override;
  void set_cursor(cp::platform::Cursor cursor) override { cursor_changes.push_back(cursor); }
  void set_caption(const std::string& caption) override { captions.push_back(caption); }
  void close_main_window() override { ++close_requests; }
  void show_error_box(const std::string& text, const std::string& caption) override {
    errors.push_back({text, caption});
  }
  void show_duration_curve(const std::string& input_path, cp::app::CurveFigures figures) override {
    curves.push_back({input_path, std::move(figures.curve), std::move(figures.dated)});
  }
  void drop_duration_curve() override { ++dropped_curves; }
  std::optional<std::size_t> choose_series(const std::string& file, const std::vector<std::string>& names) override;
  bool choose_import(const cp::app::ImportPreview& preview, cp::analysis::ImportChoices& choices) override;

 private:
  static bool answer(std::deque<std::optional<std::string>>& answers, cp::platform::FileDialog& dialog);
};
