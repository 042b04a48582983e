/*
 * Reads a text table with a header line and then one line per day, a date followed by a flow, into
 * a DailySeries. The header settles the separator for the whole file. looks_like_date_value_csv
 * and why_not_date_value_csv judge only the header and the first line with data, so a file they
 * accept can still be refused by read_date_value_csv, which checks every line and stops at the
 * first bad one. The reader dereferences values right after its fail calls, so those must not
 * return.
 */
#include "input/date_value_csv.h"

#include <string>

#include "input/dated_error.h"
#include "input/day_collector.h"
#include "input/day_text.h"

namespace cp::input::date_value_csv {

namespace {

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

// The separator of a header line: the first of ";", tab and "," it holds.
std::optional<char> separator_of(std::string_view header) {
  // The order of this list decides, not the position in the line: "a,b;c" is split at ";".
  for (const char separator : {';', '\t', ','})
    if (header.find(separator) != std::string_view::npos) return separator;
  return std::nullopt;
}

// The fields of `line` between the `separator`s outside double quotes, so
// that a quoted field may hold the separator ("1,5" with ",").
std::vector<std::string_view> fields_of(std::string_view line, char separator) {
  // The "\r" of a Windows line ending must not become part of the last field.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') {
      quoted = !quoted;  // a doubled quote inside a field turns it off and on again
    } else if (line[i] == separator && !quoted) {
      fields.push_back(line.substr(start, i - start));
      start = i + 1;
    }
  }
  // The last field is added even when empty, so "a;;b;" gives four fields and an empty line gives
  // one. Callers rely on this when they take front() unchecked. The fields are views into `line`
  // and copy nothing.
  fields.push_back(line.substr(start));
  return fields;
}

// A field without its blanks and the double quotes a spreadsheet may put
// around it.
std::string_view bare(std::string_view field) {
  field = dated::trim_blanks(field);
  // The length test keeps a lone quote from counting as both the opening and the closing one.
  // Blanks are trimmed again afterwards because they may also stand inside the quotes.
  if (field.size() >= 2 && field.front() == '"' && field.back() == '"') field = field.substr(1, field.size() - 2);
  return dated::trim_blanks(field);
}

std::optional<std::chrono::year_month_day> parse_date(std::string_view text) {
  if (auto date = dated::parse_iso_date(text)) return date;
  return dated::parse_brazilian_date(text);
}

std::string_view without_mark(std::string_view bytes) {
  if (bytes.starts_with(byte_order_mark)) bytes.remove_prefix(byte_order_mark.size());
  return bytes;
}

}  // namespace

bool looks_like_date_value_csv(std::string_view bytes) {
  dated::Lines lines(without_mark(bytes));
  std::string_view header;
  if (!lines.next(header)) return false;
  const std::optional<char> separator = separator_of(header);
  if (!separator) return false;
  std::string_view line;
  while (lines.next(line)) {
    if (dated::trim_blanks(line).empty()) continue;
    // The first line that is not blank settles the answer, whatever follows it.
    return parse_date(bare(fields_of(line, *separator).front())).has_value();
  }
  return false;
}

std::string why_not_date_value_csv(std::string_view bytes) {
  // The mark is dropped before the test for emptiness, or a file holding nothing else would not
  // count as empty.
  bytes = without_mark(bytes);
  if (bytes.find_first_not_of(" \t\r\n") == std::string_view::npos) return "arquivo vazio";
  dated::Lines lines(bytes);
  std::string_view header;
  // The result needs no check, since the text is known to hold something besides blanks.
  lines.next(header);
  const std::optional<char> separator = separator_of(header);
  if (!separator)
    return "a linha " + std::to_string(lines.number()) + " não tem separador (\";\", \",\" ou tabulação)";
  std::string_view line;
  while (lines.next(line)) {
    if (dated::trim_blanks(line).empty()) continue;
    // An empty reason means that the format was recognised.
    if (parse_date(bare(fields_of(line, *separator).front()))) return {};
    return "datas em formato não reconhecido na linha " + std::to_string(lines.number()) +
           ": esperado DD/MM/AAAA ou AAAA-MM-DD";
  }
  return "só a linha de cabeçalho, sem linhas de dados";
}

dated::DailySeries read_date_value_csv(std::string_view bytes, std::string_view file_name) {
  dated::Lines lines(without_mark(bytes));
  std::string_view header;
  if (!lines.next(header)) dated::fail_in_file(file_name, "arquivo vazio (esperava uma linha de cabeçalho)");
  const std::optional<char> separator = separator_of(header);
  if (!separator)
    dated::fail_at_line(file_name, lines.number(), "cabeçalho sem separador (esperava \";\", \",\" ou tabulação)");
  // With "," as separator a decimal comma would split a value in two.
  const std::string comma_hint = *separator == ',' ? "; com o separador \",\" a vazão usa ponto decimal" : "";
  const std::string number_expected = *separator == ',' ? "um número com ponto decimal" : "um número";
  const std::size_t header_fields = fields_of(header, *separator).size();
  dated::DayCollector days(file_name);
  std::string_view line;
  while (lines.next(line)) {
    if (dated::trim_blanks(line).empty()) continue;
    const std::vector<std::string_view> fields = fields_of(line, *separator);
    // Trailing separators are forgiven: under a two-field header, "2001-01-31;1.5;;" has four
    // fields but only two filled. "31/01/2001,1,5" has three filled and is refused, with the hint
    // about the decimal point. The count stops at 1, so the date field is always counted.
    std::size_t filled = fields.size();  // up to the last field not blank
    while (filled > 1 && dated::trim_blanks(fields[filled - 1]).empty()) --filled;
    if (filled > header_fields)
      dated::fail_at_line(file_name, lines.number(),
                          std::to_string(filled) + " campos (esperava no máximo " +
                              std::to_string(header_fields) + ", como o cabeçalho" + comma_hint + ")");
    const std::string_view date_text = bare(fields.front());
    const auto date = parse_date(date_text);
    if (!date)
      dated::fail_at_line(file_name, lines.number(),
                          "data inválida \"" + std::string(date_text) + "\" (esperava AAAA-MM-DD ou DD/MM/AAAA)");
    // This counts all fields, blank ones included: "2001-01-31;" passes and gives a missing flow,
    // while "2001-01-31" alone is an error.
    if (fields.size() < 2)
      dated::fail_at_line(file_name, lines.number(), "falta a vazão depois da data");
    const std::string_view value = bare(fields[1]);
    std::optional<double> flow;
    // An empty field, "NA" and "-" leave the flow unset, and the day is still added below as a
    // missing one.
    if (!value.empty() && value != "NA" && value != "-") {
      flow = dated::parse_flow(value, '.');
      // The decimal comma is a second try, skipped when the comma separates fields: there even a
      // quoted "1,5", which arrives here whole, gets no such reading.
      if (!flow && *separator != ',') flow = dated::parse_flow(value, ',');
      if (!flow)
        dated::fail_at_line(file_name, lines.number(),
                            "vazão inválida \"" + std::string(value) + "\" (esperava " + number_expected +
                                ", vazio, NA ou -)");
      dated::require_storable_flow(file_name, lines.number(), value, *flow);
    }
    // The line number goes along with each day, missing flows included.
    days.add(std::chrono::sys_days(*date), flow, lines.number());
  }
  dated::DailySeries series;
  // Called once, after the last line, to move what was collected into the series.
  days.finish(series);
  return series;
}

}  // namespace cp::input::date_value_csv
