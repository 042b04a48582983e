// What the batch front end says of each input: every message and error is
// written to the error stream, each of its lines after the input's name
// ("POSTO.DSC: Read beyond end of file."), and a failure marks the input's
// job as failed and is kept, as one line, for the summary CSV. An error a
// step raises is said as the window's default exception handler shows it
// (its text and a full stop).
#pragma once

#include <exception>
#include <functional>
#include <new>
#include <ostream>
#include <string>
#include <utility>

#include "platform/errors.h"

namespace cp::cli {

// `text` and a line end, each of its lines (separated by LF) begun with
// `input` and ": " when `input` is not empty.
std::string input_message(const std::string& input, const std::string& text);

class BatchMessages {
 public:
  // Requires: `messages` outlives this object.
  explicit BatchMessages(std::ostream& messages) : messages_(messages) {}

  // The messages until end_job begin with `input_name`, the input as
  // given. Clears the failed mark.
  void begin_job(std::string input_name);
  // The messages after it are the run's own, not an input's.
  void end_job() {
    input_name_.clear();
    overflow_place_ = nullptr;
  }
  // Until end_job, the failure "Floating point overflow." is followed on its
  // line by what `place` returns: where the value is ("linha 3: ..."),
  // empty when it cannot tell.
  void explain_overflow(std::function<std::string()> place) { overflow_place_ = std::move(place); }
  bool job_failed() const { return job_failed_; }
  // The failures of this job, as one line: each failure's lines joined by a
  // blank, failures by " / "; empty when none.
  const std::string& job_message() const { return job_message_; }
  // Writes `text` to the messages, each line after the job's input name.
  void say(const std::string& text);
  // Fails the job with `text` (a carriage return breaks its line), said as
  // say() does.
  void fail(const std::string& text);
  // Fails the job with `text`, one line that names the input itself ("X não
  // existe."), written as it is.
  void refuse_input(const std::string& text);

  // Runs `step`; an error it raises fails the job with its text and a full
  // stop (out_of_memory_text for std::bad_alloc, "Unknown error" for what is
  // no std::exception). Returns true when the step ended without an error.
  template <typename Step>
  bool run(Step&& step) noexcept {
    try {
      std::forward<Step>(step)();
      return true;
    } catch (const std::bad_alloc&) {
      fail_quietly(platform::out_of_memory_text);
    } catch (const std::exception& error) {
      fail_quietly(error.what());
    } catch (...) {
      fail_quietly("Unknown error");
    }
    return false;
  }

 private:
  // fail() of `message` and a full stop; a failure to say it is dropped.
  void fail_quietly(const char* message) noexcept;

  std::ostream& messages_;
  std::string input_name_;
  bool job_failed_ = false;
  std::string job_message_;
  std::function<std::string()> overflow_place_;
};

}  // namespace cp::cli
