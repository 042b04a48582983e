// The batch front end's options of a picture's size and resolution,
// --tamanho LxA (pixels) and --dpi N, read apart from the other options:
// their texts are taken while the command line is read, then checked into
// a plot::PictureSize, or refused with the reason (a Portuguese sentence).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "plot/picture_options.h"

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

// True when `argument` is --tamanho or --dpi.
bool is_picture_option(const std::string& argument);

// Takes the value of the picture option at arguments[i] into `texts`,
// moving i past it; the reason when the value is missing or the option was
// given before. Requires: is_picture_option(arguments[i]).
std::optional<std::string> take_picture_option(const std::vector<std::string>& arguments, std::size_t& i,
                                               PictureOptionTexts& texts);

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

// The lines of the usage text on the two options.
inline constexpr const char* picture_options_usage =
    "  --tamanho LxA     com --grafico ou --comparar, a largura e a altura do\n"
    "                    gráfico em pixels (de 100 a 8000 cada; padrão: 1000x700)\n"
    "  --dpi N           com --grafico ou --comparar, a resolução em pontos por\n"
    "                    polegada (de 10 a 2400; padrão: 96): gravada no PNG; no\n"
    "                    PDF, a página tem o tamanho em que os pixels são\n"
    "                    impressos nessa resolução\n";
