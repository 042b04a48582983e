// The decimal digits of the files' and the options' texts: '0' to '9' only,
// whatever the locale (std::isdigit depends on it and takes no plain char).
#pragma once

namespace cp::common {

// Whether `c` is one of '0' to '9'.
constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace cp::common
