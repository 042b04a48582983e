// The window's frequency table: the observations table walked in its order
// (from the largest flow down) and grouped by FrequencyClasses
// (analysis/frequency_classes.h), the classes appended to the frequency
// table as "&Frequência" shows them.
#pragma once

#include "analysis/frequency_classes.h"
#include "platform/table/table.h"

namespace cp::analysis {

// Fills `frequency_table` (vazao, nobs, frel, facu) with the classes of
// `observations`, walked in its current order from its first record: from
// the largest flow down when its index is the descending one on the flow.
// Requires: `frequency_table` open for writing and empty. Raises the table
// layer's errors and "Floating point overflow".
void build_frequency_table(platform::Table& observations, platform::Table& frequency_table);

}  // namespace cp::analysis
