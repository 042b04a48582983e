// A plain CSV of dates and values as a spreadsheet writes it: a header
// line, then the date (AAAA-MM-DD or DD/MM/AAAA) in the first column and
// the flow in the second, the separator (";", "," or tab) read from the
// header line. The layout is written up in docs/date_value_csv.md.
#pragma once

#include <string>
#include <string_view>

#include "input/daily_series.h"

namespace cp::input::date_value_csv {

// True when `bytes` (a file's start) is a header line with a separator
// followed by a line whose first field is a date.
bool looks_like_date_value_csv(std::string_view bytes);

// Why `bytes` (a file's start) is not such a CSV, for the message of a file
// of no known format: "arquivo vazio", "a linha 1 não tem separador (\";\",
// \",\" ou tabulação)", "só a linha de cabeçalho, sem linhas de dados" or
// "datas em formato não reconhecido na linha <n>: esperado DD/MM/AAAA ou
// AAAA-MM-DD"; empty when looks_like_date_value_csv(bytes).
std::string why_not_date_value_csv(std::string_view bytes);

// The daily series of the CSV `bytes`, named `file_name` in messages. A
// field may be put between double quotes (and then hold the separator). A
// decimal comma is accepted when the separator is not ","; an empty value,
// "NA" or "-" is missing, and so is a day absent from the file; the dates
// may come in any order, each day once; the levels and flags stay empty
// (the format has none). Raises dated::DatedFileError naming
// the line and what was expected (a date, a number, a day given twice, no
// more fields than the header has, blank ones at the end aside: with ","
// a decimal comma would otherwise split "1,5" into 1 and a further field).
dated::DailySeries read_date_value_csv(std::string_view bytes, std::string_view file_name);

}  // namespace cp::input::date_value_csv
