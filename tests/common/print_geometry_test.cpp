// A picture's print size: the texts --tamanho and the save dialog take
// (pixels, millimetres, papers upright and lying), the texts refused, and
// the pixels of millimetres and points at a resolution, worked by hand from
// 25.4 mm and 72 points to the inch.
#include "common/print_geometry.h"

#include <gtest/gtest.h>

#include <string>

using namespace cp;

namespace {

// Without a unit the sides are whole pixels; with "mm" they may have decimals, after a comma or a
// full stop. Letter case does not matter, and "-paisagem" swaps the sides of a paper.
TEST(PrintGeometry, ReadsPixelsMillimetresAndPapers) {
  using common::SizeUnit;
  struct Case {
    const char* text;
    double width, height;
    SizeUnit unit;
  };
  const Case cases[] = {
      {"1000x700", 1000, 700, SizeUnit::pixels},        {"100X8000", 100, 8000, SizeUnit::pixels},
      {"160x100mm", 160, 100, SizeUnit::millimetres},   {"80,5x60.25MM", 80.5, 60.25, SizeUnit::millimetres},
      {"A4", 210, 297, SizeUnit::millimetres},          {"a4-paisagem", 297, 210, SizeUnit::millimetres},
      {"A5", 148, 210, SizeUnit::millimetres},          {"A5-PAISAGEM", 210, 148, SizeUnit::millimetres},
      {"A3", 297, 420, SizeUnit::millimetres},          {"Carta", 215.9, 279.4, SizeUnit::millimetres},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto size = common::parse_print_size(c.text);
    // An assertion, not an expectation, because the lines below dereference the result.
    ASSERT_TRUE(size);
    EXPECT_DOUBLE_EQ(size->width, c.width);
    EXPECT_DOUBLE_EQ(size->height, c.height);
    EXPECT_EQ(size->unit, c.unit);
  }
  // A zero side is refused in either unit, the unit may stand only at the end, and an upright
  // paper goes by its bare name, so "A4-retrato" is refused.
  for (const char* refused : {"", "800", "800x", "x600", "800x600x2", "800,5x600", "-800x600", "0x600",
                              "160x0mm", "A4paisagem", "A6", "mm", "160mmx100", "1e3x700", "A4-retrato"}) {
    SCOPED_TRACE(refused);
    EXPECT_FALSE(common::parse_print_size(refused));
  }
}

// Sides in millimetres are rounded to the nearest pixel: A4 at 96 dpi is 793.70 by 1122.52, giving
// 794 by 1123 where truncation would give 793 by 1122.
TEST(PrintGeometry, PixelsAtAResolution) {
  struct Case {
    const char* text;
    int dpi;
    int width, height;
  };
  const Case cases[] = {
      {"A4", 300, 2480, 3508},           // 210 / 25.4 x 300 = 2480.3; 297 / 25.4 x 300 = 3507.9
      {"A4", 96, 794, 1123},             // 793.7, 1122.5
      {"A4-paisagem", 150, 1754, 1240},  // 1754.0, 1240.2
      {"A5", 300, 1748, 2480},           // 1748.0, 2480.3
      {"160x100mm", 300, 1890, 1181},    // 1889.8, 1181.1
      {"1000x700", 300, 1000, 700},      // pixels stay pixels
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.dpi));
    // The parsed size is dereferenced unchecked, so a text added to this table must be one that
    // parse_print_size takes.
    const common::PixelSize pixels = common::pixels_of(*common::parse_print_size(c.text), c.dpi);
    EXPECT_EQ(pixels.width, c.width);
    EXPECT_EQ(pixels.height, c.height);
  }
  // Points keep their fraction, unlike the sides of a picture: 9 / 72 x 96 = 12, but 8 / 72 x 300
  // = 33.33. The way back divides by the resolution: 1000 / 96 x 72 = 750.
  EXPECT_DOUBLE_EQ(common::pixels_of_points(9, 96), 12);
  EXPECT_DOUBLE_EQ(common::pixels_of_points(0.75, 96), 1);
  EXPECT_DOUBLE_EQ(common::pixels_of_points(8, 300), 100.0 / 3);
  EXPECT_DOUBLE_EQ(common::points_of_pixels(1000, 96), 750);
}

}  // namespace
