/*
 * Checks how a GRDC day file, held as bytes in memory, becomes a daily series, and how broken ones
 * fail. A typical case joins a fixed block of 22 header lines, a line of column names and a few
 * rows, so the line numbers in the expected messages follow from that layout. The reader gets the
 * bytes and a file name, which opens the message of each failure expected here. Flows are compared
 * day by day from the first day on, a missing day being an empty optional. The last test asks
 * whether bytes are recognised as this format at all.
 */
#include "input/grdc_file.h"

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

// The header lines of a day file; "# DATA" is line 22, the names line 23,
// the first row line 24. `unit` is the text after "# Unit of measure:".
std::string header(const std::string& unit = "m³/s", const std::string& station = "OBIDOS - PORTO") {
  return "# Title:                 GRDC STATION DATA FILE\n"
         "#                        --------------\n"
         "# Format:                DOS-ASCII\n"
         "# Field delimiter:       ;\n"
         "# missing values are indicated by -999.000\n"
         "#\n"
         "# GRDC-No.:              3629000\n"
         "# River:                 AMAZON RIVER\n"
         "# Station:               " + station + "\n"
         "# Country:               BR\n"
         "# Next downstream station:      -\n"
         "#\n"
         "# Data Set Content:      MEAN DAILY DISCHARGE (Q)\n"
         "# Unit of measure:                  " + unit + "\n"
         "# Time series:           1968-01 - 1968-01\n"
         "#\n"
         "# Table Header:\n"
         "#     YYYY-MM-DD - Date\n"
         "#     hh:mm      - Time\n"
         "#     Value   - original (provided) data\n"
         "#\n"
         "# DATA\n";
}

// Kept apart from the header so that a case can put other column names after "# DATA" or leave the
// line out.
const std::string names = "YYYY-MM-DD;hh:mm; Value\n";

// The ASSERTs leave just this helper, not the calling test. The size check must come first, since
// the loop indexes both lists by the expected length; the has_value check keeps an empty optional
// from being dereferenced.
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

TEST(GrdcFile, ReadsStationRiverAndFlowsWithMinus999AndAbsentDaysMissing) {
  // Six rows give seven flows: 3 January has no row and comes out missing at index 2. The row of
  // the 5th stands before that of the 4th, so rows need not be in date order. -999 means missing
  // with none, one or three decimals, while 0.000 is a real flow of zero.
  const std::string file = header() + names +
                           "1968-01-01;--:--;  -999.000\n"
                           "1968-01-02;--:--;    173000.000\n"
                           "1968-01-05;--:--;-999\n"
                           "1968-01-04;--:--;\t12.5 \n"
                           "1968-01-06;--:--;  -999.0\n"
                           "1968-01-07;--:--;  0.000\n";
  const input::dated::DailySeries series = input::grdc::read_grdc(file, "3629000_Q_Day.Cmd.txt");
  EXPECT_EQ(series.station_code, "3629000");
  EXPECT_EQ(series.station_name, "OBIDOS - PORTO");
  EXPECT_EQ(series.river, "AMAZON RIVER");
  EXPECT_EQ(series.unit, "m³/s");
  EXPECT_EQ(series.first_day, std::chrono::sys_days(1968y / 1 / 1));
  expect_flows(series, {std::nullopt, 173000.0, std::nullopt, 12.5, std::nullopt, std::nullopt, 0.0});
}

TEST(GrdcFile, TakesTheFirstValueColumnOfSeveral) {
  // The header lines end in LF and these in CR LF, so one file may mix the two. Day 1 yields 100,
  // not the 101 of the next column, and day 2 stays missing although its calculated value is 102.
  const std::string file = header() +
                           "YYYY-MM-DD;hh:mm;Original;Calculated;Flag\r\n"
                           "1968-01-01;--:--;    100.000;    101.000;  1\r\n"
                           "1968-01-02;00:00;   -999.000;    102.000;  2\r\n";
  const input::dated::DailySeries series = input::grdc::read_grdc(file, "q.txt");
  expect_flows(series, {100.0, std::nullopt});
  // The Flag column is not a status the series keeps; the format has no levels.
  EXPECT_TRUE(series.flags.empty());
  EXPECT_TRUE(series.levels.empty());
  // The lists behind these two lookups are empty, so index 1 must give a default instead of being
  // read from them.
  EXPECT_EQ(series.flags_of(1), 0);
  EXPECT_EQ(series.level_of(1), input::dated::Level::none);
}

TEST(GrdcFile, ConvertsTheUnitOfMeasureHoweverItsCubeIsWritten) {
  // 100 ft³/s in m³/s, worked out by hand from 0.028316846592.
  constexpr double hundred_cubic_feet = 2.8316846592;
  // The cube may come as UTF-8, as the single ISO-8859-1 byte B3, as a question mark or as a plain
  // 3.
  const struct {
    std::string unit;
    double flow;
  } cases[] = {
      {"m³/s", 100}, {"m\xB3/s", 100}, {"m?/s", 100}, {"m3/s", 100},
      {"ft³/s", hundred_cubic_feet}, {"ft\xB3/s", hundred_cubic_feet}, {"ft?/s", hundred_cubic_feet},
      {"ft3/s", hundred_cubic_feet},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unit);
    const input::dated::DailySeries series =
        input::grdc::read_grdc(header(c.unit) + names + "1968-01-01;--:--; 100.000\n", "q.txt");
    // The unit tells what the flows are in after conversion, so it is m³/s for the feet cases too.
    EXPECT_EQ(series.unit, "m³/s");
    expect_flows(series, {c.flow});
  }
  // Without a unit line the numbers are taken as m³/s: 100 stays 100.
  const std::string without_unit = "# GRDC-No.: 1\n# DATA\n" + names + "1968-01-01;--:--; 100.000\n";
  expect_flows(input::grdc::read_grdc(without_unit, "q.txt"), {100.0});
}

TEST(GrdcFile, ReadsHeaderTextsInIso88591OrUtf8) {
  // Byte C3 followed by the letter O is not valid UTF-8, so the text is read as ISO-8859-1, where
  // C3 is Ã; in UTF-8 that is C3 83. The second text is already valid UTF-8 and must come through
  // unchanged, not converted twice.
  EXPECT_EQ(
      input::grdc::read_grdc(header("m³/s", "S\xC3O PAULO") + names + "1968-01-01;--:--; 1\n", "q.txt").station_name,
      "S\xC3\x83O PAULO");
  EXPECT_EQ(input::grdc::read_grdc(header("m³/s", "SÃO PAULO") + names + "1968-01-01;--:--; 1\n", "q.txt").station_name,
            "SÃO PAULO");
}

TEST(GrdcFile, FileThatBreaksItsFormatFailsNamingTheLine) {
  const struct {
    std::string bytes;
    std::string message;
  } cases[] = {
      {header() + names + "1968-01-01;--:--; 1\n1968-13-01;--:--; 1\n",
       "q.txt, linha 25: data inválida \"1968-13-01\" (esperava AAAA-MM-DD)"},
      {header() + names + "01.01.1968;--:--; 1\n", "q.txt, linha 24: data inválida \"01.01.1968\" (esperava AAAA-MM-DD)"},
      {header() + names + "1968-01-01;--:--; 12,5\n",
       "q.txt, linha 24: vazão inválida \"12,5\" (esperava um número, -999 para falta)"},
      {header() + names + "1968-01-01;--:--;  \n",
       "q.txt, linha 24: vazão inválida \"\" (esperava um número, -999 para falta)"},
      {header() + names + "1968-01-01;--:--\n",
       "q.txt, linha 24: falta a vazão (esperava AAAA-MM-DD;hh:mm;valor)"},
      {header() + names + "1968-01-01;--:--; 1\n1968-01-01;--:--; 2\n",
       "q.txt, linha 25: o dia 1968-01-01 já foi dado na linha 24"},
      {header() + names, "q.txt: nenhum dia de dados"},
      {header() + "YYYY-MM-DD; Value\n", "q.txt, linha 23: linha de nomes das colunas inválida (esperava "
                                         "YYYY-MM-DD;hh:mm;Value)"},
      {header(), "q.txt: falta a linha de nomes das colunas depois de \"# DATA\""},
      {"# GRDC-No.: 1\n" + names + "1968-01-01;--:--; 1\n",
       "q.txt, linha 2: esperava uma linha de cabeçalho \"#\" ou \"# DATA\""},
      {"# GRDC-No.: 1\n#\n", "q.txt: falta a linha \"# DATA\" depois do cabeçalho"},
      {header("l/s") + names + "1968-01-01;--:--; 1\n",
       "q.txt, linha 14: unidade desconhecida \"l/s\" (esperava m³/s ou ft³/s)"},
      {header("dm\xB3/s") + names + "1968-01-01;--:--; 1\n",
       "q.txt, linha 14: unidade desconhecida \"dm³/s\" (esperava m³/s ou ft³/s)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_THROW_MSG(input::grdc::read_grdc(c.bytes, "q.txt"), input::dated::DatedFileError, c.message);
  }
}

TEST(GrdcFile, RecognisesHeaderLinesNamingGrdc) {
  EXPECT_TRUE(input::grdc::looks_like_grdc(header() + names));
  EXPECT_EQ(input::dated::recognise(header() + names + "1968-01-01;--:--;  -999.000\n"), input::dated::Format::grdc);
  EXPECT_TRUE(input::grdc::looks_like_grdc("# Data of the station\r\n# GRDC-No.:  3629000\r\n"));
  // GRDC has to be named in the leading # lines: here it comes after the data has begun, and in
  // the next case on a line without #.
  EXPECT_FALSE(input::grdc::looks_like_grdc("# Station: OBIDOS\n# DATA\nYYYY-MM-DD;hh:mm; Value\n# GRDC\n"));
  EXPECT_FALSE(input::grdc::looks_like_grdc("Title: GRDC STATION DATA FILE\n"));
  EXPECT_FALSE(input::grdc::looks_like_grdc(""));
}

}  // namespace
