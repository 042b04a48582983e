// DUVEK text series files: a heading line, then data lines of three leading
// fields of 2 characters and eleven values of 5 characters, each after a
// one-character separator, in fixed columns (docs/text_series_columns.md).
// The loader is TPrincipal::Carregar_DES; each value goes to the table as
// text, converted there with the user's decimal separator.
#pragma once

#include <cstddef>
#include <string_view>

namespace des {

inline constexpr int leading_fields = 3;
inline constexpr std::size_t leading_field_width = 2;
inline constexpr int values_per_line = 11;
inline constexpr std::size_t value_width = 5;

// A value field of exactly five blanks or exactly one blank adds nothing.
constexpr bool is_blank_value(std::string_view text) { return text == "     " || text == " "; }

}  // namespace des
