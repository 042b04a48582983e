#include "input/des_file.h"

#include <array>
#include <optional>
#include <string>

#include "app/principal.h"
#include "app/work_tables.h"
#include "platform/files/text_file.h"
#include "platform/numbers/float_text.h"

void TPrincipal::Carregar_DES() {
  LoadRun run(*this);
  platform::TextReader file(engine_.files(), ArqEntrada);
  if (!file.eof()) file.skip_line();
  std::array<std::string, des::values_per_line> values;
  while (!file.eof()) {
    for (int field = 0; field < des::leading_fields; ++field) file.read_text_view(des::leading_field_width);
    for (std::string& value : values) {
      file.read_char();
      value = file.read_text_view(des::value_width);
    }
    file.skip_line();
    // A text that converts as the table would convert it goes in as its
    // number, the table's cheapest append; any other, as text, for the
    // table to refuse with its own message.
    for (const std::string& value : values) {
      if (des::is_blank_value(value)) continue;
      const auto number =
          value.empty() ? std::nullopt : platform::text_to_double(value, engine_.decimal_separator());
      if (number)
        Frequencia.append_record({*number});
      else
        Frequencia.append_record({platform::FieldText{value}});
    }
  }
  file.close();
  run.complete(work_tables::prefix_des);
}
