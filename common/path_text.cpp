/*
 * Finds the last slash or dot in a path and returns the piece beside it as a new string.
 */
#include "common/path_text.h"

namespace common {

std::string file_name_part(std::string_view path) {
  const auto slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string extension_of(std::string_view path) {
  const auto dot = path.find_last_of('.');
  if (dot == std::string_view::npos) return {};
  // A dot before the last slash belongs to a folder: "dados.d/serie" has no extension.
  if (path.find('/', dot) != std::string_view::npos) return {};
  return std::string(path.substr(dot));
}

std::string change_extension(std::string_view name, std::string_view extension) {
  const auto dot = name.find_last_of('.');
  std::string result(dot == std::string_view::npos ? name : name.substr(0, dot));
  result += extension;
  return result;
}

}  // namespace common
