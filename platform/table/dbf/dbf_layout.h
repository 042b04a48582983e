// How the fields of a work table sit in a dBase record (docs/work_tables_dbf.md):
// each field's column descriptor (name, type, width, decimals) and the text
// a value is written as. A float field is 'N' 24.15 and holds the shortest
// text that reads back as the same double, in exponent form when shorter;
// an integer field is 'N' 11.0. Texts are right-aligned, as dBase numbers.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/table/table.h"

namespace cp::platform::dbf {

inline constexpr char numeric_type = 'N';
inline constexpr int float_width = 24;  // "-2.2250738585072014e-308" is the longest
inline constexpr int float_decimals = 15;
inline constexpr int integer_width = 11;  // "-2147483648"
inline constexpr std::size_t max_name_length = 10;
inline constexpr int max_width = 255;
inline constexpr char no_value_mark = '*';   // fills the column of a field without a value
inline constexpr char deleted_mark = '*';    // the first byte of a record marked deleted
inline constexpr char kept_mark = ' ';       // the first byte of any other record

struct Column {
  std::string name;  // as on disk: upper case, at most 10 characters
  char type = numeric_type;
  int width = float_width;
  int decimals = float_decimals;

  bool operator==(const Column&) const = default;
};

// The column a field is stored in.
Column column_for(const FieldDef& field);

// The field a numeric column of a file holds: an 'N' or 'F' column without
// decimals and at most 11 wide is an integer field, any other a float field.
// Such a file keeps no validity checks: the field is not required.
FieldDef field_for(const Column& column);

// Writes `value` as `column`'s text into out[0 .. width), nothing after.
// Our float columns get the shortest round-trip text (shortest_float_text.h,
// at most 24 characters, so it always fits); any other column the
// value with its number of decimals, or asterisks when it does not fit.
// Requires: width <= max_width.
void format_value(double value, const Column& column, char* out);

// A whole record: the kept mark, then each of `values` in its column at
// `offsets` (after the mark), no value as the column filled with asterisks.
// Requires: values, columns and offsets of one size; `out` holds the record.
void format_record(std::span<const std::optional<double>> values, const std::vector<Column>& columns,
                   const std::vector<int>& offsets, char* out);

// The number a column's text holds, blanks around it ignored; no value for
// blanks, asterisks (dBase's mark of no value) or a text that is no number.
std::optional<double> parse_value(std::string_view text);

}  // namespace cp::platform::dbf
