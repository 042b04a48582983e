/*
 * Answers the program's dialogs from values set beforehand, so that a job runs with nobody at the
 * screen. begin_job sets the paths and clears the previous job's outcome; the dialog methods then
 * hand those values back. Boxes that are not the yes/no question meet in record_failure, which
 * writes the text under the input's name and gathers it in job_message_. The import answers come
 * from set_import and stay in force from one job to the next.
 */
#include "cli/batch_host.h"

#include <algorithm>

#include "cli/batch_inputs.h"

namespace {

// The lines of `text` (ended by LF), each without its leading and trailing
// blanks, the empty ones left out, joined by a blank.
std::string one_line(const std::string& text) {
  std::string joined;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    // Only blanks are skipped, so on an empty or blank line the search stops at the LF or beyond
    // it, or gives npos, and the line is dropped. " a \n\n b" becomes "a b".
    const std::size_t first = text.find_first_not_of(' ', start);
    if (first < end) {
      const std::size_t last = text.find_last_not_of(' ', end - 1);
      if (!joined.empty()) joined += ' ';
      joined.append(text, first, last - first + 1);
    }
    start = end + 1;
  }
  return joined;
}

}  // namespace

// With input "X", "A\nB" becomes "X: A\nX: B\n". An LF at the end of the text yields one more line
// holding just the prefix, and an empty text still gives one line.
std::string input_message(const std::string& input, const std::string& text) {
  if (input.empty()) return text + '\n';
  std::string lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    lines += input + ": ";
    lines.append(text, start, end - start);
    lines += '\n';
    if (end == text.size()) return lines;
    start = end + 1;
  }
}

// The import answers and the overflow explanation are left as they are; end_job drops the latter.
void BatchHost::begin_job(std::string input_name, std::string input_path, std::string report_path,
                          bool report_is_folder) {
  input_name_ = std::move(input_name);
  input_path_ = std::move(input_path);
  report_path_ = std::move(report_path);
  report_is_folder_ = report_is_folder;
  chosen_report_.clear();
  job_failed_ = false;
  job_message_.clear();
}

bool BatchHost::run_open_dialog(platform::FileDialog& dialog) {
  dialog.file_name = input_path_;
  return true;
}

bool BatchHost::run_save_dialog(platform::FileDialog& dialog) {
  if (report_is_folder_) {
    std::string folder = report_path_;
    // report_path_ must not be empty when it names a folder, since back() needs a character. "out"
    // and the proposed "a.txt" give "out/a.txt".
    if (folder.back() != '/') folder += '/';
    dialog.file_name = folder + dialog.file_name;
  } else if (!report_path_.empty()) {
    dialog.file_name = report_path_;
  }
  // Taken after the choice, so it also holds the proposed name when no report path was given.
  chosen_report_ = dialog.file_name;
  return true;
}

platform::Button BatchHost::message_box(const std::string& text, platform::MessageKind kind,
                                        platform::ButtonSet buttons) {
  // Only a confirmation offering both yes and no is answered without failing the job.
  if (kind == platform::MessageKind::confirmation && buttons.yes && buttons.no)
    return monthly_ ? platform::Button::no : platform::Button::yes;
  record_failure(text);
  return buttons.ok ? platform::Button::ok : platform::Button::cancel;
}

void BatchHost::show_error_box(const std::string& text, const std::string& /*caption*/) {
  record_failure(text);
}

void BatchHost::record_failure(const std::string& text) {
  std::string lines = text;
  // The text must match exactly, and the place is asked for only then, while the failure is being
  // recorded.
  if (overflow_place_ && text == "Floating point overflow.")
    if (const std::string place = overflow_place_(); !place.empty()) lines += " (" + place + ")";
  // input_message and one_line split at LF alone, so a CR left in place would keep two lines
  // together.
  std::replace(lines.begin(), lines.end(), '\r', '\n');
  say(lines);
  job_failed_ = true;
  if (!job_message_.empty()) job_message_ += " / ";
  job_message_ += one_line(lines);
}

// Bypasses say, which would put the input's name in front again, and replaces job_message_ where
// record_failure appends to it.
void BatchHost::refuse_input(const std::string& text) {
  messages_ << text << '\n' << std::flush;
  job_failed_ = true;
  job_message_ = text;
}

void BatchHost::say(const std::string& text) { messages_ << input_message(input_name_, text) << std::flush; }

void BatchHost::set_import(std::string member, ImportChoices choices) {
  member_ = std::move(member);
  import_choices_ = std::move(choices);
}

std::optional<std::size_t> BatchHost::choose_series(const std::string& file, const std::vector<std::string>& names) {
  // The match is exact, and of equal names the first one's index is returned.
  const auto found = std::find(names.begin(), names.end(), member_);
  if (found != names.end()) return static_cast<std::size_t>(found - names.begin());
  record_failure(member_.empty() ? file + ": arquivo zip com vários arquivos de vazões; escolha um (ZIP:membro)"
                                 : no_such_member_text(file, member_));
  return std::nullopt;
}

std::optional<std::string> BatchHost::chosen_series(const std::string& /*file*/) {
  return member_.empty() ? std::nullopt : std::optional<std::string>(member_);
}

bool BatchHost::choose_import(const ImportPreview& /*preview*/, ImportChoices& choices) {
  choices = import_choices_;
  return true;
}
