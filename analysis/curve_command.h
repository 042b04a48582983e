// The "&Gráfico" command's texts and its test for a frequency table. The
// command itself is TPrincipal::Grafico1Click; the picture is drawn by the
// host that shows it.
#pragma once

#include "app/principal.h"

namespace curve_command {

// The information box of "&Gráfico" before a frequency table exists.
inline constexpr const char* no_table_message = "Calcule a tabela de frequência antes do gráfico.";

// True when `resultado` holds a frequency table: it is open read-only, as
// only the frequency-table completion leaves it.
bool has_frequency_table(const TPrincipal& window);

}  // namespace curve_command
