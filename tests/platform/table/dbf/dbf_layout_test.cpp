/*
 * Checks how field definitions and numbers turn into the fixed-width text columns of a DBF file
 * and back. Definitions go to columns and columns to definitions, values go to right-aligned text,
 * and text goes back to optional values. Literal tables pin the chosen cases, and a seeded random
 * run compares whole-number columns with std::to_chars. The tests share no state, so their order
 * does not matter.
 */
#include "platform/table/dbf/dbf_layout.h"

#include <charconv>
#include <optional>
#include <random>
#include <string>

#include <gtest/gtest.h>

using namespace cp;

namespace {

using namespace platform::dbf;
using platform::FieldType;

std::string formatted(double value, const Column& column) {
  // The '?' filling makes a cell that format_value leaves unwritten show up in the comparison; the
  // buffer holds exactly the column's width, with no room for a terminator.
  std::string text(static_cast<std::size_t>(column.width), '?');
  format_value(value, column, text.data());
  return text;
}

TEST(DbfLayout, ColumnsOfTheFields) {
  EXPECT_EQ(column_for({"vazao", FieldType::float64, 0, true}), (Column{"VAZAO", 'N', 24, 15}));
  EXPECT_EQ(column_for({"nobs", FieldType::integer32, 0, true}), (Column{"NOBS", 'N', 11, 0}));
  // An eleven-character name is cut to its first ten characters.
  EXPECT_EQ(column_for({"vazao_media", FieldType::float64, 0, true}).name, "VAZAO_MEDI");
}

TEST(DbfLayout, FieldsOfAnotherProgramsColumns) {
  struct Case {
    Column column;
    FieldType type;
  };
  // Without decimals, width 11 still maps to integer32, since "-2147483648" takes eleven
  // characters; one column more, or decimals, gives float64.
  const Case cases[] = {
      {{"NOBS", 'N', 11, 0}, FieldType::integer32},
      {{"ID", 'N', 4, 0}, FieldType::integer32},
      {{"BIG", 'N', 12, 0}, FieldType::float64},
      {{"FLOW", 'N', 8, 2}, FieldType::float64},
      {{"FLOW", 'F', 19, 11}, FieldType::float64},
  };
  for (const Case& c : cases) {
    const platform::FieldDef field = field_for(c.column);
    EXPECT_EQ(field.type, c.type) << c.column.name << " " << c.column.width;
    EXPECT_EQ(field.name, c.column.name);
    EXPECT_FALSE(field.required);
  }
}

TEST(DbfLayout, ValuesAreRightAlignedInTheirColumns) {
  struct Case {
    double value;
    Column column;
    const char* text;
  };
  // 1.255 gives 1.25 because the nearest double lies just below 1.255; 123456.00 would need nine
  // characters, so the eight-wide column is filled with asterisks.
  const Case cases[] = {
      {12.5, {"VAZAO", 'N', 24, 15}, "                    12.5"},
      {1.7e38, {"VAZAO", 'N', 24, 15}, "                 1.7e+38"},
      {-2147483648.0, {"NOBS", 'N', 11, 0}, "-2147483648"},
      {7.0, {"NOBS", 'N', 11, 0}, "          7"},
      {1.255, {"FLOW", 'N', 8, 2}, "    1.25"},
      {-3.5, {"FLOW", 'N', 8, 2}, "   -3.50"},
      {123456.0, {"FLOW", 'N', 8, 2}, "********"},
  };
  for (const Case& c : cases) EXPECT_EQ(formatted(c.value, c.column), c.text) << c.value;
}

// Integral values in columns without decimals (the integer fields) are
// written as the fixed form writes them, asterisks when they do not fit.
TEST(DbfLayout, IntegralValuesWithoutDecimalsAsTheFixedFormWritesThem) {
  struct Case {
    double value;
    Column column;
    const char* text;
  };
  const Case cases[] = {
      {0.0, {"NOBS", 'N', 11, 0}, "          0"},
      {-0.0, {"NOBS", 'N', 11, 0}, "         -0"},
      {40000.0, {"NOBS", 'N', 11, 0}, "      40000"},
      {2147483647.0, {"NOBS", 'N', 11, 0}, " 2147483647"},
      {123456789012.0, {"NOBS", 'N', 11, 0}, "***********"},
      {-12345.0, {"ID", 'N', 5, 0}, "*****"},
      {-1234.0, {"ID", 'N', 5, 0}, "-1234"},
      {1e15, {"BIG", 'N', 20, 0}, "    1000000000000000"},
  };
  for (const Case& c : cases) EXPECT_EQ(formatted(c.value, c.column), c.text) << c.value;

  std::mt19937_64 random(17);
  for (int i = 0; i < 100000; ++i) {
    const int width = 1 + static_cast<int>(random() % 16);
    const Column column{"N", 'N', width, 0};
    // The remainder is taken before the shift, so values below 1e15 lose 0 to 49 low bits and
    // cover many digit counts; all stay exact as doubles.
    const auto magnitude = static_cast<double>(random() % 1000000000000000ULL >> (random() % 50));
    const double value = random() % 2 ? -magnitude : magnitude;
    char expected[32];
    // Ending the buffer at the column's width makes std::to_chars fail when the text is too long,
    // which becomes the asterisks below.
    const auto written = std::to_chars(expected, expected + width, value, std::chars_format::fixed, 0);
    const std::string text = written.ec == std::errc()
                                 ? std::string(width - (written.ptr - expected), ' ') + std::string(expected, written.ptr)
                                 : std::string(static_cast<std::size_t>(width), '*');
    ASSERT_EQ(formatted(value, column), text) << value << " in " << width;
  }
}

TEST(DbfLayout, TextsOfAColumnReadBack) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  const Case cases[] = {
      {"      28.571428571420256", 28.571428571420256},
      {"   1e-30", 1e-30},
      {"  +1.5  ", 1.5},
      {"   -3.50", -3.5},
      {"        ", std::nullopt},
      {"********", std::nullopt},
      {"  12,5  ", std::nullopt},
      {"  1.5x  ", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_value(c.text), c.value) << c.text;
}

}  // namespace
