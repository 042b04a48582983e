#include "cli/batch_host.h"

#include <algorithm>

void BatchHost::begin_job(std::string input_path, std::string report_path, bool report_is_folder) {
  input_path_ = std::move(input_path);
  report_path_ = std::move(report_path);
  report_is_folder_ = report_is_folder;
  chosen_report_.clear();
  job_failed_ = false;
}

bool BatchHost::run_open_dialog(platform::FileDialog& dialog) {
  dialog.file_name = input_path_;
  return true;
}

bool BatchHost::run_save_dialog(platform::FileDialog& dialog) {
  if (report_is_folder_) {
    std::string folder = report_path_;
    if (folder.back() != '/') folder += '/';
    dialog.file_name = folder + dialog.file_name;
  } else if (!report_path_.empty()) {
    dialog.file_name = report_path_;
  }
  chosen_report_ = dialog.file_name;
  return true;
}

platform::Button BatchHost::message_box(const std::string& text, platform::MessageKind kind,
                                        platform::ButtonSet buttons) {
  if (kind == platform::MessageKind::confirmation && buttons.yes && buttons.no)
    return monthly_ ? platform::Button::no : platform::Button::yes;
  write_message(text);
  job_failed_ = true;
  return buttons.ok ? platform::Button::ok : platform::Button::cancel;
}

void BatchHost::show_error_box(const std::string& text, const std::string& /*caption*/) {
  write_message(text);
  job_failed_ = true;
}

void BatchHost::write_message(const std::string& text) {
  std::string lines = text;
  std::replace(lines.begin(), lines.end(), '\r', '\n');
  messages_ << lines << '\n' << std::flush;
}
