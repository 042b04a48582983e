// The national water agency's Hidroweb downloads of daily flows (CSV and
// TXT, ISO 8859-1): lines of text, a header line whose first field is
// EstacaoCodigo (or //EstacaoCodigo), then one row per month and
// consistency level with the month's 31 daily values and their status.
// The layout is written up in docs/hidroweb.md.
#pragma once

#include <span>
#include <string_view>

#include "input/daily_series.h"

namespace hidroweb {

inline constexpr int raw_level = 1;        // NivelConsistencia 1: bruto
inline constexpr int consisted_level = 2;  // NivelConsistencia 2: consistido

// True when `bytes` (a file's start) has, within its first lines, a line
// whose first field is EstacaoCodigo or //EstacaoCodigo (letter case
// ignored).
bool looks_like_hidroweb(std::string_view bytes);

// The daily series of the Hidroweb file `bytes`, named `file_name` in
// messages. Each month is taken from its row at the first level of
// `levels` that has one (the default {2, 1}: consisted, else raw); a month
// with no row at any of `levels` is missing, and so is an empty value. The
// slots past a month's last day are ignored. Requires: `levels` not empty,
// each 1 or 2. Raises dated::DatedFileError naming the line and what was
// expected for a broken file, and naming the month and both lines for two
// rows of one month at one level.
dated::DailySeries read_hidroweb(std::string_view bytes, std::string_view file_name, std::span<const int> levels);

}  // namespace hidroweb
