/*
 * Writes an input's messages, each line under the input's name, and keeps its failures as one
 * line. begin_job() sets the name and clears the failures of the job before; fail() then uses
 * say() for the stream and one_line() for the kept text, while refuse_input() goes through
 * neither.
 */
#include "cli/batch_messages.h"

#include <algorithm>

namespace cp::cli {

namespace {

// The lines of `text` (ended by LF), each without its leading and trailing
// blanks, the empty ones left out, joined by a blank.
std::string one_line(const std::string& text) {
  std::string joined;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::size_t first = text.find_first_not_of(' ', start);
    // In a line of blanks alone the search stops at the line feed, which is `end`, or gives npos;
    // either way the line is left out.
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

void BatchMessages::begin_job(std::string input_name) {
  input_name_ = std::move(input_name);
  job_failed_ = false;
  job_message_.clear();
}

void BatchMessages::fail(const std::string& text) {
  std::string lines = text;
  // The comparison includes the full stop, which run() has added to the error's text by then.
  if (overflow_place_ && text == "Floating point overflow.")
    if (const std::string place = overflow_place_(); !place.empty()) lines += " (" + place + ")";
  std::replace(lines.begin(), lines.end(), '\r', '\n');
  say(lines);
  job_failed_ = true;
  if (!job_message_.empty()) job_message_ += " / ";
  job_message_ += one_line(lines);
}

void BatchMessages::fail_quietly(const char* message) noexcept {
  try {
    // Building the string can itself run out of memory, so it stands inside the try.
    fail(std::string(message) + ".");
  } catch (...) {
    // Nowhere left to report to.
  }
}

void BatchMessages::refuse_input(const std::string& text) {
  messages_ << text << '\n' << std::flush;
  job_failed_ = true;
  job_message_ = text;
}

void BatchMessages::say(const std::string& text) { messages_ << input_message(input_name_, text) << std::flush; }

}  // namespace cp::cli
