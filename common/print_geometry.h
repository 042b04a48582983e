// The geometry of a picture meant for print: a size given in pixels, in
// millimetres or as a paper's name ("A4", "A5-paisagem"), the pixels it
// takes at a resolution, and the pixels of a length in typographic points.
// Plain arithmetic over the standard library: the charts, the batch
// options and the window's save dialog share it.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace cp::common {

inline constexpr double millimetres_per_inch = 25.4;
inline constexpr double points_per_inch = 72;

enum class SizeUnit { pixels, millimetres };

// A picture's width and height in `unit`.
struct PrintSize {
  double width = 0;
  double height = 0;
  SizeUnit unit = SizeUnit::pixels;
};

// A paper by its name, upright (portrait): its landscape form is named
// name + "-paisagem", with width and height swapped.
struct Paper {
  const char* name;
  double width_mm;
  double height_mm;
};

// A4 (210 x 297 mm), A5 (148 x 210 mm), A3 (297 x 420 mm) and Carta
// (215.9 x 279.4 mm), in that order.
std::span<const Paper> papers();

inline constexpr const char* landscape_suffix = "-paisagem";

// The size `text` names: "LxA" in whole pixels ("1000x700"), "LxAmm" in
// millimetres with a decimal point or comma ("160x100mm", "80,5x60mm"),
// or a paper's name, upright or with landscape_suffix ("A4",
// "A4-paisagem"); the letters in any case. Empty for any other text, and
// for a size of 0 or below.
std::optional<PrintSize> parse_print_size(std::string_view text);

// The whole pixels `millimetres` takes at `dpi` dots per inch: mm / 25.4 x
// dpi, to the nearest. Requires: dpi > 0.
int pixels_of_millimetres(double millimetres, int dpi);

// The pixels of `size` at `dpi` (a size in pixels as it is, rounded to
// whole pixels). Requires: dpi > 0.
struct PixelSize {
  int width;
  int height;
};
PixelSize pixels_of(const PrintSize& size, int dpi);

// The pixels (fractional) of `points` typographic points at `dpi`:
// points / 72 x dpi.
constexpr double pixels_of_points(double points, double dpi) { return points / points_per_inch * dpi; }

// The points a length of `pixels` at `dpi` measures.
constexpr double points_of_pixels(double pixels, double dpi) { return pixels / dpi * points_per_inch; }

}  // namespace cp::common
