// Field and index names compare without regard to case, as the class
// library and the engine compare them ("Vazao" finds the field `vazao`).
#pragma once

#include <string_view>

namespace cp::platform {

inline bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace cp::platform
