// The "&Gráfico" command's texts, its test for a frequency table and the
// curve it shows. The window runs the command; the picture is drawn by the
// host that shows it.
#pragma once

#include <cstdint>
#include <optional>

#include "analysis/reference_flows.h"
#include "platform/table/table.h"

namespace cp::analysis::curve_command {

// The information box of "&Gráfico" before a frequency table exists.
inline constexpr const char* no_table_message = "Calcule a tabela de frequência antes do gráfico.";

// True when `frequency_table` holds a frequency table: it is open
// read-only, as only the frequency-table completion leaves it.
bool has_frequency_table(const platform::Table& frequency_table);

// The curve of `frequency_table` with the default reference flows, for a
// series that skipped `missing_slots` station slots as missing. Raises the
// table layer's errors.
FlowDurationCurve default_curve(const platform::Table& frequency_table, std::optional<std::int64_t> missing_slots);

}  // namespace cp::analysis::curve_command
