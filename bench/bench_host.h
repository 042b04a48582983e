// Window services for the benchmarks: the open dialog answers with the
// station file being measured, the daily/monthly question with Yes, the save
// dialog with the report's path. Any other box is written to standard error
// and marks the run as failed, so a benchmark never times a failed command.
#pragma once

#include <cstdio>
#include <string>

#include "analysis/reference_flows.h"
#include "app/window_host.h"

namespace bench {

class BenchHost final : public WindowHost {
 public:
  BenchHost(std::string input_path, std::string report_path)
      : input_path_(std::move(input_path)), report_path_(std::move(report_path)) {}

  bool failed() const { return failed_; }

  bool run_open_dialog(platform::FileDialog& dialog) override {
    dialog.file_name = input_path_;
    return true;
  }
  bool run_save_dialog(platform::FileDialog& dialog) override {
    dialog.file_name = report_path_;
    return true;
  }
  platform::Button message_box(const std::string& text, platform::MessageKind kind,
                               platform::ButtonSet buttons) override {
    if (kind == platform::MessageKind::confirmation && buttons.yes) return platform::Button::yes;
    show(text);
    return buttons.ok ? platform::Button::ok : platform::Button::cancel;
  }
  void set_cursor(platform::Cursor) override {}
  void set_caption(const std::string&) override {}
  void close_main_window() override {}
  void show_error_box(const std::string& text, const std::string&) override { show(text); }
  void show_duration_curve(const std::string&, FlowDurationCurve) override {}

 private:
  void show(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
    failed_ = true;
  }

  std::string input_path_;
  std::string report_path_;
  bool failed_ = false;
};

}  // namespace bench
