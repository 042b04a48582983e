/*
 * Checks the reading of Hidroweb station downloads, where a row holds one month at one consistency
 * level, into one continuous daily series. A typical input is built in memory: rows and a layout
 * go through a generator that writes text lines, header and data rows, and the reader gets those
 * bytes, a file name for its messages and the levels in order of preference. Flows, levels and
 * flags are compared by day index from the first day of the first month used. Further tests cover
 * broken files and their messages, recognition of the format, and thousands of randomly damaged
 * downloads.
 */
#include "input/hidroweb_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "input/dated_error.h"
#include "support/expect_error.h"

using namespace cp;

namespace {

using Days = std::vector<std::optional<double>>;

// One row of a download: a month at one consistency level, its daily
// values as the file writes them (day 1 first; days not given are empty).
struct Row {
  // Written under Data exactly as given, so a case can pass another date form or an invalid date.
  std::string date;
  // Written as a plain number with no range check: a case passes 3 to provoke the invalid level
  // error.
  int level;
  std::vector<std::string> flows;
  // Rows share this default so that a file has one station; cases override it to get a second
  // station or an empty code.
  std::string code = "56425000";
  std::string empty_status = "0";  // the status written beside an empty value
  std::vector<std::string> statuses = {};  // day 1 first: VazaoNNStatus, instead of the above
};

// The columns of a download's header, as the agency lists them.
std::vector<std::string> agency_columns() {
  // These 16 names plus 31 values and 31 statuses make 78 columns, the number that the field count
  // messages expect.
  std::vector<std::string> names = {"EstacaoCodigo", "NivelConsistencia", "Data",         "Hora",
                                    "MediaDiaria",   "MetodoObtencaoVazoes", "Maxima",    "Minima",
                                    "Media",         "DiaMaxima",         "DiaMinima",    "MaximaStatus",
                                    "MinimaStatus",  "MediaStatus",       "MediaAnual",   "MediaAnualStatus"};
  for (int day = 1; day <= 31; ++day) names.push_back("Vazao" + std::string(day < 10 ? "0" : "") + std::to_string(day));
  for (int day = 1; day <= 31; ++day)
    names.push_back("Vazao" + std::string(day < 10 ? "0" : "") + std::to_string(day) + "Status");
  return names;
}

// How the file around the rows is written.
struct Layout {
  int text_lines = 13;         // lines of text before the header
  bool old_form = false;       // "//" opens every line up to the header
  std::string line_end = "\r\n";
  bool trailing_separator = true;  // data rows end with ';'
  // The header and the fields of each row both follow this list, so reordering or removing names
  // changes the two together.
  std::vector<std::string> columns = agency_columns();
  std::vector<std::string> extra_text;  // further text lines before the header
};

// Only A to Z change, whatever the locale; bytes of accented ISO-8859-1 letters stay as they are.
std::string lower_case(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// The field of `row` under the column `name` (letter case ignored).
std::string field(const Row& row, const std::string& name) {
  // Blanks around the name are cut for the lookup, since a layout may pad its column names. The
  // name must hold some other character: with none, substr would throw.
  const std::size_t first = name.find_first_not_of(' ');
  const std::string key = lower_case(name.substr(first, name.find_last_not_of(' ') - first + 1));
  if (key == "estacaocodigo") return row.code;
  if (key == "nivelconsistencia") return std::to_string(row.level);
  if (key == "data") return row.date;
  if (key == "mediadiaria" || key == "metodoobtencaovazoes") return "1";
  // Matches both VazaoNN and VazaoNNStatus. The two characters after the first five are the day,
  // so "vazao07status" gives 7; the length test makes sure that they are there for stoi.
  if (key.starts_with("vazao") && key.size() >= 7) {
    const std::size_t day = static_cast<std::size_t>(std::stoi(key.substr(5, 2)));
    // Days past the end of the list count as empty.
    const std::string value = day <= row.flows.size() ? row.flows[day - 1] : "";
    // A status given for the day wins, even beside an empty value. Without one, a value gets 1 and
    // an empty field the row's empty_status.
    if (key.ends_with("status") && day <= row.statuses.size()) return row.statuses[day - 1];
    if (key.ends_with("status")) return value.empty() ? row.empty_status : "1";
    return value;
  }
  // Other columns, such as Hora or NomeEstacao, are left empty.
  return "";
}

// A Hidroweb download of `rows` written as `layout` says.
std::string hidroweb_file(const std::vector<Row>& rows, const Layout& layout = {}) {
  const std::string mark = layout.old_form ? "//" : "";
  std::string bytes;
  // The literal is split after \xF5 because a hex escape takes in the hex digits that follow it,
  // and the e of "es" would become part of it.
  for (int i = 1; i <= layout.text_lines; ++i)
    bytes += mark + "Sistema de Informa\xE7\xF5" "es Hidrol\xF3gicas - texto " + std::to_string(i) + layout.line_end;
  for (const std::string& text : layout.extra_text) bytes += mark + text + layout.line_end;
  bytes += mark;
  // The header ends with a separator in each layout; trailing_separator affects the data rows
  // alone.
  for (const std::string& name : layout.columns) bytes += name + ";";
  bytes += layout.line_end;
  for (const Row& row : rows) {
    std::string line;
    for (const std::string& name : layout.columns) line += field(row, name) + ";";
    // Drops the separator after the last field, which leaves the number of fields as it was.
    if (!layout.trailing_separator) line.pop_back();
    bytes += line + layout.line_end;
  }
  return bytes;
}

// The messages expected below begin with this name.
const std::string file = "vazoes_56425000.csv";
// Consisted rows first, raw rows for the months without one.
const std::vector<int> default_levels = {2, 1};

input::dated::DailySeries read(const std::string& bytes, const std::vector<int>& levels = default_levels) {
  return input::hidroweb::read_hidroweb(bytes, file, levels);
}

// `count` missing days with the values `given` (day index from 0 -> flow).
Days days_with(std::size_t count, const std::map<std::size_t, double>& given) {
  // at() throws on an index past count, so a wrong expectation fails the test instead of writing
  // outside the list.
  Days days(count);
  for (const auto& [index, flow] : given) days.at(index) = flow;
  return days;
}

std::chrono::sys_days day(int year, unsigned month, unsigned day_of_month) {
  return std::chrono::year_month_day{std::chrono::year(year), std::chrono::month(month), std::chrono::day(day_of_month)};
}

// January 2000 raw and consisted, February raw only, March consisted only:
// raw values in tens, consisted values in twenties.
std::vector<Row> two_levels() {
  // In January the consisted row leaves day 2 empty where the raw row has 12, which tells a choice
  // made by month from one made by day.
  return {{"01/01/2000", 1, {"11", "12"}}, {"01/01/2000", 2, {"21", "", "23"}},
          {"01/02/2000", 1, {"", "14"}},   {"01/03/2000", 2, {"", "", "", "24"}}};
}

TEST(HidrowebFile, LevelsChooseEachMonth) {
  const std::string bytes = hidroweb_file(two_levels());
  // A month comes whole from the first level in the list that has a row for it. With {2, 1},
  // January takes 21 and 23 from the consisted row and day 2 stays missing, although the raw row
  // has 12. With {1} the series is 60 days long, 31 + 29, because March has no raw row.
  struct Case {
    std::vector<int> levels;
    std::size_t days;  // from 2000-01-01
    std::map<std::size_t, double> flows;
  };
  // Day indexes: January 0-30, February 31-59 (2000 is a leap year), March 60-90.
  const Case cases[] = {
      {{2, 1}, 91, {{0, 21}, {2, 23}, {32, 14}, {63, 24}}},
      {{1, 2}, 91, {{0, 11}, {1, 12}, {32, 14}, {63, 24}}},
      {{1}, 60, {{0, 11}, {1, 12}, {32, 14}}},
      {{2}, 91, {{0, 21}, {2, 23}, {63, 24}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.levels));
    const input::dated::DailySeries series = read(bytes, c.levels);
    EXPECT_EQ(series.first_day, day(2000, 1, 1));
    EXPECT_EQ(series.flows, days_with(c.days, c.flows));
    EXPECT_EQ(series.station_code, "56425000");
  }
}

// `count` days at `level` from the day at index `from` of `days`.
void set_levels(std::vector<input::dated::Level>& days, std::size_t from, std::size_t count,
                input::dated::Level level) {
  for (std::size_t i = from; i < from + count; ++i) days.at(i) = level;
}

TEST(HidrowebFile, EachDayHasTheLevelOfItsMonthsChosenRow) {
  using input::dated::Level;
  const std::string bytes = hidroweb_file(two_levels());
  // January 0-30, February 31-59, March 60-90.
  std::vector<Level> consisted_first(91, Level::consisted);
  set_levels(consisted_first, 31, 29, Level::raw);
  std::vector<Level> raw_first(91, Level::raw);
  set_levels(raw_first, 60, 31, Level::consisted);
  // The length stays 91: February lies between two months that have consisted rows, so its days
  // are kept as a gap.
  std::vector<Level> consisted_only(91, Level::consisted);
  set_levels(consisted_only, 31, 29, Level::none);  // February has no consisted row
  EXPECT_EQ(read(bytes).levels, consisted_first);
  EXPECT_EQ(read(bytes, {1, 2}).levels, raw_first);
  EXPECT_EQ(read(bytes, {1}).levels, std::vector<Level>(60, Level::raw));
  EXPECT_EQ(read(bytes, {2}).levels, consisted_only);
  // A missing day keeps its row's level: January 2 is empty in the consisted row.
  EXPECT_FALSE(read(bytes).flows[1]);
  EXPECT_EQ(read(bytes).level_of(1), Level::consisted);
}

TEST(HidrowebFile, EachDayHasTheFlagsOfItsStatus) {
  using namespace input::dated::day_flag;
  // Status 0 branco, 1 real, 2 estimado, 3 duvidoso, 4 régua seca; other texts are no status.
  Row row{"01/04/2001", 2, {"5", "6", "7", "", "8", "9", "1", "2", "", "3"}};
  // Ten statuses are given; days 11 to 30 fall back to 0 beside their empty values and have no
  // flag. Blanks around a status are ignored, as " 2 " shows, while an empty text, 9 and x set
  // nothing and do not fail the read.
  row.statuses = {"1", "2", "3", "4", "0", "", "9", " 2 ", "2", "x"};
  std::vector<input::dated::DayFlags> expected(30, 0);
  expected[0] = real;
  expected[1] = estimated;
  expected[2] = doubtful;
  expected[3] = dry_gauge;  // a dry gauge with no value: missing, and flagged
  expected[7] = estimated;
  // Day 9 has no value either, yet its status 2 is kept as a flag.
  expected[8] = estimated;
  const input::dated::DailySeries series = read(hidroweb_file({row}));
  EXPECT_EQ(series.flags, expected);
  EXPECT_EQ(series.flags_of(3), dry_gauge);
  EXPECT_FALSE(series.flows[3]);

  // The flags come from the row each month is taken from.
  Row raw{"01/04/2001", 1, {"5"}};
  raw.statuses = {"2"};
  Row consisted{"01/04/2001", 2, {"5"}};
  consisted.statuses = {"3"};
  const std::string both = hidroweb_file({raw, consisted});
  // The default order takes the consisted row, whose status is 3; with {1, 2} the raw row's status
  // 2 counts.
  EXPECT_EQ(read(both).flags_of(0), doubtful);
  EXPECT_EQ(read(both, {1, 2}).flags_of(0), estimated);

  // A month with no row at a chosen level has no flags; a file without status columns neither.
  const input::dated::DailySeries gap = read(hidroweb_file({{"01/01/2000", 1, {"1"}}, {"01/03/2000", 1, {"5"}}}));
  // 31 + 29 + 31 days: 1 March is index 60, and February, which has no row, stays at 0.
  std::vector<input::dated::DayFlags> gap_flags(91, 0);
  gap_flags[0] = real;
  gap_flags[60] = real;
  EXPECT_EQ(gap.flags, gap_flags);
  Layout no_status;
  // The suffix test also removes the statuses of the maxima, minima and means; the read succeeds
  // without them.
  std::erase_if(no_status.columns, [](const std::string& name) { return name.ends_with("Status"); });
  const input::dated::DailySeries plain = read(hidroweb_file({{"01/01/2000", 1, {"1"}}}, no_status));
  // The list still has one entry per day, each 0, and the levels are filled as usual.
  EXPECT_EQ(plain.flags, std::vector<input::dated::DayFlags>(31, 0));
  EXPECT_EQ(plain.levels, std::vector<input::dated::Level>(31, input::dated::Level::raw));
}

TEST(HidrowebFile, OnlyTheChosenLevelsSpanTheSeries) {
  // Raw months before and after the consisted one: consisted alone is March.
  const std::string bytes =
      hidroweb_file({{"01/01/2000", 1, {"1"}}, {"01/03/2000", 2, {"5"}}, {"01/05/2000", 1, {"9"}}});
  // With level 2 alone, the raw months on either side must not stretch the series with missing
  // days.
  const input::dated::DailySeries consisted = read(bytes, {2});
  EXPECT_EQ(consisted.first_day, day(2000, 3, 1));
  EXPECT_EQ(consisted.flows, days_with(31, {{0, 5}}));
  const input::dated::DailySeries both = read(bytes);
  EXPECT_EQ(both.first_day, day(2000, 1, 1));
  EXPECT_EQ(both.last_day(), day(2000, 5, 31));
  // January to May is 31 + 29 + 31 + 30 + 31 = 152 days, so 1 March is index 60 and 1 May index
  // 121. February and April have no row and stay missing.
  EXPECT_EQ(both.flows, days_with(152, {{0, 1}, {60, 5}, {121, 9}}));

  // Rows that are valid but all at another level than the one asked for give an error, not an
  // empty series.
  EXPECT_THROW_MSG(read(hidroweb_file({{"01/01/2000", 1, {"1"}}, {"01/02/2000", 1, {"2"}}}), {2}),
                   input::dated::DatedFileError, file + ": nenhum mês com nível de consistência 2");
  EXPECT_THROW_MSG(read(hidroweb_file({{"01/01/2000", 2, {"1"}}}), {1}), input::dated::DatedFileError,
                   file + ": nenhum mês com nível de consistência 1");
}

TEST(HidrowebFile, ValuesOfAMonth) {
  // February 2001 has 28 days: the slots 29 to 31 are ignored, numbers or not.
  std::vector<std::string> february(31, "");
  // The comma is the decimal sign, a value may do without it, and blanks around a value are
  // dropped. Thousands carry no mark: 1234,5 is read here, while 1.234,5 is an error on a real
  // day, as the broken files below show.
  february[0] = "93,4";
  february[1] = "101";
  february[2] = "47,565";
  february[3] = "0,001";
  february[4] = "1234,5";
  february[5] = "  7,25 ";
  february[27] = "3";
  // Two of these slots hold readable numbers and the last a text that would fail on a real day;
  // none may reach the series or raise an error.
  february[28] = "5,5";
  february[29] = "6";
  february[30] = "1.234,5";
  Row row{"01/02/2001", 2, february};
  row.empty_status = "1";  // empty values with the status of a real reading are missing all the same
  const input::dated::DailySeries series = read(hidroweb_file({row}));
  EXPECT_EQ(series.first_day, day(2001, 2, 1));
  EXPECT_EQ(series.flows, days_with(28, {{0, 93.4}, {1, 101}, {2, 47.565}, {3, 0.001}, {4, 1234.5}, {5, 7.25}, {27, 3}}));

  // April has 30 days: a value in slot 31 is ignored.
  std::vector<std::string> april(31, "");
  // Index 29 is 30 April, the last real day, and must be kept.
  april[29] = "8";
  april[30] = "9";
  EXPECT_EQ(read(hidroweb_file({{"01/04/2001", 1, april}})).flows, days_with(30, {{29, 8}}));
}

TEST(HidrowebFile, FileLayouts) {
  struct Case {
    const char* name;
    Layout layout;
  };
  Layout after_20;
  after_20.text_lines = 20;
  Layout no_text;
  no_text.text_lines = 0;
  Layout old_form;
  old_form.old_form = true;
  Layout old_form_20 = after_20;
  old_form_20.old_form = true;
  Layout lf;
  lf.line_end = "\n";
  Layout no_trailing;
  no_trailing.trailing_separator = false;
  Layout lower_names;
  for (std::string& name : lower_names.columns) name = lower_case(name);
  // Index 5 is the entry for MetodoObtencaoVazoes, put here in mixed case among names that are all
  // lower case.
  lower_names.columns[5] = "metodoObtencaoVazoes";
  Layout few_columns;
  few_columns.columns = {"EstacaoCodigo", "Data", "NivelConsistencia"};
  // Each insertion goes to position 1 and pushes the earlier ones right, so the value columns run
  // from Vazao31 down to Vazao01 between the station code and the date. The length test leaves out
  // the status columns.
  for (const std::string& name : agency_columns())
    if (name.starts_with("Vazao") && name.size() == 7) few_columns.columns.insert(few_columns.columns.begin() + 1, name);
  Layout blanks;
  for (std::string& name : blanks.columns) name = " " + name + " ";
  const Case cases[] = {
      {"header after 13 lines", Layout()},
      {"header after 20 lines", after_20},
      {"header first", no_text},
      {"old // form", old_form},
      {"old // form after 20 lines", old_form_20},
      {"LF line ends", lf},
      {"rows without a trailing ;", no_trailing},
      {"names in other letter cases", lower_names},
      {"columns in another order, fewer", few_columns},
      {"blanks around the names", blanks},
  };
  // February comes before January, so each layout also checks the ordering by date. The series has
  // 31 + 28 days, with 2.5 on 2 January at index 1 and 1.5 on 1 February at index 31.
  const std::vector<Row> rows = {{"01/02/1990", 2, {"1,5"}}, {"01/01/1990", 2, {"", "2,5"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bytes = hidroweb_file(rows, c.layout);
    EXPECT_TRUE(input::hidroweb::looks_like_hidroweb(bytes));
    const input::dated::DailySeries series = read(bytes);
    EXPECT_EQ(series.first_day, day(1990, 1, 1));
    EXPECT_EQ(series.flows, days_with(59, {{1, 2.5}, {31, 1.5}}));
    EXPECT_EQ(series.station_code, "56425000");
    EXPECT_EQ(series.station_name, "");
  }
}

TEST(HidrowebFile, DateForms) {
  // Each form means March 1990: day first or year first, alone or followed by a time, which may
  // lack its seconds.
  const char* const dates[] = {"01/03/1990", "1990-03-01", "1990-03-01 00:00:00", "01/03/1990 00:00:00",
                               "01/03/1990 00:00"};
  for (const char* date : dates) {
    SCOPED_TRACE(date);
    const input::dated::DailySeries series = read(hidroweb_file({{date, 1, {"4"}}}));
    EXPECT_EQ(series.first_day, day(1990, 3, 1));
    EXPECT_EQ(series.flows, days_with(31, {{0, 4}}));
  }
}

TEST(HidrowebFile, RowsInAnyOrder) {
  // Newest first, across a year's end, with a gap of one month.
  const std::string bytes =
      hidroweb_file({{"01/02/1991", 1, {"3"}}, {"01/12/1990", 1, {"", "2"}}, {"01/10/1990", 1, {"1"}}});
  const input::dated::DailySeries series = read(bytes);
  EXPECT_EQ(series.first_day, day(1990, 10, 1));
  EXPECT_EQ(series.last_day(), day(1991, 2, 28));
  // October 0-30, November 31-60, December 61-91, January 92-122, February 123-150.
  EXPECT_EQ(series.flows, days_with(151, {{0, 1}, {62, 2}, {123, 3}}));
}

TEST(HidrowebFile, StationName) {
  const std::vector<Row> rows = {{"01/01/2000", 1, {"1"}}};
  Layout text_line;
  // In ISO-8859-1 the bytes C3 and CD are Ã and Í; the series holds them in UTF-8, as C3 83 and C3
  // 8D.
  text_line.extra_text = {"Nome: S\xC3O JO\xC3O DO PARA\xCDSO"};
  EXPECT_EQ(read(hidroweb_file(rows, text_line)).station_name, "S\xC3\x83O JO\xC3\x83O DO PARA\xC3\x8DSO");
  text_line.old_form = true;
  EXPECT_EQ(read(hidroweb_file(rows, text_line)).station_name, "S\xC3\x83O JO\xC3\x83O DO PARA\xC3\x8DSO");

  Layout column;
  // The generator has no value for this column and writes it empty, hence the two separators in a
  // row after the code.
  column.columns.insert(column.columns.begin() + 1, "NomeEstacao");
  std::string bytes = hidroweb_file(rows, column);
  // The code has 8 characters and a separator follows it, so + 9 lands between the two separators,
  // where the name belongs.
  const std::size_t name_field = bytes.find("56425000;;") + 9;
  bytes.insert(name_field, "RIO BRAN\xC7O");
  EXPECT_EQ(read(bytes).station_name, "RIO BRAN\xC3\x87O");
}

TEST(HidrowebFile, RiverFromATextLine) {
  const std::vector<Row> rows = {{"01/01/2000", 1, {"1"}}};
  Layout layout;
  EXPECT_EQ(read(hidroweb_file(rows, layout)).river, "");
  // Both spellings give the river, and "NomeRio:" must not be taken for the station's "Nome:". The
  // literals are split because the B after \xCD would be read as a hex digit.
  for (const char* line : {"Rio: RIO PARA\xCD" "BA DO SUL", "NomeRio: RIO PARA\xCD" "BA DO SUL"}) {
    SCOPED_TRACE(line);
    layout.extra_text = {"Nome: ROSEIRA", line};
    const input::dated::DailySeries series = read(hidroweb_file(rows, layout));
    EXPECT_EQ(series.river, "RIO PARA\xC3\x8D" "BA DO SUL");
    EXPECT_EQ(series.station_name, "ROSEIRA");
  }
}

TEST(HidrowebFile, BrokenFiles) {
  // Index 4 is day 5, hence Vazao05 in the messages.
  std::vector<std::string> bad_value(5, "1");
  bad_value[4] = "1.234,5";
  std::vector<std::string> full_stop(5, "1");
  full_stop[4] = "93.4";
  Layout no_vazao17;
  // Vazao17Status stays in the header and must not pass for the value column.
  std::erase(no_vazao17.columns, "Vazao17");
  Layout two_dates;
  // Names are compared without regard to letter case, so this repeats the Data column.
  two_dates.columns.push_back("data");
  Layout no_text;
  // With no text lines and no rows the generator yields a bare header, used below as a second
  // header after the first row.
  no_text.text_lines = 0;
  const std::string vazao17_expected =
      file + ", linha 14: cabeçalho sem a coluna Vazao17 "
             "(esperava EstacaoCodigo, NivelConsistencia, Data e Vazao01 a Vazao31)";
  // Starts with the quote that closes the date placed before it.
  const std::string date_expected = "\" (esperava 01/MM/AAAA ou AAAA-MM-DD, talvez seguida da hora)";
  struct Case {
    std::string bytes;
    std::string message;
  };
  const Case cases[] = {
      {hidroweb_file({{"01/01/2000", 1, {"1"}}, {"01/02/2000", 1, bad_value}}),
       file + ", linha 16: coluna Vazao05: vazão inválida \"1.234,5\" "
              "(esperava um número com vírgula decimal, como 93,4, ou vazio)"},
      {hidroweb_file({{"01/02/2000", 2, full_stop}}),
       file + ", linha 15: coluna Vazao05: vazão inválida \"93.4\" "
              "(esperava um número com vírgula decimal, como 93,4, ou vazio)"},
      {hidroweb_file({{"01/01/2000", 1, {"1"}}, {"01/02/2000", 1, {"2"}}, {"01/01/2000", 2, {"3"}},
                      {"01/01/2000", 1, {"4"}}}),
       file + ", linha 18: mês 01/2000 repetido no nível de consistência 1 (também na linha 15)"},
      {hidroweb_file({{"01/01/2000", 1, {"1"}}, {"01/06/1998", 1, {"2"}}, {"01/03/2003", 2, {"3"}},
                      {"01/01/2000", 1, {"4"}}}),  // months before and after the first, between the two
       file + ", linha 18: mês 01/2000 repetido no nível de consistência 1 (também na linha 15)"},
      {hidroweb_file({{"01/01/2000", 1, {"1"}}, {"01/02/2000", 1, {"2"}, "56425001"}}),
       file + ", linha 16: estação \"56425001\" diferente da estação \"56425000\" da linha 15 "
              "(esperava uma só estação por arquivo)"},
      {hidroweb_file({{"01/01/2000", 1, {"1"}, ""}}),
       file + ", linha 15: coluna EstacaoCodigo vazia (esperava o código da estação)"},
      {hidroweb_file({{"01/02/2000", 2, {"12\xB0", std::string("1\0", 2)}}}),
       file + ", linha 15: coluna Vazao01: vazão inválida \"12\xC2\xB0\" "
              "(esperava um número com vírgula decimal, como 93,4, ou vazio)"},
      {hidroweb_file({{"01/02/2000", 2, {"", std::string("1\0", 2)}}}),
       file + ", linha 15: coluna Vazao02: vazão inválida \"1\\0\" "
              "(esperava um número com vírgula decimal, como 93,4, ou vazio)"},
      {hidroweb_file({{"01/01/2000", 3, {"1"}}}),
       file + ", linha 15: coluna NivelConsistencia: nível inválido \"3\" (esperava 1 ou 2)"},
      {hidroweb_file({{"15/01/2000", 1, {"1"}}}), file + ", linha 15: coluna Data: data inválida \"15/01/2000" + date_expected},
      {hidroweb_file({{"2000-13-01", 1, {"1"}}}), file + ", linha 15: coluna Data: data inválida \"2000-13-01" + date_expected},
      {hidroweb_file({{"01/01/2000 meio-dia", 1, {"1"}}}),
       file + ", linha 15: coluna Data: data inválida \"01/01/2000 meio-dia" + date_expected},
      {hidroweb_file({{"01/01/2000", 1, {"1"}}}, no_vazao17), vazao17_expected},
      {hidroweb_file({{"01/01/2000", 1, {"1"}}}, two_dates), file + ", linha 14: coluna Data repetida no cabeçalho"},
      {hidroweb_file({}) + "56425000;1;01/01/2000;;1;1\r\n",
       file + ", linha 15: 6 campos (esperava 78, como o cabeçalho da linha 14)"},
      {hidroweb_file({{"01/01/2000", 1, {"1"}}}) + hidroweb_file({}, no_text),
       file + ", linha 16: cabeçalho repetido (o primeiro na linha 14)"},
      {hidroweb_file({}) + "\r\n  \r\n", file + ": nenhuma linha de dados depois do cabeçalho da linha 14"},
      {"Sistema de Informa\xE7\xF5" "es Hidrol\xF3gicas\r\nData;Vazao\r\n01/01/2000;1\r\n",
       file + ": nenhuma linha de cabeçalho EstacaoCodigo (esperava um arquivo Hidroweb)"},
      {"", file + ": nenhuma linha de cabeçalho EstacaoCodigo (esperava um arquivo Hidroweb)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_THROW_MSG(read(c.bytes), input::dated::DatedFileError, c.message);
  }
  // A row with one field more than the header is as broken as one with fewer.
  std::string extra = hidroweb_file({{"01/01/2000", 1, {"1"}}});
  // size() - 2 is the place before the final CR LF, after the row's own last separator, so this
  // adds a 79th field.
  extra.insert(extra.size() - 2, "x;");
  EXPECT_THROW_MSG(read(extra), input::dated::DatedFileError,
                   file + ", linha 15: 79 campos (esperava 78, como o cabeçalho da linha 14)");
}

TEST(HidrowebFile, Recognition) {
  const std::vector<Row> rows = {{"01/01/2000", 1, {"1"}}};
  Layout after_38;
  after_38.text_lines = 38;
  Layout after_45;
  after_45.text_lines = 45;
  Layout old_after_20;
  old_after_20.text_lines = 20;
  old_after_20.old_form = true;
  EXPECT_TRUE(input::hidroweb::looks_like_hidroweb(hidroweb_file(rows)));
  EXPECT_TRUE(input::hidroweb::looks_like_hidroweb(hidroweb_file(rows, old_after_20)));
  EXPECT_TRUE(input::hidroweb::looks_like_hidroweb(hidroweb_file(rows, after_38)));
  // Blanks around the // mark and the name are accepted, and so is lower case. The next case has
  // no line end at all.
  EXPECT_TRUE(input::hidroweb::looks_like_hidroweb("texto\n  //  estacaocodigo ;Data\n"));
  EXPECT_TRUE(input::hidroweb::looks_like_hidroweb("ESTACAOCODIGO;NivelConsistencia"));
  EXPECT_FALSE(input::hidroweb::looks_like_hidroweb(hidroweb_file(rows, after_45)));
  EXPECT_FALSE(input::hidroweb::looks_like_hidroweb(""));
  // The name must stand whole in the first field of its line: a later field, a longer name or a #
  // before it does not count. The last case puts a proper header after 70 KiB of one long line,
  // too far down to be found.
  EXPECT_FALSE(input::hidroweb::looks_like_hidroweb("Data;Vazao\n2000-01-01;EstacaoCodigo\n"));
  EXPECT_FALSE(input::hidroweb::looks_like_hidroweb("EstacaoCodigos;Data\n"));
  EXPECT_FALSE(input::hidroweb::looks_like_hidroweb("# EstacaoCodigo;Data\n"));
  EXPECT_FALSE(input::hidroweb::looks_like_hidroweb(std::string(70 * 1024, 'x') + "\nEstacaoCodigo;Data\n"));
  // Far down the file, the header is still read.
  EXPECT_EQ(read(hidroweb_file(rows, after_45)).flows, days_with(31, {{0, 1}}));
}

// A valid-looking download with a few bytes changed, cut, repeated or
// inserted, or a line repeated.
std::string mutated(std::mt19937& random, std::string bytes) {
  // One to eight changes. The loop stops once the text is empty, since a cut at position 0 removes
  // everything and the modulo below needs a size above zero.
  const int changes = 1 + static_cast<int>(random() % 8);
  for (int i = 0; i < changes && !bytes.empty(); ++i) {
    const std::size_t at = random() % bytes.size();
    switch (random() % 6) {
      case 0: bytes[at] = static_cast<char>(random() & 0xFF); break;
      case 1: bytes.resize(at); break;
      // Repeats up to 79 bytes in place; substr stops at the end of the text if fewer remain.
      case 2: bytes.insert(at, bytes.substr(at, random() % 80)); break;
      // The literal holds 20 characters with the written NUL at index 19, so the modulo can reach
      // each of them.
      case 3: bytes.insert(at, 1, ";,.-0123456789 /:\r\n\0"[random() % 20]); break;
      case 4: {
        // Copies the line around at, with its line end, to a random position, which may be in the
        // middle of another line. If at is itself a line feed, both searches find that one and the
        // copy is empty.
        const std::size_t start = bytes.rfind('\n', at);
        const std::size_t line_start = start == std::string::npos ? 0 : start + 1;
        const std::size_t end = bytes.find('\n', at);
        const std::size_t line_end = end == std::string::npos ? bytes.size() : end + 1;
        const std::string line = bytes.substr(line_start, line_end - line_start);
        bytes.insert(random() % (bytes.size() + 1), line);
        break;
      }
      default: bytes[at] = "\r\n;\0"[random() % 4]; break;
    }
  }
  return bytes;
}

TEST(HidrowebFile, MutatedDownloadsReadOrFailWithAMessage) {
  std::vector<Row> rows;
  for (unsigned month = 1; month <= 12; ++month) {
    std::vector<std::string> flows;
    // The whole part is day times month and the decimal is the day modulo 10: 31 December is
    // "372,1".
    for (int d = 1; d <= 31; ++d) flows.push_back(std::to_string(d * month) + "," + std::to_string(d % 10));
    const std::string date = (month < 10 ? "01/0" : "01/") + std::to_string(month) + "/1995";
    rows.push_back({date, 2, flows});
    // March, June, September and December also get a raw row, so that reading level 1 alone finds
    // months in the valid file.
    if (month % 3 == 0) rows.push_back({date, 1, flows});
  }
  Layout layout;
  layout.extra_text = {"Nome: S\xC3O JO\xC3O"};
  const std::string valid = hidroweb_file(rows, layout);
  // The fixed seed gives the same sequence on each run, so the round shown by the trace identifies
  // the failing input.
  std::mt19937 random(20261224);
  int read_whole = 0;
  for (int round = 0; round < 3000; ++round) {
    SCOPED_TRACE(round);
    const std::string bytes = mutated(random, valid);
    // The answer is not checked, since damaged bytes may go either way, but the call must return
    // without throwing: it stands outside the try.
    input::hidroweb::looks_like_hidroweb(bytes);
    const std::vector<int> levels = round % 4 == 0 ? std::vector<int>{1} : default_levels;
    try {
      const input::dated::DailySeries series = input::hidroweb::read_hidroweb(bytes, file, levels);
      ++read_whole;
      // Whatever was damaged, a series that reads must consist of whole months: it starts on the
      // first of a month, and the day after its last is a first again.
      ASSERT_FALSE(series.flows.empty());
      EXPECT_EQ(std::chrono::year_month_day(series.first_day).day(), std::chrono::day(1));
      EXPECT_EQ(std::chrono::year_month_day(series.last_day() + std::chrono::days(1)).day(), std::chrono::day(1));
    } catch (const input::dated::DatedFileError& error) {
      // A failure is allowed if it has the reader's error type and its message begins with the
      // file name. The handler below turns another exception into a test failure and lets the
      // remaining rounds run.
      EXPECT_TRUE(std::string(error.what()).starts_with(file)) << error.what();
    } catch (...) {
      ADD_FAILURE() << "not a DatedFileError: " << test_support::describe_current_exception();
    }
  }
  // The mutations leave some files readable and break others.
  EXPECT_GT(read_whole, 0);
  EXPECT_LT(read_whole, 3000);
}

}  // namespace
