#include "input/des_file.h"

#include <array>
#include <string>
#include <string_view>

#include "platform/files/text_file.h"
#include "platform/numbers/float_text.h"

void des::load_text_series(platform::FileSystem& files, const std::string& path, char decimal_separator,
                           platform::Table& observations) {
  platform::TextReader file(files, path);
  if (!file.eof()) file.skip_line();
  // A value field as it goes to the table once its whole line is read: not
  // at all (blank), as the number it converts to by the table's own rule
  // (the cheapest append), or as its text, for the table to refuse with its
  // own message.
  struct Value {
    enum class Kind { blank, number, text } kind = Kind::blank;
    double number = 0;
    std::string text;
  };
  std::array<Value, des::values_per_line> values;
  while (!file.eof()) {
    for (int field = 0; field < des::leading_fields; ++field) file.read_text_view(des::leading_field_width);
    for (Value& value : values) {
      file.read_char();
      const std::string_view text = file.read_text_view(des::value_width);
      if (des::is_blank_value(text)) {
        value.kind = Value::Kind::blank;
      } else if (!text.empty() && platform::text_to_double(text, decimal_separator, value.number)) {
        value.kind = Value::Kind::number;
      } else {
        value.kind = Value::Kind::text;
        value.text = text;
      }
    }
    file.skip_line();
    for (const Value& value : values) {
      if (value.kind == Value::Kind::number) observations.append_record({value.number});
      if (value.kind == Value::Kind::text) observations.append_record({platform::FieldText{value.text}});
    }
  }
  file.close();
}
