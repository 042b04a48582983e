// The batch front end's options of a picture's size and resolution,
// --tamanho LxA (pixels) and --dpi N: their texts, taken while the command
// line is read (cli/batch_option_table.h), are checked apart into
// a plot::PictureSize, or refused with the reason (a Portuguese sentence).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "plot/picture_options.h"

namespace cp::cli {

// The texts given to --tamanho and --dpi.
struct PictureOptionTexts {
  std::optional<std::string> size;
  std::optional<std::string> dpi;
};

// The limits of each: a picture from 100 to 8000 pixels each way, at 10 to
// 2400 dots per inch.
inline constexpr int least_picture_pixels = 100;
inline constexpr int most_picture_pixels = 8000;
inline constexpr int least_picture_dpi = 10;
inline constexpr int most_picture_dpi = 2400;

// Puts the size and resolution `texts` ask for into `picture` (the others
// stay as they are); the reason when one is refused, or given without
// --grafico or --comparar (`with_image` false).
std::optional<std::string> take_picture_size(const PictureOptionTexts& texts, bool with_image,
                                             plot::PictureSize& picture);

// The width and height of --tamanho, "LxA" (or "LXA"), whole numbers in
// [least_picture_pixels, most_picture_pixels]; or the reason it is refused.
std::variant<std::pair<int, int>, std::string> parse_picture_size(const std::string& text);

// The dots per inch of --dpi, a whole number in [least_picture_dpi,
// most_picture_dpi]; or the reason it is refused.
std::variant<int, std::string> parse_picture_dpi(const std::string& text);

}  // namespace cp::cli
