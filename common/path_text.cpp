/*
 * Cuts paths at "/" and ".", changes letter case byte by byte, and builds the stem that names an
 * input's outputs. The stem is put together from file_stem, which itself rests on file_name_part,
 * so folders and the last extension drop out of each piece. The functions work on the text alone
 * and never consult the file system.
 */
#include "common/path_text.h"

#include <algorithm>

namespace cp::common {

std::string file_name_part(std::string_view path) {
  const auto slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string extension_of(std::string_view path) {
  const auto dot = path.find_last_of('.');
  if (dot == std::string_view::npos) return {};
  // A "." in a folder's name is no extension: "pasta.d/dados" gives an empty text.
  if (path.find('/', dot) != std::string_view::npos) return {};
  return std::string(path.substr(dot));
}

std::string change_extension(std::string_view name, std::string_view extension) {
  // Unlike extension_of, this search does not stop at a "/", so `name` is expected to come without
  // folders.
  const auto dot = name.find_last_of('.');
  std::string result(dot == std::string_view::npos ? name : name.substr(0, dot));
  result += extension;
  return result;
}

std::string folder_part(std::string_view path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string_view::npos) return ".";
  // Cutting before a "/" at position 0 would leave nothing, so "/a" keeps the slash as its folder.
  return std::string(slash == 0 ? path.substr(0, 1) : path.substr(0, slash));
}

namespace {

// The second byte, after 0xC3, of a Latin-1 letter in UTF-8: 0x80-0x9E an
// upper-case one, 0xA0-0xBE its lower-case one, less × (0x97) and ÷ (0xB7).
constexpr bool is_latin1_upper(unsigned char second) { return second >= 0x80 && second <= 0x9E && second != 0x97; }
constexpr bool is_latin1_lower(unsigned char second) { return second >= 0xA0 && second <= 0xBE && second != 0xB7; }

std::string letters_in_case(std::string_view name, bool upper) {
  std::string result(name);
  for (std::size_t i = 0; i < result.size(); ++i) {
    const auto c = static_cast<unsigned char>(result[i]);
    if (upper && c >= 'a' && c <= 'z') result[i] = static_cast<char>(c - 'a' + 'A');
    if (!upper && c >= 'A' && c <= 'Z') result[i] = static_cast<char>(c - 'A' + 'a');
    if (c != 0xC3 || i + 1 == result.size()) continue;
    // Steps over the second byte as well, so a pair is handled once. Changing case moves it by
    // 0x20: "é" (C3 A9) becomes "É" (C3 89). A 0xC3 that ends the text has no pair and stays as it
    // is.
    const auto second = static_cast<unsigned char>(result[++i]);
    if (upper && is_latin1_lower(second)) result[i] = static_cast<char>(second - 0x20);
    if (!upper && is_latin1_upper(second)) result[i] = static_cast<char>(second + 0x20);
  }
  return result;
}

// The file-name part of `path` up to its last ".".
std::string file_stem(std::string_view path) {
  const std::string name = file_name_part(path);
  // Without a "." the search gives npos, and substr then keeps the whole name.
  return name.substr(0, name.find_last_of('.'));
}

}  // namespace

std::string lower_case_letters(std::string_view name) { return letters_in_case(name, false); }

std::string upper_case_letters(std::string_view name) { return letters_in_case(name, true); }

std::string output_stem(std::string_view path, std::string_view member) {
  std::string stem = file_stem(path);
  if (member.empty()) return stem;
  std::size_t start = 0;
  while (true) {
    // The end of the text stands in for a missing ":", so the last piece is cut like the others
    // and then ends the loop. In "12345.zip:pasta/vazoes_1.txt" the first piece ends at 9 and the
    // next starts at 10.
    const std::size_t colon = std::min(member.find(':', start), member.size());
    stem += '_';
    stem += file_stem(member.substr(start, colon - start));
    if (colon == member.size()) return stem;
    start = colon + 1;
  }
}

}  // namespace cp::common
