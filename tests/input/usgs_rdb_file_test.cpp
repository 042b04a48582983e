/*
 * Checks the reader of USGS RDB daily files on small texts built in memory, from the flows and
 * flags it returns to the exact wording of its errors. Most texts are the shared six-line `header`
 * followed by lines from `day`, so adding a line to the header shifts the line numbers expected in
 * the messages. The name "dv.rdb" passed to the reader is what those messages begin with. Flows
 * are compared by position, one entry per calendar day from the first day given, with an empty
 * optional for a missing one. The last test covers recognising the format without reading it.
 */
#include "input/usgs_rdb_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "input/dated_error.h"
#include "input/dated_file.h"
#include "support/expect_error.h"

using namespace cp;

namespace {

using namespace std::chrono_literals;
using Flows = std::vector<std::optional<double>>;

// Comment lines (the fourth names the site), the names line (line 5) and
// the formats line (line 6): the first data line is line 7.
const std::string header =
    "# U.S. Geological Survey\n"
    "#\n"
    "# Data for the following 1 site(s) are contained in this file\n"
    "#    USGS 01646500 POTOMAC RIVER NEAR WASH, DC LITTLE FALLS PUMP STA\n"
    "agency_cd\tsite_no\tdatetime\t148114_00060_00003\t148114_00060_00003_cd\n"
    "5s\t15s\t20d\t14n\t10s\n";

// A data line of site 01646500.
std::string day(const std::string& date, const std::string& value, const std::string& code = "A") {
  // Fills the five columns of `header` in order and checks nothing, so tests can pass impossible
  // dates or blank values through it. The line ends in LF.
  return "USGS\t01646500\t" + date + "\t" + value + "\t" + code + "\n";
}

// The size and has_value checks are ASSERTs because the lines after them index and dereference on
// their strength. They return from this helper only, and the calling test goes on.
void expect_flows(const input::dated::DailySeries& series, const Flows& expected) {
  ASSERT_EQ(series.flows.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(series.flows[i].has_value(), expected[i].has_value());
    if (expected[i]) {
      EXPECT_DOUBLE_EQ(*series.flows[i], *expected[i]);
    }
  }
}

// 100 ft³/s and 1.5 ft³/s in m³/s, worked out by hand from 0.028316846592.
constexpr double hundred_cubic_feet = 2.8316846592;
constexpr double one_and_a_half_cubic_feet = 0.042475269888;

TEST(UsgsRdbFile, ReadsStationFlowsInCubicMetresWithIceAndAbsentDaysMissing) {
  // Day 5 is written before day 4, so flows must be placed by date and not by line. Day 2 is
  // "Ice", day 3 has no line and day 4 is blank: three missing entries between the two numbers.
  // The closing "#" line after the data must be passed over.
  const std::string file = header + day("2020-01-01", "100") + day("2020-01-02", "Ice", "") +
                           day("2020-01-05", "1.5", "A:e") + day("2020-01-04", "", "Eqp") + "#\n";
  const input::dated::DailySeries series = input::usgs_rdb::read_usgs_rdb(file, "dv.rdb");
  EXPECT_EQ(series.station_code, "01646500");
  EXPECT_EQ(series.station_name, "POTOMAC RIVER NEAR WASH, DC LITTLE FALLS PUMP STA");
  EXPECT_EQ(series.unit, "m³/s");
  EXPECT_EQ(series.first_day, std::chrono::sys_days(2020y / 1 / 1));
  expect_flows(series, {hundred_cubic_feet, std::nullopt, std::nullopt, std::nullopt, one_and_a_half_cubic_feet});
}

TEST(UsgsRdbFile, ReadsLinesEndingInCarriageReturnLineFeed) {
  std::string file;
  // Puts a CR before each LF, in the comments and column lines as well as the data. The exact
  // comparison of the station name then shows that no CR stays at its end.
  for (const char c : header + day("2020-01-01", "100") + day("2020-01-02", "1.5")) {
    if (c == '\n') file += '\r';
    file += c;
  }
  const input::dated::DailySeries series = input::usgs_rdb::read_usgs_rdb(file, "dv.rdb");
  EXPECT_EQ(series.station_name, "POTOMAC RIVER NEAR WASH, DC LITTLE FALLS PUMP STA");
  expect_flows(series, {hundred_cubic_feet, one_and_a_half_cubic_feet});
}

TEST(UsgsRdbFile, EveryValueThatIsNotANumberIsMissing) {
  // The missing value is on the first day, and the expected series still has two entries: a day
  // with a line counts towards the series even when it has no number.
  for (const std::string value : {"", "Ice", "Eqp", "***", "Dis", "Ssn", "--", " "}) {
    SCOPED_TRACE(value);
    const input::dated::DailySeries series =
        input::usgs_rdb::read_usgs_rdb(header + day("2020-01-01", value, "P") + day("2020-01-02", "100"), "dv.rdb");
    expect_flows(series, {std::nullopt, hundred_cubic_feet});
  }
}

TEST(UsgsRdbFile, EachDayHasTheFlagsOfItsQualifiers) {
  using namespace input::dated::day_flag;
  struct Case {
    std::string codes;
    input::dated::DayFlags flags;
  };
  // A approved, P provisional, e estimated, joined by ':'; other codes are not kept.
  const Case cases[] = {
      {"A", approved}, {"P", provisional}, {"A:e", approved | estimated}, {"P:e", provisional | estimated},
      {"e", estimated}, {"A:<", approved}, {"<", 0}, {"R", 0}, {"a", 0},
  };
  // Day 2 carries "P" in each case, so the flags have two entries even where the code under test
  // gives 0. The "a" case shows that codes are matched by letter case, and "A:<" that an unknown
  // code does not spoil the known one beside it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codes);
    const input::dated::DailySeries series = input::usgs_rdb::read_usgs_rdb(
        header + day("2020-01-01", "100", c.codes) + day("2020-01-02", "Ice", "P"), "dv.rdb");
    // The day not a number keeps its qualifier; the format has no levels.
    EXPECT_EQ(series.flags, (std::vector<input::dated::DayFlags>{c.flags, provisional}));
    EXPECT_TRUE(series.levels.empty());
  }
  // An absent day has none.
  const input::dated::DailySeries gap = input::usgs_rdb::read_usgs_rdb(
      header + day("2020-01-03", "1.5", "P:e") + day("2020-01-01", "100", "A"), "dv.rdb");
  EXPECT_EQ(gap.flags, (std::vector<input::dated::DayFlags>{approved, 0, provisional | estimated}));
  // No qualifier at all, or no qualifier column: no flags.
  const std::string no_codes_kept = header + day("2020-01-01", "100", "") + day("2020-01-02", "1", "<");
  EXPECT_TRUE(input::usgs_rdb::read_usgs_rdb(no_codes_kept, "dv.rdb").flags.empty());
  const std::string without_codes =
      "agency_cd\tsite_no\tdatetime\t148114_00060_00003\n5s\t15s\t20d\t14n\nUSGS\t01646500\t2020-01-01\t100\n";
  EXPECT_TRUE(input::usgs_rdb::read_usgs_rdb(without_codes, "dv.rdb").flags.empty());
}

TEST(UsgsRdbFile, TakesTheFirstDailyMeanDischargeColumn) {
  // The three flow columns hold 1, 100 and 7, so the value read tells which was taken. The first
  // ends in _00001 and must be skipped; of the two ending in _00003 the earlier wins. With no
  // comment lines the station name is empty, while the code still comes from site_no.
  const std::string file =
      "agency_cd\tsite_no\tdatetime\t1_00060_00001\t1_00060_00001_cd\t2_00060_00003\t2_00060_00003_cd\t"
      "3_00060_00003\t3_00060_00003_cd\n"
      "5s\t15s\t20d\t14n\t10s\t14n\t10s\t14n\t10s\n"
      "USGS\t01646500\t2020-01-01\t1\tA\t100\tA\t7\tA\n";
  const input::dated::DailySeries series = input::usgs_rdb::read_usgs_rdb(file, "dv.rdb");
  EXPECT_EQ(series.station_code, "01646500");
  EXPECT_EQ(series.station_name, "");
  expect_flows(series, {hundred_cubic_feet});
}

TEST(UsgsRdbFile, NamesTheStationOnlyFromTheLineOfItsOwnSite) {
  // The first comment's code, 0164650, is a prefix of the site's 01646500 and comes before the
  // right line, so neither a prefix match nor taking the first USGS line would pass. The file also
  // has no agency_cd column, which the reader must accept.
  const std::string file =
      "#    USGS 0164650 SHORTER CODE\n"
      "#    USGS 01646500 POTOMAC RIVER\n"
      "site_no\tdatetime\t148114_00060_00003\n"
      "15s\t20d\t14n\n"
      "01646500\t2020-01-01\t100\n";
  EXPECT_EQ(input::usgs_rdb::read_usgs_rdb(file, "dv.rdb").station_name, "POTOMAC RIVER");
}

TEST(UsgsRdbFile, FileThatBreaksItsFormatFailsNamingTheLine) {
  const std::string names = "agency_cd\tsite_no\tdatetime\t148114_00060_00003\t148114_00060_00003_cd\n";
  const struct {
    std::string bytes;
    std::string message;
  } cases[] = {
      {header + day("2020-01-01", "1") + day("2020-02-30", "1"),
       "dv.rdb, linha 8: data inválida \"2020-02-30\" (esperava AAAA-MM-DD)"},
      {header + day("01/02/2020", "1"), "dv.rdb, linha 7: data inválida \"01/02/2020\" (esperava AAAA-MM-DD)"},
      {"#\n" + names + day("2020-01-01", "1"),
       "dv.rdb, linha 3: formato de coluna inválido \"USGS\" (esperava a linha de formatos das colunas, como "
       "5s 15s 20d 14n)"},
      {"#\n" + names, "dv.rdb, linha 2: falta a linha de formatos das colunas depois desta (como 5s 15s 20d 14n)"},
      {names + "5s\t15s\t20d\t14n\n",
       "dv.rdb, linha 2: 4 formatos para 5 colunas (esperava um formato por coluna da linha 1)"},
      {header + day("2020-01-01", "1") + "USGS\t01646500\t2020-01-02\t1\n",
       "dv.rdb, linha 8: 4 campos (esperava 5, separados por tabulação, como na linha 5)"},
      {"#\nagency_cd\tsite_no\tdatetime\t148114_00060_00001\n5s\t15s\t20d\t14n\n",
       "dv.rdb, linha 2: falta a coluna de vazão média diária (nome terminado em _00060_00003) na linha de nomes"},
      {"site_no\t148114_00060_00003\n15s\t14n\n", "dv.rdb, linha 1: falta a coluna datetime na linha de nomes"},
      {header + day("2020-01-01", "1") + "USGS\t01646501\t2020-01-02\t1\tA\n",
       "dv.rdb, linha 8: estação \"01646501\" diferente da estação \"01646500\" da linha 7 (esperava uma só "
       "estação)"},
      {header + day("2020-01-01", "1") + day("2020-01-01", "2"),
       "dv.rdb, linha 8: o dia 2020-01-01 já foi dado na linha 7"},
      {header, "dv.rdb: nenhum dia de dados"},
      {"# only comments\n\n",
       "dv.rdb: falta a linha de nomes das colunas (esperava site_no, datetime e a vazão separados por tabulação)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_THROW_MSG(input::usgs_rdb::read_usgs_rdb(c.bytes, "dv.rdb"), input::dated::DatedFileError, c.message);
  }
}

TEST(UsgsRdbFile, RecognisesTheNamesLineAfterTheComments) {
  EXPECT_TRUE(input::usgs_rdb::looks_like_usgs_rdb(header + day("2020-01-01", "1")));
  EXPECT_EQ(input::dated::recognise(header + day("2020-01-01", "1")), input::dated::Format::usgs_rdb);
  // Two tab-separated names are enough, in either order and with CRLF; no flow column is asked
  // for. The refusals below are names parted by spaces, names inside a comment, names that are not
  // on the first line after the comments, and an empty text.
  EXPECT_TRUE(input::usgs_rdb::looks_like_usgs_rdb("datetime\tsite_no\r\n"));
  EXPECT_FALSE(input::usgs_rdb::looks_like_usgs_rdb("agency_cd site_no datetime\n"));
  EXPECT_FALSE(input::usgs_rdb::looks_like_usgs_rdb("# site_no\tdatetime\n"));
  EXPECT_FALSE(input::usgs_rdb::looks_like_usgs_rdb("data;vazao\nsite_no\tdatetime\n"));
  EXPECT_FALSE(input::usgs_rdb::looks_like_usgs_rdb(""));
}

}  // namespace
