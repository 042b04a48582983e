// The national water agency's Hidroweb downloads of daily flows (CSV and
// TXT, ISO 8859-1): lines of text, a header line whose first field is
// EstacaoCodigo (or //EstacaoCodigo), then one row per month and
// consistency level with the month's 31 daily values and their status.
// The layout is written up in docs/hidroweb.md.
#pragma once

#include <span>
#include <string_view>

#include "input/daily_series.h"

namespace cp::input::hidroweb {

inline constexpr int raw_level = 1;        // NivelConsistencia 1: bruto
inline constexpr int consisted_level = 2;  // NivelConsistencia 2: consistido

// True when `bytes` (a file's start) has, within its first 40 lines and
// 64 KiB, a line whose first field is EstacaoCodigo or //EstacaoCodigo
// (letter case and blanks around it ignored).
bool looks_like_hidroweb(std::string_view bytes);

// The daily series of the Hidroweb file `bytes`, named `file_name` in
// messages, from the first day of the first month with a row at one of
// `levels` to the last day of the last such month. Each month is taken from
// its row at the first level of `levels` that has one (the default {2, 1}:
// consisted, else raw); a month with no row at any of `levels` is missing,
// and so is an empty value. The slots past a month's last day are ignored.
// Each day's level is its month's row's (Level::none for a month with no
// row), and its flags come from its VazaoNNStatus (day_flag: 1 real, 2
// estimated, 3 doubtful, 4 dry gauge; none for 0, another text or no such
// column), whether its value is given or not; levels and flags are one per
// day.
// The station code is EstacaoCodigo's; the name comes from a text line
// "Nome: ..." before the header or a NomeEstacao column, when there is one,
// and the river from a text line "Rio: ..." or "NomeRio: ..."; all in UTF-8. Requires: `levels` not empty, each 1 or 2. Raises
// dated::DatedFileError naming the line and what was expected for a broken
// file (a column missing from the header, a row whose fields do not match
// the header's, another station's row, a value that is not a number with a
// decimal comma such as "1.234,5"), naming the month and both lines for two
// rows of one month at one level, and "<file>: nenhum mês com nível de
// consistência <levels>" when no row is at one of `levels`.
dated::DailySeries read_hidroweb(std::string_view bytes, std::string_view file_name, std::span<const int> levels);

}  // namespace cp::input::hidroweb
