/*
 * Turns the texts of --tamanho and --dpi into numbers of a plot::PictureSize. Both parsers share
 * one strict whole-number check and return either the value or a Portuguese reason, which
 * take_picture_size passes on as its own result. An option that was not given leaves its fields of
 * the picture untouched.
 */
#include "cli/picture_options.h"

#include <charconv>
#include <string_view>
#include <tuple>

namespace cp::cli {

namespace {

// The whole number `text` in [least, most]; empty when it is not that.
std::optional<int> whole_number(std::string_view text, int least, int most) {
  int number = 0;
  const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // std::from_chars stops at the first character it cannot use, so "700px" is caught by `stop` and
  // a number too large for int by `error`; `number` counts only once both have passed.
  if (text.empty() || error != std::errc() || stop != text.data() + text.size() || number < least ||
      number > most)
    return std::nullopt;
  return number;
}

}  // namespace

std::variant<std::pair<int, int>, std::string> parse_picture_size(const std::string& text) {
  const std::size_t by = text.find_first_of("xX");
  const std::string_view whole(text);
  const std::optional<int> width =
      by == std::string::npos ? std::nullopt
                              : whole_number(whole.substr(0, by), least_picture_pixels, most_picture_pixels);
  // Only the first "x" separates, so "1000x700x2" leaves "700x2" as the height, which is refused.
  // A missing separator or a bad width leaves this empty too, so the one test below covers every
  // failure.
  const std::optional<int> height =
      width ? whole_number(whole.substr(by + 1), least_picture_pixels, most_picture_pixels) : std::nullopt;
  if (!height)
    return "valor inválido em --tamanho: \"" + text +
           "\" (largura x altura em pixels, de 100 a 8000 cada, como 1000x700)";
  return std::pair(*width, *height);
}

std::variant<int, std::string> parse_picture_dpi(const std::string& text) {
  const std::optional<int> dpi = whole_number(text, least_picture_dpi, most_picture_dpi);
  if (!dpi) return "valor inválido em --dpi: \"" + text + "\" (um número inteiro de 10 a 2400)";
  return *dpi;
}

std::optional<std::string> take_picture_size(const PictureOptionTexts& texts, bool with_image,
                                             plot::PictureSize& picture) {
  if (!with_image && (texts.size || texts.dpi))
    return std::string("a opção ") + (texts.size ? "--tamanho" : "--dpi") + " só vale com --grafico ou --comparar";
  if (texts.size) {
    const auto size = parse_picture_size(*texts.size);
    if (const auto* reason = std::get_if<std::string>(&size)) return *reason;
    // Written before --dpi is looked at: an accepted size stays in `picture` even when the
    // resolution is then refused.
    std::tie(picture.width, picture.height) = std::get<std::pair<int, int>>(size);
  }
  if (texts.dpi) {
    const auto dpi = parse_picture_dpi(*texts.dpi);
    if (const auto* reason = std::get_if<std::string>(&dpi)) return *reason;
    picture.dpi = std::get<int>(dpi);
  }
  return std::nullopt;
}

}  // namespace cp::cli
