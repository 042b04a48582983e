#include "input/grdc_file.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "common/latin1_text.h"
#include "input/dated_error.h"
#include "input/day_collector.h"
#include "input/day_text.h"

namespace cp::input::grdc {

namespace {

// The marker of a missing day: -999 written in any form (-999.000).
constexpr double missing_value = -999;

bool is_header(std::string_view line) { return line.starts_with('#'); }

// A header line's text after its "#", without blanks around it.
std::string_view header_text(std::string_view line) { return dated::trim_blanks(line.substr(1)); }

// The value of the header line "# <key>: <value>", if the line is that key's.
std::optional<std::string_view> header_value(std::string_view line, std::string_view key) {
  const std::string_view text = header_text(line);
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos || dated::trim_blanks(text.substr(0, colon)) != key) return std::nullopt;
  return dated::trim_blanks(text.substr(colon + 1));
}

// The length of the UTF-8 sequence (a lead byte and its continuation
// bytes) at `text[at]`, or 0 when none is there.
std::size_t utf8_sequence(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  std::size_t length = 0;
  if (lead < 0x80)
    length = 1;
  else if (lead >= 0xC2 && lead <= 0xDF)
    length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF)
    length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4)
    length = 4;
  if (length == 0 || at + length > text.size()) return 0;
  for (std::size_t i = at + 1; i < at + length; ++i)
    if ((byte(i) & 0xC0) != 0x80) return 0;
  return length;
}

bool is_utf8(std::string_view text) {
  for (std::size_t at = 0, length = 0; at < text.size(); at += length)
    if ((length = utf8_sequence(text, at)) == 0) return false;
  return true;
}

// A header text in UTF-8: kept when it is UTF-8 already, else read as
// ISO 8859-1 (the files are written in either).
std::string utf8_text(std::string_view text) {
  return is_utf8(text) ? std::string(text) : common::utf8_from_latin1(text);
}

// The factor from the unit `text` to m³/s; empty for a unit of neither
// kind. "³" may be UTF-8, ISO 8859-1, a "?" or a plain "3".
std::optional<double> factor_of_unit(std::string_view text) {
  if (!text.ends_with("/s")) return std::nullopt;
  text.remove_suffix(2);
  for (const std::string_view cube : {"\xC2\xB3", "\xB3", "?", "3"}) {
    if (text.ends_with(cube)) {
      const std::string_view length = text.substr(0, text.size() - cube.size());
      if (length == "m") return 1.0;
      if (length == "ft") return dated::cubic_metres_per_cubic_foot;
    }
  }
  return std::nullopt;
}

// The station of the header lines up to "# DATA", and the unit's factor.
struct Header {
  dated::DailySeries series;
  double factor = 1;
};

// Reads the header lines up to and including "# DATA".
Header read_header(dated::Lines& lines, std::string_view file_name) {
  Header header;
  std::string_view line;
  while (lines.next(line)) {
    if (!is_header(line)) {
      if (dated::trim_blanks(line).empty()) continue;
      dated::fail_at_line(file_name, lines.number(), "esperava uma linha de cabeçalho \"#\" ou \"# DATA\"");
    }
    if (header_text(line) == "DATA") return header;
    if (const auto code = header_value(line, "GRDC-No.")) header.series.station_code = utf8_text(*code);
    if (const auto name = header_value(line, "Station")) header.series.station_name = utf8_text(*name);
    if (const auto river = header_value(line, "River")) header.series.river = utf8_text(*river);
    if (const auto unit = header_value(line, "Unit of measure")) {
      const std::optional<double> factor = factor_of_unit(*unit);
      if (!factor)
        dated::fail_at_line(file_name, lines.number(),
                            "unidade desconhecida \"" + utf8_text(*unit) + "\" (esperava m³/s ou ft³/s)");
      header.factor = *factor;
    }
  }
  dated::fail_in_file(file_name, "falta a linha \"# DATA\" depois do cabeçalho");
}

// Reads the line of column names after "# DATA": YYYY-MM-DD;hh:mm;<value>...
void read_names(dated::Lines& lines, std::string_view file_name) {
  std::string_view line;
  if (!lines.next(line))
    dated::fail_in_file(file_name, "falta a linha de nomes das colunas depois de \"# DATA\"");
  const std::vector<std::string_view> names = dated::split_fields(line, ';');
  if (names.size() < 3 || dated::trim_blanks(names[0]) != "YYYY-MM-DD" || dated::trim_blanks(names[1]) != "hh:mm")
    dated::fail_at_line(file_name, lines.number(),
                        "linha de nomes das colunas inválida (esperava YYYY-MM-DD;hh:mm;Value)");
}

}  // namespace

bool looks_like_grdc(std::string_view bytes) {
  dated::Lines lines(bytes);
  std::string_view line;
  while (lines.next(line) && is_header(line))
    if (line.find("GRDC") != std::string_view::npos) return true;
  return false;
}

dated::DailySeries read_grdc(std::string_view bytes, std::string_view file_name) {
  dated::Lines lines(bytes);
  Header header = read_header(lines, file_name);
  read_names(lines, file_name);
  dated::DayCollector days(file_name);
  std::string_view line;
  while (lines.next(line)) {
    if (dated::trim_blanks(line).empty()) continue;
    const std::vector<std::string_view> fields = dated::split_fields(line, ';');
    const std::string_view date_text = dated::trim_blanks(fields[0]);
    const auto date = dated::parse_iso_date(date_text);
    if (!date)
      dated::fail_at_line(file_name, lines.number(),
                          "data inválida \"" + std::string(date_text) + "\" (esperava AAAA-MM-DD)");
    if (fields.size() < 3)
      dated::fail_at_line(file_name, lines.number(), "falta a vazão (esperava AAAA-MM-DD;hh:mm;valor)");
    const std::string_view value = dated::trim_blanks(fields[2]);
    std::optional<double> flow = dated::parse_flow(value, '.');
    if (!flow)
      dated::fail_at_line(file_name, lines.number(),
                          "vazão inválida \"" + std::string(value) + "\" (esperava um número, -999 para falta)");
    if (*flow == missing_value)
      flow.reset();
    else
      *flow *= header.factor;
    if (flow) dated::require_storable_flow(file_name, lines.number(), value, *flow);
    days.add(std::chrono::sys_days(*date), flow, lines.number());
  }
  days.finish(header.series);
  return std::move(header.series);
}

}  // namespace cp::input::grdc
