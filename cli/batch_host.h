// The window services of the batch front end: the open dialog answers with
// the input being processed, the daily/monthly question with Yes (No for
// monthly values), the save dialog with the report's path; every message
// box and error box is written to the error stream, each of its lines
// after the input's name ("POSTO.DSC: Read beyond end of file."), and a box
// other than the question marks the input's job as failed.
#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "analysis/reference_flows.h"
#include "app/window_host.h"

// `text` and a line end, each of its lines (separated by LF) begun with
// `input` and ": " when `input` is not empty.
std::string input_message(const std::string& input, const std::string& text);

class BatchHost final : public WindowHost {
 public:
  // Requires: `messages` outlives the host.
  BatchHost(std::ostream& messages, bool monthly) : messages_(messages), monthly_(monthly) {}

  // Sets the answers for the next input: the open dialog gives
  // `input_path`; the save dialog gives `report_path`, or the proposed name
  // inside `report_path` when `report_is_folder`, or the proposed name
  // alone when `report_path` is empty. The messages until end_job begin
  // with `input_name`, the input as given. Clears the failed mark.
  void begin_job(std::string input_name, std::string input_path, std::string report_path, bool report_is_folder);
  // The messages after it are the run's own, not an input's.
  void end_job() {
    input_name_.clear();
    overflow_place_ = nullptr;
  }
  // Until end_job, the box "Floating point overflow." is followed on its
  // line by what `place` returns: where the value is ("linha 3: ..."),
  // empty when it cannot tell.
  void explain_overflow(std::function<std::string()> place) { overflow_place_ = std::move(place); }
  // Sets the answers of the import's dialogs for the next inputs: the
  // member `member` of a zip, and `choices`.
  void set_import(std::string member, ImportChoices choices);
  bool job_failed() const { return job_failed_; }
  // The boxes that failed this job, as one line: each box's lines joined by
  // a blank, boxes by " / "; empty when none.
  const std::string& job_message() const { return job_message_; }
  // Writes `text` to the messages, each line after the job's input name.
  void say(const std::string& text);
  // Fails the job with `text`, one line that names the input itself ("X não
  // existe."), written as it is.
  void refuse_input(const std::string& text);
  // The path the last save dialog answered.
  const std::string& chosen_report() const { return chosen_report_; }

  bool run_open_dialog(platform::FileDialog& dialog) override;
  bool run_save_dialog(platform::FileDialog& dialog) override;
  platform::Button message_box(const std::string& text, platform::MessageKind kind,
                               platform::ButtonSet buttons) override;
  void set_cursor(platform::Cursor) override {}
  void set_caption(const std::string&) override {}
  void close_main_window() override {}
  void show_error_box(const std::string& text, const std::string& caption) override;
  // The batch front end draws its pictures itself (--grafico) and never
  // chooses "&Gráfico".
  void show_duration_curve(const std::string&, CurveFigures) override {}
  // The member set by set_import; a zip without it fails the job.
  std::optional<std::size_t> choose_series(const std::string& file, const std::vector<std::string>& names) override;
  // The member set by set_import, when one is.
  std::optional<std::string> chosen_series(const std::string& file) override;
  // The choices set by set_import.
  bool choose_import(const ImportPreview& preview, ImportChoices& choices) override;

 private:
  // Writes the box's text to the messages and keeps it for job_message().
  void record_failure(const std::string& text);

  std::ostream& messages_;
  bool monthly_;
  std::string input_name_;
  std::string input_path_;
  std::string report_path_;
  bool report_is_folder_ = false;
  std::string chosen_report_;
  std::string member_;
  ImportChoices import_choices_;
  bool job_failed_ = false;
  std::string job_message_;
  std::function<std::string()> overflow_place_;
};
