// The batch summary over many stations as CSV: a header line, then one line
// per input with its file, observations, classes, Q50, Q90, Q95, share of
// time at zero flow, missing slots and, for an input that failed, its
// message; then, added later and so at the end, an import's station, period
// covered and counted, days present and missing and years dropped, and the
// calendar days among a daily station load's missing slots. Separators as
// in the curve CSV; flows are given as the shortest text that reads back as
// the same six-byte real ("43.36"), the share as the shortest text of its
// double. The layout is in docs/curve_csv.md.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "analysis/reference_flows.h"

namespace summary_csv {

inline constexpr const char* header =
    "arquivo;n;classes;Q50;Q90;Q95;tempo_vazao_nula_pct;falhas_7777;erro;"
    "estacao;cobertura_inicio;cobertura_fim;periodo_inicio;periodo_fim;dias_com_vazao;dias_sem_vazao;"
    "anos_descartados;falhas_7777_dias;falhas_7777_29fev";
inline constexpr std::array<double, 3> percents = {50, 90, 95};

// `text` as one field: unchanged unless it holds ";", a double quote, CR or
// LF; then between double quotes, each double quote doubled.
std::string field(std::string_view text);

// One input's line, LF included. `curve` is null when the input failed
// before its frequency table was read: its figures are then empty. A
// figure the curve does not have (no observations, no missing count, no
// import) is empty too. `error` is the message of a failed input, else empty.
std::string station_line(std::string_view file, const FlowDurationCurve* curve, std::string_view error);

}  // namespace summary_csv
