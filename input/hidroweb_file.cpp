#include "input/hidroweb_file.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/latin1_text.h"
#include "common/visible_text.h"
#include "input/dated_error.h"
#include "input/day_text.h"

namespace cp::input::hidroweb {

namespace {

using std::chrono::year_month;

// How far looks_like_hidroweb() looks for the header: the agency's files
// put 13 or 20 lines of text before it.
constexpr std::size_t recognised_lines = 40;
// A second bound beside the line count: bytes without line breaks would otherwise be searched as
// one huge line.
constexpr std::size_t recognised_bytes = 64 * 1024;

constexpr std::size_t slots_per_month = 31;

// Folds ASCII letters only, whatever the locale; accented ISO 8859-1 bytes pass through and must
// match exactly.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_name(std::string_view a, std::string_view b) {
  // The four-iterator form also compares lengths, so "Data" does not match a longer name that
  // begins with it.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return lower(x) == lower(y); });
}

// A line's text without its blanks and the "//" the older files open every
// line before the data with.
std::string_view without_comment_mark(std::string_view line) {
  line = dated::trim_blanks(line);
  // Trimmed again because blanks may stand on both sides of the mark, as in "  // EstacaoCodigo".
  if (line.starts_with("//")) line = dated::trim_blanks(line.substr(2));
  return line;
}

bool is_header(std::string_view line) {
  const std::string_view text = without_comment_mark(line);
  // With no ';' in the line, find() gives npos and the whole line is compared.
  return same_name(dated::trim_blanks(text.substr(0, text.find(';'))), "EstacaoCodigo");
}

// The value of a text line "KEY: ..." before the header for one of `keys`,
// in UTF-8; empty for any other line.
std::string value_in_text_line(std::string_view line, std::initializer_list<std::string_view> keys) {
  const std::string_view text = without_comment_mark(line);
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return {};
  const std::string_view key = dated::trim_blanks(text.substr(0, colon));
  if (std::none_of(keys.begin(), keys.end(), [&](std::string_view name) { return same_name(key, name); })) return {};
  return common::utf8_from_latin1(dated::trim_blanks(text.substr(colon + 1)));
}

// A text of the file in a message: in UTF-8, its control bytes seen.
std::string quoted(std::string_view text) {
  std::string quoted_text(1, '"');
  quoted_text += common::visible_text(common::utf8_from_latin1(text));
  quoted_text += '"';
  return quoted_text;
}

std::string two_digits(unsigned value) {
  std::string text = std::to_string(value);
  if (text.size() < 2) text.insert(0, 1, '0');
  return text;
}

std::string month_text(year_month month) {
  return two_digits(static_cast<unsigned>(month.month())) + "/" + std::to_string(static_cast<int>(month.year()));
}

// `day` counts from 1: 3 gives "Vazao03", 12 gives "Vazao12".
std::string flow_column_name(std::size_t day) { return "Vazao" + two_digits(static_cast<unsigned>(day)); }

// The flags of a VazaoNNStatus field: 1 real, 2 estimado, 3 duvidoso, 4
// régua seca; none for 0 (branco), an empty field or any other text.
dated::DayFlags status_flags(std::string_view status) {
  if (status.size() != 1) return 0;
  switch (status.front()) {
    case '1': return dated::day_flag::real;
    case '2': return dated::day_flag::estimated;
    case '3': return dated::day_flag::doubtful;
    case '4': return dated::day_flag::dry_gauge;
    default: return 0;
  }
}

// The positions of the columns read, found by name in the header line.
struct Columns {
  std::size_t station = 0;
  std::size_t level = 0;
  std::size_t date = 0;
  std::array<std::size_t, slots_per_month> flows{};
  std::array<std::optional<std::size_t>, slots_per_month> statuses{};  // VazaoNNStatus, when the file has it
  std::optional<std::size_t> name;  // NomeEstacao, when the file has it
  std::size_t width = 0;            // the header's fields, a trailing ';' not counted
};

// The fields of `line` into `fields`, without the empty one (blanks aside)
// a trailing ';' leaves after more than `width` fields. The blanks around
// each field are removed where it is read.
void fields_of(std::string_view line, std::size_t width, std::vector<std::string_view>& fields) {
  dated::split_fields(line, ';', fields);
  if (fields.size() > width && dated::trim_blanks(fields.back()).empty()) fields.pop_back();
}

Columns find_columns(std::string_view header, std::size_t line, std::string_view file) {
  std::vector<std::string_view> names = dated::split_fields(without_comment_mark(header), ';');
  for (std::string_view& name : names) name = dated::trim_blanks(name);
  if (names.size() > 1 && names.back().empty()) names.pop_back();
  const auto find = [&](std::string_view wanted) -> std::optional<std::size_t> {
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (!same_name(names[i], wanted)) continue;
      if (found) dated::fail_at_line(file, line, "coluna " + std::string(wanted) + " repetida no cabeçalho");
      found = i;
    }
    return found;
  };
  const auto require = [&](std::string_view wanted) {
    const std::optional<std::size_t> found = find(wanted);
    if (!found)
      dated::fail_at_line(file, line,
                          "cabeçalho sem a coluna " + std::string(wanted) +
                              " (esperava EstacaoCodigo, NivelConsistencia, Data e Vazao01 a Vazao31)");
    return *found;
  };
  Columns columns;
  columns.station = require("EstacaoCodigo");
  columns.level = require("NivelConsistencia");
  columns.date = require("Data");
  for (std::size_t day = 1; day <= slots_per_month; ++day) columns.flows[day - 1] = require(flow_column_name(day));
  for (std::size_t day = 1; day <= slots_per_month; ++day) {
    const std::string wanted = flow_column_name(day) + "Status";
    const auto at = std::find_if(names.begin(), names.end(), [&](std::string_view n) { return same_name(n, wanted); });
    if (at != names.end()) columns.statuses[day - 1] = static_cast<std::size_t>(at - names.begin());
  }
  columns.name = find("NomeEstacao");
  columns.width = names.size();
  return columns;
}

// "hh:mm" or "hh:mm:ss": the time a Data field may carry, not read further.
bool is_time_of_day(std::string_view text) {
  if (text.size() != 5 && text.size() != 8) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Indexes 2 and 5 leave remainder 2 when divided by 3: those are the colons of "hh:mm:ss", and
    // the other places must be digits.
    const bool colon_place = i % 3 == 2;
    if (colon_place ? text[i] != ':' : (text[i] < '0' || text[i] > '9')) return false;
  }
  return true;
}

// The month of a Data field: its first day as 01/MM/AAAA or AAAA-MM-DD,
// possibly followed by blanks and the time of day.
std::optional<year_month> parse_month(std::string_view text) {
  // "01/03/1975 00:00:00" is cut at its blank: the tail must look like a time, and "01/03/1975"
  // goes on to the date parsers.
  const std::size_t blank = text.find_first_of(" \t");
  if (blank != std::string_view::npos) {
    if (!is_time_of_day(dated::trim_blanks(text.substr(blank)))) return std::nullopt;
    text = text.substr(0, blank);
  }
  std::optional<std::chrono::year_month_day> day = dated::parse_brazilian_date(text);
  if (!day) day = dated::parse_iso_date(text);
  // A row stands for a whole month, so "15/03/1975" is refused and not taken as March.
  if (!day || day->day() != std::chrono::day(1)) return std::nullopt;
  return day->year() / day->month();
}

// One data row: a month at one consistency level. Only its month's days
// are written.
struct MonthRow {
  year_month month;
  int level = 0;
  std::size_t line = 0;
  std::array<std::optional<double>, slots_per_month> flows;
  std::array<dated::DayFlags, slots_per_month> flags;  // from the VazaoNNStatus columns
};

// The number of `month` counted from January of year 0.
int month_number(year_month month) {
  return static_cast<int>(month.year()) * 12 + static_cast<int>(static_cast<unsigned>(month.month())) - 1;
}

year_month month_of_number(int number) {
  return std::chrono::year(number / 12) / std::chrono::month(static_cast<unsigned>(number % 12 + 1));
}

// The row of each month at each level, in an array by month from the
// earliest month seen to the latest: a file's months are a few hundred in a
// row, and looking one up is an index where a tree of them cost a search
// and a node each (with the rows' room made once and each row's blanks
// removed only from the fields read, a 40-year station's row went from
// 4 350 to 3 660 instructions, bench/run_station_cpu_bench.sh).
class MonthSlots {
 public:
  static constexpr std::size_t none = 0;

  // The slot of `month` at `level` (raw_level or consisted_level): the
  // index in the rows plus one, or `none`; made when new.
  std::size_t& at(year_month month, int level) {
    const int number = month_number(month);
    if (slots_.empty()) {
      first_ = number;
      slots_.resize(1);
    } else if (number < first_) {
      const auto more = std::max<std::size_t>(static_cast<std::size_t>(first_ - number), slots_.size());
      slots_.insert(slots_.begin(), more, Slot{});
      first_ -= static_cast<int>(more);
    } else if (static_cast<std::size_t>(number - first_) >= slots_.size()) {
      slots_.resize(std::max(static_cast<std::size_t>(number - first_) + 1, 2 * slots_.size()));
    }
    return slots_[static_cast<std::size_t>(number - first_)][static_cast<std::size_t>(level - raw_level)];
  }

  // The months from the earliest to the latest, each with its slot at
  // each level (raw first).
  template <typename Visit>
  void each(Visit visit) const {
    for (std::size_t i = 0; i < slots_.size(); ++i) visit(month_of_number(first_ + static_cast<int>(i)), slots_[i]);
  }

  using Slot = std::array<std::size_t, 2>;

 private:
  int first_ = 0;
  std::vector<Slot> slots_;
};

// Reads the rows after the header, checking each one whole, and the station
// they all name.
class RowReader {
 public:
  // Keeps a reference to `columns` and a view of `file`, so both must outlive the reader.
  RowReader(std::string_view file, const Columns& columns, std::size_t header_line)
      : file_(file), columns_(columns), header_line_(header_line) {}

  // Makes room for `count` rows, so that they are not copied as they come.
  void reserve(std::size_t count) { rows_.reserve(count); }

  void add(std::string_view line_text, std::size_t line) {
    if (is_header(line_text))
      dated::fail_at_line(file_, line, "cabeçalho repetido (o primeiro na linha " + std::to_string(header_line_) + ")");
    fields_of(line_text, columns_.width, fields_);
    const std::vector<std::string_view>& fields = fields_;
    if (fields.size() != columns_.width)
      dated::fail_at_line(file_, line,
                          std::to_string(fields.size()) + " campos (esperava " + std::to_string(columns_.width) +
                              ", como o cabeçalho da linha " + std::to_string(header_line_) + ")");
    const auto field = [&](std::size_t column) { return dated::trim_blanks(fields[column]); };
    check_station(field(columns_.station), line);
    if (columns_.name && station_name_.empty()) station_name_ = common::utf8_from_latin1(field(*columns_.name));

    // Read in its place at the end of the rows: a failure ends the reading.
    MonthRow& row = rows_.emplace_back();
    row.line = line;
    const std::string_view level = field(columns_.level);
    if (level != "1" && level != "2")
      dated::fail_at_line(file_, line,
                          "coluna NivelConsistencia: nível inválido " + quoted(level) + " (esperava 1 ou 2)");
    row.level = level == "1" ? raw_level : consisted_level;
    const std::string_view date = field(columns_.date);
    const std::optional<year_month> month = parse_month(date);
    if (!month)
      dated::fail_at_line(file_, line,
                          "coluna Data: data inválida " + quoted(date) +
                              " (esperava 01/MM/AAAA ou AAAA-MM-DD, talvez seguida da hora)");
    row.month = *month;
    const unsigned days = static_cast<unsigned>((row.month / std::chrono::last).day());
    for (std::size_t day = 1; day <= days; ++day) {
      const std::optional<std::size_t> status = columns_.statuses[day - 1];
      row.flags[day - 1] = status ? status_flags(field(*status)) : dated::DayFlags{0};
      const std::string_view value = field(columns_.flows[day - 1]);
      row.flows[day - 1].reset();
      if (value.empty()) continue;
      row.flows[day - 1] = dated::parse_flow(value, ',');
      if (!row.flows[day - 1])
        dated::fail_at_line(file_, line,
                            "coluna " + flow_column_name(day) + ": vazão inválida " + quoted(value) +
                                " (esperava um número com vírgula decimal, como 93,4, ou vazio)");
      dated::require_storable_flow(file_, line, value, *row.flows[day - 1]);
    }
    std::size_t& slot = months_.at(row.month, row.level);
    if (slot != MonthSlots::none)
      dated::fail_at_line(file_, line,
                          "mês " + month_text(row.month) + " repetido no nível de consistência " +
                              std::to_string(row.level) + " (também na linha " + std::to_string(rows_[slot - 1].line) +
                              ")");
    slot = rows_.size();
  }

  const std::vector<MonthRow>& rows() const { return rows_; }
  const MonthSlots& months() const { return months_; }
  const std::string& station_code() const { return station_code_; }
  const std::string& station_name() const { return station_name_; }

 private:
  // The first row's code is kept as the file has it: the same bytes are
  // the same code, without converting each row's.
  void check_station(std::string_view code, std::size_t line) {
    if (code.empty()) dated::fail_at_line(file_, line, "coluna EstacaoCodigo vazia (esperava o código da estação)");
    if (station_line_ == 0) {
      station_bytes_ = code;
      station_code_ = common::utf8_from_latin1(code);
      station_line_ = line;
    } else if (code != station_bytes_) {
      dated::fail_at_line(file_, line,
                          "estação " + quoted(code) + " diferente da estação \"" + common::visible_text(station_code_) +
                              "\" da linha " + std::to_string(station_line_) + " (esperava uma só estação por arquivo)");
    }
  }

  std::string_view file_;
  const Columns& columns_;
  std::size_t header_line_;
  std::string_view station_bytes_;  // the first row's code, in the file's bytes
  std::string station_code_;
  std::size_t station_line_ = 0;
  std::string station_name_;
  std::vector<std::string_view> fields_;  // the fields of the row being read
  std::vector<MonthRow> rows_;
  MonthSlots months_;
};

std::string levels_text(std::span<const int> levels) {
  std::string text;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    // {2, 1} gives "2 ou 1", and a single level stands alone.
    if (i > 0) text += i + 1 == levels.size() ? " ou " : ", ";
    text += std::to_string(levels[i]);
  }
  return text;
}

// The days from the first to the last month with a row at one of `levels`,
// each month from its row at the first of `levels` it has.
void gather_days(const RowReader& reader, std::span<const int> levels, std::string_view file,
                 dated::DailySeries& series) {
  std::vector<std::pair<year_month, const MonthRow*>> chosen;
  reader.months().each([&](year_month month, const MonthSlots::Slot& slot) {
    for (const int level : levels) {
      const std::size_t row = slot[static_cast<std::size_t>(level - raw_level)];
      if (row == MonthSlots::none) continue;
      chosen.emplace_back(month, &reader.rows()[row - 1]);
      return;
    }
  });
  if (chosen.empty()) dated::fail_in_file(file, "nenhum mês com nível de consistência " + levels_text(levels));
  const year_month first = chosen.front().first;
  const year_month last = chosen.back().first;
  series.first_day = std::chrono::sys_days(first / 1);
  const std::chrono::sys_days end = std::chrono::sys_days(last / std::chrono::last) + std::chrono::days(1);
  const auto count = static_cast<std::size_t>((end - series.first_day).count());
  series.flows.assign(count, std::nullopt);
  series.levels.assign(count, dated::Level::none);
  series.flags.assign(count, 0);
  for (const auto& [month, row] : chosen) {
    const auto offset = static_cast<std::ptrdiff_t>((std::chrono::sys_days(month / 1) - series.first_day).count());
    const unsigned days = static_cast<unsigned>((month / std::chrono::last).day());
    std::copy_n(row->flows.begin(), days, series.flows.begin() + offset);
    std::copy_n(row->flags.begin(), days, series.flags.begin() + offset);
    const dated::Level level = row->level == raw_level ? dated::Level::raw : dated::Level::consisted;
    std::fill_n(series.levels.begin() + offset, days, level);
  }
}

// The lines of `bytes`, the last one without its end counted: a search
// call a line, where a count of the bytes took 3.5 instructions a byte.
std::size_t line_count(std::string_view bytes) {
  std::size_t count = 1;
  for (std::size_t end = bytes.find('\n'); end != std::string_view::npos; end = bytes.find('\n', end + 1)) ++count;
  return count;
}

}  // namespace

bool looks_like_hidroweb(std::string_view bytes) {
  dated::Lines lines(bytes.substr(0, recognised_bytes));
  std::string_view line;
  // The count is tested before the next line is taken, so no line beyond the limit is examined.
  while (lines.number() < recognised_lines && lines.next(line))
    if (is_header(line)) return true;
  return false;
}

dated::DailySeries read_hidroweb(std::string_view bytes, std::string_view file_name, std::span<const int> levels) {
  dated::DailySeries series;
  dated::Lines lines(bytes);
  std::string_view line;
  std::string text_name;
  bool header_found = false;
  while (lines.next(line)) {
    header_found = is_header(line);
    if (header_found) break;
    if (std::string name = value_in_text_line(line, {"Nome", "NomeEstacao"}); !name.empty()) text_name = std::move(name);
    if (std::string river = value_in_text_line(line, {"Rio", "NomeRio"}); !river.empty()) series.river = std::move(river);
  }
  if (!header_found)
    dated::fail_in_file(file_name, "nenhuma linha de cabeçalho EstacaoCodigo (esperava um arquivo Hidroweb)");
  const std::size_t header_line = lines.number();
  const Columns columns = find_columns(line, header_line, file_name);

  RowReader rows(file_name, columns, header_line);
  rows.reserve(line_count(lines.rest()));
  while (lines.next(line))
    if (!dated::trim_blanks(line).empty()) rows.add(line, lines.number());
  if (rows.rows().empty())
    dated::fail_in_file(file_name,
                        "nenhuma linha de dados depois do cabeçalho da linha " + std::to_string(header_line));
  gather_days(rows, levels, file_name, series);
  series.station_code = rows.station_code();
  series.station_name = text_name.empty() ? rows.station_name() : text_name;
  return series;
}

}  // namespace cp::input::hidroweb
