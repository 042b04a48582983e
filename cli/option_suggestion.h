// The option of the batch table a mistyped one most likely meant, for the
// refusal of an unknown option ("...; quis dizer --q7-10?"). Pure: it only
// compares texts, and answers nothing rather than a guess among several.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/batch_option_table.h"

namespace cp::cli {

// The name of the row of `table` nearest to `typed`, an argument that names
// no option; empty when none is near or two rows are equally near.
// Names are compared by their keys: the text before a "=", without the
// characters "-", "_", "," and ".", in lower case, the accented letters of
// Portuguese as their plain ones ("--Q7,10" and "--q7-10" are one key, and
// "--início" and "--inicio"). A row is near when the Damerau-Levenshtein
// distance (adjacent letters swapped count as one edit) between the keys,
// of the row's name or its alias, is at most 0 for a key of 1 or 2
// characters, 1 for one of 3 to 5 and 2 for a longer one; the nearest row
// is suggested by its name, never its alias.
std::optional<std::string> nearest_option(std::string_view typed, std::span<const BatchOption> table);

}  // namespace cp::cli
