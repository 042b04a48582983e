// DUVEK text series files: a heading line, then data lines of three leading
// fields of 2 characters and eleven values of 5 characters, each after a
// one-character separator, in fixed columns (docs/text_series_columns.md).
// read_text_series() gives a file's values; load_text_series() appends them
// to a table, each as text, converted there with the user's decimal
// separator.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_system.h"
#include "platform/table/table.h"

namespace cp::input::des {

inline constexpr int leading_fields = 3;
inline constexpr std::size_t leading_field_width = 2;
inline constexpr int values_per_line = 11;
inline constexpr std::size_t value_width = 5;

// A value field of exactly five blanks or exactly one blank adds nothing.
constexpr bool is_blank_value(std::string_view text) { return text == "     " || text == " "; }

// Reads the text series at `path` through `files`, skips its heading line
// and appends each value field that is not blank to `observations`, in file
// order, as the text of its first field converts with `decimal_separator`
// (the one `observations` converts texts with: its engine's). Requires:
// `observations` open for writing with a float field first. Raises the file's input/output errors
// and the table's conversion errors; the values appended before an error
// stay in the table.
void load_text_series(platform::FileSystem& files, const std::string& path, char decimal_separator,
                      platform::Table& observations);

// What load_text_series appends, without a table: the value fields that
// are not blank, in file order, each converted with `decimal_separator` as
// the observations table converts a text. Raises the file's input/output
// errors and, for a field that is no number, the errors the table raises
// for it: "'<field>' is not a valid floating point value for field
// 'vazao'" (platform::ConversionError), or "Field 'vazao' must have a
// value" (platform::DatabaseError) for a field cut short to nothing.
std::vector<double> read_text_series(platform::FileSystem& files, const std::string& path, char decimal_separator);

// A value of a text series too large for the six-byte reals the frequency
// table is computed in (magnitude 2^127 or more), and the line it is on
// (the heading is line 1, a line ending at a carriage return).
struct LargeValue {
  std::size_t line = 0;
  double value = 0;
};

// The first such value of the text series at `path`, read as
// load_text_series reads it; empty when there is none. Raises the file's
// input/output errors.
std::optional<LargeValue> first_large_value(platform::FileSystem& files, const std::string& path,
                                            char decimal_separator);

}  // namespace cp::input::des
