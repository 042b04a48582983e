#include "cli/option_suggestion.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace cp::cli {

namespace {

// The plain letter of each character U+00C0 to U+00FF (UTF-8: 0xC3 then
// 0x80 to 0xBF), '?' where it has none.
constexpr std::string_view plain_letters = "aaaaaa?ceeeeiiii?nooooo??uuuuy??aaaaaa?ceeeeiiii?nooooo??uuuuy?y";

// What an option's name is compared by (see nearest_option).
std::string key_of(std::string_view text) {
  text = text.substr(0, text.find('='));
  std::string key;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char byte = static_cast<unsigned char>(text[i]);
    if (byte == 0xC3 && i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
      const char plain = plain_letters[static_cast<unsigned char>(text[i + 1]) - 0x80u];
      if (plain != '?') {
        key += plain;
        ++i;
        continue;
      }
    }
    if (byte == '-' || byte == '_' || byte == ',' || byte == '.') continue;
    key += byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : static_cast<char>(byte);
  }
  return key;
}

// The Damerau-Levenshtein distance (optimal string alignment) between `a`
// and `b`: insertions, deletions, substitutions and swaps of adjacent
// bytes, one edit each.
std::size_t distance(std::string_view a, std::string_view b) {
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i)
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  return d[a.size()][b.size()];
}

// The most edits a typed key may be from `key` to be near it: none for a
// name of one or two characters (-o, -h), where one edit makes another.
std::size_t allowed_edits(std::string_view key) { return key.size() <= 2 ? 0 : key.size() <= 5 ? 1 : 2; }

}  // namespace

std::optional<std::string> nearest_option(std::string_view typed, std::span<const BatchOption> table) {
  const std::string typed_key = key_of(typed);
  std::size_t best = std::numeric_limits<std::size_t>::max();
  const BatchOption* nearest = nullptr;
  bool tied = false;
  for (const BatchOption& option : table) {
    std::size_t edits = std::numeric_limits<std::size_t>::max();
    for (const char* name : {option.name, option.alias}) {
      if (!name) continue;
      const std::string key = key_of(name);
      const std::size_t apart = distance(typed_key, key);
      if (apart <= allowed_edits(key)) edits = std::min(edits, apart);
    }
    if (edits == std::numeric_limits<std::size_t>::max() || edits > best) continue;
    tied = edits == best;
    best = edits;
    nearest = &option;
  }
  if (!nearest || tied) return std::nullopt;
  return std::string(nearest->name);
}

}  // namespace cp::cli
