/*
 * Converts between a table's fields and values and the fixed-width text of a dBase record. On the
 * way out, column_for() shapes the columns, then format_record() passes each present value to
 * format_value(), which fills the column's full width. On the way back, field_for() infers a type
 * from a column's shape and parse_value() reads one column's text. Nothing here keeps state, and a
 * value that cannot be written or read becomes asterisks or no value, not an error.
 */
#include "platform/table/dbf/dbf_layout.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/table/dbf/shortest_float_text.h"

namespace cp::platform::dbf {
namespace {

char ascii_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Integral magnitudes below this are written digit by digit.
constexpr double integral_digits_limit = 1e15;

bool is_our_float_column(const Column& column) {
  return column.width == float_width && column.decimals == float_decimals;
}

}  // namespace

Column column_for(const FieldDef& field) {
  Column column;
  for (char c : field.name.substr(0, max_name_length)) column.name += ascii_upper(c);
  // A new Column already has the float shape, so only integers need changes.
  if (field.type == FieldType::integer32) {
    column.width = integer_width;
    column.decimals = 0;
  }
  return column;
}

FieldDef field_for(const Column& column) {
  FieldDef field;
  field.name = column.name;
  field.type = (column.decimals == 0 && column.width <= integer_width) ? FieldType::integer32
                                                                      : FieldType::float64;
  return field;
}

void format_value(double value, const Column& column, char* out) {
  const auto width = static_cast<std::size_t>(column.width);
  char* const end = out + width;
  if (is_our_float_column(column)) {
    const char* begin = write_shortest_text(value, end);
    std::memset(out, ' ', static_cast<std::size_t>(begin - out));
    return;
  }
  // NaN and infinity fail the magnitude test, so neither reaches the integer cast below.
  if (column.decimals == 0 && std::fabs(value) < integral_digits_limit && value == std::trunc(value)) {
    // An integer field's value: its digits, as the fixed form writes them
    // ("-0" included), without the general conversion.
    char* begin = end;
    // Digits go in from the right; `begin == end` makes zero still write one. In width 2, 123
    // writes 3 and 2, then finds no room and becomes "**".
    for (auto digits = static_cast<std::uint64_t>(std::fabs(value)); begin == end || digits != 0; digits /= 10) {
      if (begin == out) {
        std::memset(out, '*', width);
        return;
      }
      *--begin = static_cast<char>('0' + digits % 10);
    }
    if (std::signbit(value)) {
      if (begin == out) {
        std::memset(out, '*', width);
        return;
      }
      *--begin = '-';
    }
    std::memset(out, ' ', static_cast<std::size_t>(begin - out));
    return;
  }
  char text[max_width];
  // Bounding the output by the column width makes a long text an error: 123.45 needs six
  // characters, so width 5 with two decimals gives asterisks.
  const std::to_chars_result written =
      std::to_chars(text, text + width, value, std::chars_format::fixed, column.decimals);
  if (written.ec != std::errc()) {
    std::memset(out, '*', width);
    return;
  }
  const auto length = static_cast<std::size_t>(written.ptr - text);
  std::memset(out, ' ', width - length);
  std::memcpy(end - length, text, length);
}

std::optional<double> parse_value(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  if (text.front() == '*') return std::nullopt;
  // std::from_chars accepts a leading minus but no plus.
  if (text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number: "12 3" stops at the inner blank and gives no value, as does
  // one out of double's range.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

void format_record(std::span<const std::optional<double>> values, const std::vector<Column>& columns,
                   const std::vector<int>& offsets, char* out) {
  out[0] = kept_mark;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    char* field = out + offsets[i];
    if (values[i])
      format_value(*values[i], columns[i], field);
    else
      std::memset(field, no_value_mark, static_cast<std::size_t>(columns[i].width));
  }
}

}  // namespace cp::platform::dbf
