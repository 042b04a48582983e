#include "input/des_file.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "common/visible_text.h"
#include "platform/errors.h"
#include "platform/files/text_file.h"
#include "platform/numbers/float_text.h"

namespace cp::input {

namespace {

// A value field as it goes to the table once its whole line is read: not
// at all (blank), as the number it converts to by the table's own rule
// (the cheapest append), or as its text, for the table to refuse with its
// own message.
struct Value {
  enum class Kind { blank, number, text } kind = Kind::blank;
  double number = 0;
  std::string text;
};
using LineValues = std::array<Value, des::values_per_line>;

// The columns of a data line: its leading fields, then each value after its
// separator.
constexpr std::size_t leading_width = des::leading_fields * des::leading_field_width;
constexpr std::size_t value_column_width = 1 + des::value_width;
constexpr std::size_t line_width = leading_width + des::values_per_line * value_column_width;

void take_value(std::string_view text, char decimal_separator, Value& value) {
  if (des::is_blank_value(text)) {
    value.kind = Value::Kind::blank;
  } else if (!text.empty() && platform::text_to_double(text, decimal_separator, value.number)) {
    value.kind = Value::Kind::number;
  } else {
    value.kind = Value::Kind::text;
    value.text = text;
  }
}

// A line of at least line_width characters, all at hand: no carriage
// return or Ctrl-Z among its columns, so every field is whole and each
// separator is an ordinary character, as read_line gives them.
void cut_whole_line(std::string_view line, char decimal_separator, LineValues& values) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::string_view text(line.data() + leading_width + i * value_column_width + 1, des::value_width);
    take_value(text, decimal_separator, values[i]);
  }
}

// Reads the fields of a line one by one, by the reader's rules: a field
// stops before a carriage return, a separator takes whatever comes, a
// carriage return too.
void read_line(platform::TextReader& file, char decimal_separator, LineValues& values) {
  for (int field = 0; field < des::leading_fields; ++field) file.read_text_view(des::leading_field_width);
  for (Value& value : values) {
    file.read_char();
    take_value(file.read_text_view(des::value_width), decimal_separator, value);
  }
}

// Hands each data line's values of the text series at `path` to `take`,
// which returns false to stop the reading there. A line whose columns are
// all in the reader's buffer is cut in place; any other (short, or across a
// refill of the buffer) is read field by field. Measured with
// bench/loader_bench ("read and cut the lines only") on a 10 000-year
// series: 2.9 ns a value cut in place, against 7.4 to 9.5 field by field;
// the tests load short lines and lines across a refill both ways.
template <class Take>
void read_lines(platform::FileSystem& files, const std::string& path, char decimal_separator, Take take) {
  platform::TextReader file(files, path);
  if (!file.eof()) file.skip_line();
  LineValues values;
  while (!file.eof()) {
    const std::optional<std::string_view> line = file.peek_line_view();
    if (line && line->size() >= line_width) {
      cut_whole_line(*line, decimal_separator, values);
      file.skip_peeked(line->size());
    } else {
      read_line(file, decimal_separator, values);
    }
    file.skip_line();
    if (!take(values)) break;
  }
  file.close();
}

}  // namespace

void des::load_text_series(platform::FileSystem& files, const std::string& path, char decimal_separator,
                           platform::Table& observations) {
  read_lines(files, path, decimal_separator, [&](const LineValues& values) {
    for (const Value& value : values) {
      if (value.kind == Value::Kind::number) observations.append_record({value.number});
      if (value.kind == Value::Kind::text) observations.append_record({platform::FieldText{value.text}});
    }
    return true;
  });
}

std::vector<double> des::read_text_series(platform::FileSystem& files, const std::string& path,
                                          char decimal_separator) {
  std::vector<double> series;
  read_lines(files, path, decimal_separator, [&series](const LineValues& values) {
    for (const Value& value : values) {
      if (value.kind == Value::Kind::number) series.push_back(value.number);
      if (value.kind == Value::Kind::text && value.text.empty())
        throw platform::DatabaseError("Field 'vazao' must have a value");
      if (value.kind == Value::Kind::text)
        throw platform::ConversionError("'" + common::visible_text(value.text) +
                                        "' is not a valid floating point value for field 'vazao'");
    }
    return true;
  });
  return series;
}

std::optional<des::LargeValue> des::first_large_value(platform::FileSystem& files, const std::string& path,
                                                      char decimal_separator) {
  std::optional<LargeValue> found;
  std::size_t line = 1;
  read_lines(files, path, decimal_separator, [&](const LineValues& values) {
    ++line;
    for (const Value& value : values)
      if (value.kind == Value::Kind::number && !(std::abs(value.number) < std::ldexp(1.0, 127))) {
        found = LargeValue{line, value.number};
        return false;
      }
    return true;
  });
  return found;
}

}  // namespace cp::input
