#include "input/des_file.h"

#include <array>
#include <string>

#include "platform/files/text_file.h"

void des::load_text_series(platform::FileSystem& files, const std::string& path, platform::Table& observations) {
  platform::TextReader file(files, path);
  if (!file.eof()) file.skip_line();
  std::array<std::string, des::values_per_line> values;
  while (!file.eof()) {
    for (int field = 0; field < des::leading_fields; ++field) file.read_text(des::leading_field_width);
    for (std::string& value : values) {
      file.read_char();
      value = file.read_text(des::value_width);
    }
    file.skip_line();
    for (const std::string& value : values)
      if (!des::is_blank_value(value)) observations.append_record({platform::FieldText{value}});
  }
  file.close();
}
