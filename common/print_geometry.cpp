/*
 * Reads a print size from text and converts it to whole pixels. parse_print_size tries the paper
 * names first, then a width and a height around an "x", and keeps the unit with the result. The
 * resolution enters only later, in pixels_of, so one parsed size can serve several resolutions.
 */
#include "common/print_geometry.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

namespace cp::common {
namespace {

// Has static storage, so the span papers() hands out stays valid for the whole run.
constexpr std::array<Paper, 4> paper_table{{
    {"A4", 210, 297},
    {"A5", 148, 210},
    {"A3", 297, 420},
    {"Carta", 215.9, 279.4},
}};

bool same_letters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

bool ends_with_letters(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && same_letters(text.substr(text.size() - end.size()), end);
}

std::optional<double> positive_number(std::string_view text, bool decimals) {
  if (text.empty()) return std::nullopt;
  std::string plain(text);
  for (char& c : plain) {
    if (c == ',' && decimals) c = '.';
    // Checked character by character because std::from_chars would also take a sign, an exponent,
    // "inf" or "nan". Two decimal points pass here, but "1.2.3" then fails below, where parsing
    // stops at the second one.
    if (!std::isdigit(static_cast<unsigned char>(c)) && !(c == '.' && decimals)) return std::nullopt;
  }
  double number = 0;
  const auto [stop, error] = std::from_chars(plain.data(), plain.data() + plain.size(), number);
  if (error != std::errc() || stop != plain.data() + plain.size() || !(number > 0)) return std::nullopt;
  return number;
}

std::optional<PrintSize> paper_size(std::string_view text) {
  const bool landscape = ends_with_letters(text, landscape_suffix);
  // The suffix goes before the names are compared, so the table needs only the upright papers;
  // landscape swaps the two sides.
  if (landscape) text.remove_suffix(std::string_view(landscape_suffix).size());
  for (const Paper& paper : paper_table)
    if (same_letters(text, paper.name))
      return landscape ? PrintSize{paper.height_mm, paper.width_mm, SizeUnit::millimetres}
                       : PrintSize{paper.width_mm, paper.height_mm, SizeUnit::millimetres};
  return std::nullopt;
}

}  // namespace

std::span<const Paper> papers() { return paper_table; }

std::optional<PrintSize> parse_print_size(std::string_view text) {
  if (auto paper = paper_size(text)) return paper;
  const bool millimetres = ends_with_letters(text, "mm");
  // The unit is removed before the split, as the height would otherwise end in letters. It also
  // decides whether decimals are allowed: "80,5x60mm" is read as 80.5 by 60, while "80,5x60" is
  // refused.
  if (millimetres) text.remove_suffix(2);
  const std::size_t by = text.find_first_of("xX");
  if (by == std::string_view::npos) return std::nullopt;
  const auto width = positive_number(text.substr(0, by), millimetres);
  const auto height = positive_number(text.substr(by + 1), millimetres);
  if (!width || !height) return std::nullopt;
  return PrintSize{*width, *height, millimetres ? SizeUnit::millimetres : SizeUnit::pixels};
}

int pixels_of_millimetres(double millimetres, int dpi) {
  // A4's width of 210 mm at 300 dpi is 2480.3 dots, hence 2480; its height of 297 mm is 3507.9,
  // hence 3508.
  return static_cast<int>(std::lround(millimetres / millimetres_per_inch * dpi));
}

PixelSize pixels_of(const PrintSize& size, int dpi) {
  if (size.unit == SizeUnit::pixels)
    return {static_cast<int>(std::lround(size.width)), static_cast<int>(std::lround(size.height))};
  return {pixels_of_millimetres(size.width, dpi), pixels_of_millimetres(size.height, dpi)};
}

}  // namespace cp::common
