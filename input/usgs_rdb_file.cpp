/*
 * Parses RDB text in one forward pass, then goes back to the leading comments for the station's
 * name. The names line fixes the column indexes, the formats line confirms that the layout is the
 * expected one, and each row then yields a date, an optional flow in m³/s and flags, which go to a
 * DayCollector that fills the series at the end. One Lines object is shared by all these steps, so
 * their order matters: each takes up where the one before stopped. A fault in the layout or in a
 * row ends the reading with an error.
 */
#include "input/usgs_rdb_file.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "common/ascii_digit.h"
#include "input/dated_error.h"
#include "input/day_collector.h"
#include "input/day_text.h"

namespace cp::input::usgs_rdb {

namespace {

// The daily mean discharge's column: parameter 00060, statistic 00003.
constexpr std::string_view discharge_suffix = "_00060_00003";

bool is_comment(std::string_view line) { return line.starts_with('#'); }

bool is_blank(std::string_view line) { return dated::trim_blanks(line).empty(); }

// A column format: digits, then s (text), d (date) or n (number).
bool is_column_format(std::string_view field) {
  // A lone letter must be refused here, since all_of is true for an empty run of digits: "5s"
  // passes, "s" does not.
  if (field.size() < 2) return false;
  const char kind = field.back();
  if (kind != 's' && kind != 'd' && kind != 'n' && kind != 'S' && kind != 'D' && kind != 'N') return false;
  field.remove_suffix(1);
  return std::all_of(field.begin(), field.end(), common::is_digit);
}

// The index of the column `name` in `names`, if it is there.
std::optional<std::size_t> column_named(const std::vector<std::string_view>& names, std::string_view name) {
  // The match is exact, letter case included, and the first of two equal names wins.
  const auto at = std::find(names.begin(), names.end(), name);
  if (at == names.end()) return std::nullopt;
  return static_cast<std::size_t>(at - names.begin());
}

// The flags of a qualifier field, its codes separated by ':' ("A:e"): A
// approved, P provisional, e estimated; other codes (<, >, R, &, ...) are
// not kept.
dated::DayFlags qualifier_flags(std::string_view codes) {
  dated::DayFlags flags = 0;
  // Codes are compared whole and their flags combined: "A:e" gives approved and estimated, while
  // "A:<" gives approved alone.
  for (const std::string_view code : dated::split_fields(dated::trim_blanks(codes), ':')) {
    if (code == "A") flags |= dated::day_flag::approved;
    if (code == "P") flags |= dated::day_flag::provisional;
    if (code == "e") flags |= dated::day_flag::estimated;
  }
  return flags;
}

// The first column whose name ends in _00060_00003.
std::optional<std::size_t> discharge_column(const std::vector<std::string_view>& names) {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i].ends_with(discharge_suffix)) return i;
  return std::nullopt;
}

// The station's name from the comment line "#    USGS <site_no> <name>"
// that the file's list of sites holds; empty when there is none.
std::string station_name(std::string_view bytes, std::string_view site_no) {
  // The blank after the number keeps a site from matching a longer one that starts with the same
  // digits, as 0123 would match 01234.
  const std::string prefix = "USGS " + std::string(site_no) + " ";
  dated::Lines lines(bytes);
  std::string_view line;
  // The search ends at the first line that does not start with '#', a blank one included, so data
  // rows are never searched. That first '#' also makes substr(1) valid.
  while (lines.next(line) && is_comment(line)) {
    const std::string_view text = dated::trim_blanks(line.substr(1));
    if (text.starts_with(prefix)) return std::string(dated::trim_blanks(text.substr(prefix.size())));
  }
  return {};
}

// Takes the next line that is neither a comment nor blank; false at the end.
bool next_content_line(dated::Lines& lines, std::string_view& line) {
  while (lines.next(line))
    if (!is_comment(line) && !is_blank(line)) return true;
  return false;
}

}  // namespace

// Only the first content line is judged. A start that holds nothing but comments and blank lines
// gives false.
bool looks_like_usgs_rdb(std::string_view bytes) {
  dated::Lines lines(bytes);
  std::string_view line;
  if (!next_content_line(lines, line)) return false;
  const std::vector<std::string_view> names = dated::split_fields(line, '\t');
  return column_named(names, "site_no") && column_named(names, "datetime");
}

dated::DailySeries read_usgs_rdb(std::string_view bytes, std::string_view file_name) {
  dated::Lines lines(bytes);
  std::string_view line;
  if (!next_content_line(lines, line))
    dated::fail_in_file(file_name, "falta a linha de nomes das colunas (esperava site_no, datetime e a vazão "
                                   "separados por tabulação)");
  const std::size_t names_line = lines.number();
  const std::vector<std::string_view> names = dated::split_fields(line, '\t');
  // Turns a column that was not found into an error at the names line; past that check the index
  // can be used without another test.
  const auto require = [&](std::optional<std::size_t> column, std::string_view what) {
    if (!column) dated::fail_at_line(file_name, names_line, "falta a coluna " + std::string(what) + " na linha de nomes");
    return *column;
  };
  const std::size_t site_column = require(column_named(names, "site_no"), "site_no");
  const std::size_t date_column = require(column_named(names, "datetime"), "datetime");
  const std::size_t flow_column =
      require(discharge_column(names), "de vazão média diária (nome terminado em _00060_00003)");
  // The qualifier belongs to the flow column chosen above: for "1_00060_00003" it is
  // "1_00060_00003_cd". It may be absent, and then no day has flags.
  const std::optional<std::size_t> qualifier_column = column_named(names, std::string(names[flow_column]) + "_cd");

  // Taken with next() and not next_content_line(): the formats must follow the names directly, and
  // a comment or blank line between them is refused.
  if (!lines.next(line))
    dated::fail_at_line(file_name, names_line, "falta a linha de formatos das colunas depois desta (como 5s 15s 20d 14n)");
  const std::vector<std::string_view> formats = dated::split_fields(line, '\t');
  // Checked before the count, so that a data row standing here, where the formats line was left
  // out, is reported as an invalid format and not as a wrong number of columns.
  for (const std::string_view format : formats)
    if (!is_column_format(format))
      dated::fail_at_line(file_name, lines.number(),
                          "formato de coluna inválido \"" + std::string(format) +
                              "\" (esperava a linha de formatos das colunas, como 5s 15s 20d 14n)");
  if (formats.size() != names.size())
    dated::fail_at_line(file_name, lines.number(),
                        std::to_string(formats.size()) + " formatos para " + std::to_string(names.size()) +
                            " colunas (esperava um formato por coluna da linha " + std::to_string(names_line) + ")");

  dated::DayCollector days(file_name);
  std::optional<std::string_view> site_no;
  std::size_t site_line = 0;
  while (next_content_line(lines, line)) {
    const std::vector<std::string_view> fields = dated::split_fields(line, '\t');
    // With as many fields as names, every column index found in the names line is in range for
    // this row.
    if (fields.size() != names.size())
      dated::fail_at_line(file_name, lines.number(),
                          std::to_string(fields.size()) + " campos (esperava " + std::to_string(names.size()) +
                              ", separados por tabulação, como na linha " + std::to_string(names_line) + ")");
    const std::string_view site = dated::trim_blanks(fields[site_column]);
    // The first row sets the station, and its line number is kept so that the message for a
    // differing row can point to both.
    if (!site_no) {
      site_no = site;
      site_line = lines.number();
    } else if (site != *site_no) {
      dated::fail_at_line(file_name, lines.number(),
                          "estação \"" + std::string(site) + "\" diferente da estação \"" + std::string(*site_no) +
                              "\" da linha " + std::to_string(site_line) + " (esperava uma só estação)");
    }
    const std::string_view date_text = dated::trim_blanks(fields[date_column]);
    const auto date = dated::parse_iso_date(date_text);
    if (!date)
      dated::fail_at_line(file_name, lines.number(),
                          "data inválida \"" + std::string(date_text) + "\" (esperava AAAA-MM-DD)");
    std::optional<double> flow = dated::parse_flow(fields[flow_column], '.');
    // Converted before the check below, so the limit applies to the value in m³/s that is stored,
    // while the message quotes the file's own text. As an example, 100 ft³/s becomes about 2.83
    // m³/s.
    if (flow) *flow *= dated::cubic_metres_per_cubic_foot;
    if (flow) dated::require_storable_flow(file_name, lines.number(), dated::trim_blanks(fields[flow_column]), *flow);
    const dated::DayFlags flags = qualifier_column ? qualifier_flags(fields[*qualifier_column]) : 0;
    // A day without a number is added too, which keeps its flags.
    days.add(std::chrono::sys_days(*date), flow, lines.number(), flags);
  }
  dated::DailySeries series;
  days.finish(series);
  series.station_code = std::string(*site_no);
  // The name needs a second look at the bytes, because the comments come before the rows that tell
  // which site to search for.
  series.station_name = station_name(bytes, *site_no);
  return series;
}

}  // namespace cp::input::usgs_rdb
