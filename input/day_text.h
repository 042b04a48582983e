// The texts of the dated files: dates in ISO (AAAA-MM-DD) and Brazilian
// (DD/MM/AAAA) form, flows with a decimal comma or a full stop, and the
// splitting of a line into fields. Pure functions; each answers "not this"
// with an empty result and leaves the message to the reader, which knows
// the file and the line.
#pragma once

#include <chrono>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cp::input::dated {

// "AAAA-MM-DD" (exactly: four, two and two digits) naming a day the
// calendar has; empty otherwise.
std::optional<std::chrono::year_month_day> parse_iso_date(std::string_view text);

// "DD/MM/AAAA" (exactly) naming a day the calendar has; empty otherwise.
std::optional<std::chrono::year_month_day> parse_brazilian_date(std::string_view text);

// `day` as "AAAA-MM-DD", for messages and outputs.
std::string iso_date_text(std::chrono::sys_days day);

// A flow: blanks around it ignored, an optional sign, digits with at most
// one `decimal_mark` (',' or '.') and an optional exponent ("1.5e3"),
// converted to the nearest double. Empty for anything else, so a value
// with a digit-group mark ("1.234,5" with a decimal comma, "1,234.5" with
// a full stop) is not taken for another number.
std::optional<double> parse_flow(std::string_view text, char decimal_mark);

// Raises require_storable_flow's error for `text`.
[[noreturn]] void fail_unstorable_flow(std::string_view file, std::size_t line, std::string_view text);

// Raises DatedFileError "<file>, linha <line>: Floating point overflow:
// vazão "<text>" (a maior que o programa guarda é 1,7e38)" when `flow`,
// the value of `text` in m³/s, has a magnitude of 2^127 or more: the work
// tables keep the flows as six-byte reals, which stop there. Inline, as
// the readers check every flow.
inline void require_storable_flow(std::string_view file, std::size_t line, std::string_view text, double flow) {
  if (!(std::abs(flow) < 0x1p127)) fail_unstorable_flow(file, line, text);
}

// The lines of a file's bytes one after another, each without its LF or
// CR LF end, with its 1-based number for messages.
class Lines {
 public:
  explicit Lines(std::string_view bytes) : rest_(bytes) {}
  // Takes the next line into `line`; false at the end of the bytes.
  bool next(std::string_view& line);
  // The number of the line last taken.
  std::size_t number() const { return number_; }
  // The bytes after the line last taken.
  std::string_view rest() const { return rest_; }

 private:
  std::string_view rest_;
  std::size_t number_ = 0;
};

// `text` without the blanks (spaces and tabs) at either end. Inline, as the
// readers trim every field.
inline std::string_view trim_blanks(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  std::size_t first = 0;
  std::size_t end = text.size();
  while (first < end && blank(text[first])) ++first;
  while (end > first && blank(text[end - 1])) --end;
  return text.substr(first, end - first);
}

// The fields of `line` between the `separator`s (a line of n separators
// has n + 1 fields), a CR at its end removed first.
std::vector<std::string_view> split_fields(std::string_view line, char separator);

// split_fields() into `fields`, whose earlier contents are dropped: a
// reader of many lines keeps one vector's room for all of them.
void split_fields(std::string_view line, char separator, std::vector<std::string_view>& fields);

}  // namespace cp::input::dated
