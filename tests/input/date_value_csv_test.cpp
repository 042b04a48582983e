/*
 * Checks the reader of date-and-value CSV texts on bytes held in memory, with no file on disk. One
 * table lists accepted texts with the first day and the flows they must give, another lists
 * refused texts with the whole message they must raise. Both go through read_date_value_csv under
 * the name "dados.csv", which the messages repeat. The last test covers recognition, which is a
 * weaker check: it accepts a text whose value would fail to read.
 */
#include "input/date_value_csv.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/dated_error.h"
#include "support/expect_error.h"

using namespace cp;

namespace {

using std::chrono::sys_days;
using namespace std::chrono_literals;
using Flows = std::vector<std::optional<double>>;
// A missing day in the expected lists. It becomes an empty optional, which never equals 0.0, so a
// gap read as a zero flow fails the test.
constexpr std::nullopt_t none = std::nullopt;

// An accepted text. `flows` has one entry per calendar day from `first_day` on, so its length is
// the span of days and not the number of data lines: lines for 1 and 4 January alone give four
// entries.
struct ReadCase {
  std::string_view what;
  std::string_view bytes;
  sys_days first_day;
  Flows flows;
};

// With ";" or a tab a flow may use a decimal comma; with "," it needs a full stop, as the comma
// already ends the field. A data line may have one field more than the header if that field is
// blank: "2000-01-01,1.5," passes under "data,vazao".
TEST(DateValueCsvTest, ReadsTheDaysOfEachLayout) {
  const sys_days jan1 = sys_days(2000y / 1 / 1);
  const std::vector<ReadCase> cases = {
      {"semicolon, decimal comma or full stop", "data;vazao\n2000-01-01;1,5\n2000-01-02;2.25\n2000-01-03;7\n",
       jan1, {1.5, 2.25, 7.0}},
      {"comma, full stop only", "data,vazao\n2000-01-01,1.5\n2000-01-02,-0.5\n", jan1, {1.5, -0.5}},
      {"tab, Brazilian dates, CR LF", "data\tvazao\r\n01/01/2000\t1,5\r\n02/01/2000\t3\r\n", jan1, {1.5, 3.0}},
      {"NA, - and empty are missing",
       "data;vazao\n2000-01-01;NA\n2000-01-02;-\n2000-01-03;\n2000-01-04; \n2000-01-05;4\n", jan1,
       {none, none, none, none, 4.0}},
      {"absent days are missing", "data;vazao\n2000-01-01;1\n2000-01-04;4\n", jan1, {1.0, none, none, 4.0}},
      {"dates in any order, both forms", "data;vazao\n2000-01-03;3\n01/01/2000;1\n2000-01-02;2\n", jan1,
       {1.0, 2.0, 3.0}},
      {"a UTF-8 byte-order mark", "\xEF\xBB\xBF" "data;vazao\n2000-01-01;1\n", jan1, {1.0}},
      {"quoted fields", "\"data\";\"vazao\"\n\"2000-01-01\";\"1,5\"\n\"2000-01-02\";\"NA\"\n", jan1, {1.5, none}},
      {"a quoted field holding the separator",
       "\"data\",\"vazao (m3/s, media)\",\"obs\"\n2000-01-01,1.5,\"cheia, ponte\"\n", jan1, {1.5}},
      {"blanks around fields, further columns", "data ; vazao ; nivel\n 2000-01-01 ; 1,5 ; 2\n", jan1, {1.5}},
      {"blank lines skipped, no final line end", "data;vazao\n\n2000-01-01;1\n  \r\n2000-01-02;2", jan1,
       {1.0, 2.0}},
      {"a trailing separator", "data;vazao;\n2000-01-01;1;\n", jan1, {1.0}},
      {"a trailing separator on the data lines only", "data,vazao\n2000-01-01,1.5,\n2000-01-02,2, \n", jan1,
       {1.5, 2.0}},
      {"29 February of a leap year", "data;vazao\n28/02/2000;1\n29/02/2000;2\n01/03/2000;3\n",
       sys_days(2000y / 2 / 28), {1.0, 2.0, 3.0}},
  };
  for (const ReadCase& c : cases) {
    // The rows share the expectations below, so a failure needs this text to tell which row it
    // came from.
    SCOPED_TRACE(c.what);
    const input::dated::DailySeries series = input::date_value_csv::read_date_value_csv(c.bytes, "dados.csv");
    EXPECT_EQ(series.first_day, c.first_day);
    // Compared exactly: "1,5" must give the same double as the literal 1.5.
    EXPECT_EQ(series.flows, c.flows);
    // The station code stays empty and the unit is m³/s whatever the header says, as in the row
    // titled "vazao (m3/s, media)".
    EXPECT_EQ(series.station_code, "");
    EXPECT_EQ(series.unit, "m³/s");
    // A further column (say "nivel") is never read as a level or a status.
    EXPECT_TRUE(series.levels.empty());
    // NA, "-" and empty values leave no flag; they show only as empty flows.
    EXPECT_TRUE(series.flags.empty());
  }
}

// A refused text with its full message. Lines are counted from 1 with the header and blank lines
// included, so the first data line is 2 at the earliest.
struct ErrorCase {
  std::string_view what;
  std::string_view bytes;
  std::string_view message;
};

TEST(DateValueCsvTest, AFaultNamesTheFileTheLineAndWhatWasExpected) {
  const std::vector<ErrorCase> cases = {
      {"a day the calendar lacks", "data;vazao\n2000-01-01;1\n32/01/2000;2\n",
       "dados.csv, linha 3: data inválida \"32/01/2000\" (esperava AAAA-MM-DD ou DD/MM/AAAA)"},
      {"29 February of a common year", "data;vazao\r\n2001-02-28;1\r\n2001-02-29;2\r\n",
       "dados.csv, linha 3: data inválida \"2001-02-29\" (esperava AAAA-MM-DD ou DD/MM/AAAA)"},
      {"line numbers count the byte-order mark's line and blank lines",
       "\xEF\xBB\xBF" "data;vazao\n\n2000-1-01;1\n",
       "dados.csv, linha 3: data inválida \"2000-1-01\" (esperava AAAA-MM-DD ou DD/MM/AAAA)"},
      {"not a number", "data;vazao\n2000-01-01;abc\n",
       "dados.csv, linha 2: vazão inválida \"abc\" (esperava um número, vazio, NA ou -)"},
      {"digit groups with a decimal comma", "data;vazao\n2000-01-01;1.234,5\n",
       "dados.csv, linha 2: vazão inválida \"1.234,5\" (esperava um número, vazio, NA ou -)"},
      {"digit groups with a full stop", "data\tvazao\n2000-01-01\t1,234.5\n",
       "dados.csv, linha 2: vazão inválida \"1,234.5\" (esperava um número, vazio, NA ou -)"},
      {"a decimal comma with the separator \",\", quoted", "data,vazao\n2000-01-01,\"1,5\"\n",
       "dados.csv, linha 2: vazão inválida \"1,5\" (esperava um número com ponto decimal, vazio, NA ou -)"},
      {"a decimal comma with the separator \",\", bare", "data,vazao\n2000-01-01,1.5\n2000-01-02,1,5\n",
       "dados.csv, linha 3: 3 campos (esperava no máximo 2, como o cabeçalho; com o separador \",\" a vazão "
       "usa ponto decimal)"},
      {"more fields than the header", "data;vazao\n2000-01-01;1;5\n",
       "dados.csv, linha 2: 3 campos (esperava no máximo 2, como o cabeçalho)"},
      {"no value", "data;vazao\n2000-01-01\n", "dados.csv, linha 2: falta a vazão depois da data"},
      {"a day given twice", "data;vazao\n2000-01-02;1\n2000-01-01;2\n02/01/2000;3\n",
       "dados.csv, linha 4: o dia 2000-01-02 já foi dado na linha 2"},
      {"the first fault in line order", "data;vazao\n2000-01-01;1\n2000-01-01;2\n2000-01-02;x\n",
       "dados.csv, linha 3: o dia 2000-01-01 já foi dado na linha 2"},
      {"an empty file", "", "dados.csv: arquivo vazio (esperava uma linha de cabeçalho)"},
      {"a byte-order mark alone", "\xEF\xBB\xBF", "dados.csv: arquivo vazio (esperava uma linha de cabeçalho)"},
      {"a header without a separator", "data vazao\n2000-01-01;1\n",
       "dados.csv, linha 1: cabeçalho sem separador (esperava \";\", \",\" ou tabulação)"},
      {"a header alone", "data;vazao\r\n\r\n", "dados.csv: nenhum dia de dados"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_THROW_MSG(input::date_value_csv::read_date_value_csv(c.bytes, "dados.csv"), input::dated::DatedFileError,
                     std::string(c.message));
  }
}

// The date must be the first field of the first line after the header that is not blank; quotes, a
// byte-order mark and either date form do not hinder it.
TEST(DateValueCsvTest, RecognisedByAHeaderWithASeparatorAndADateAfterIt) {
  EXPECT_TRUE(input::date_value_csv::looks_like_date_value_csv("data;vazao\n2000-01-01;1\n"));
  EXPECT_TRUE(
      input::date_value_csv::looks_like_date_value_csv("\xEF\xBB\xBF"
                                                       "Data,Q\r\n\r\n\"01/01/2000\",1"));
  EXPECT_TRUE(
      input::date_value_csv::looks_like_date_value_csv("data\tvazao\n01/01/2000\tx\n"));  // the value not yet read
  EXPECT_FALSE(input::date_value_csv::looks_like_date_value_csv("data vazao\n2000-01-01 1\n"));
  // A date in the second column does not count.
  EXPECT_FALSE(input::date_value_csv::looks_like_date_value_csv("data;vazao\n1;2000-01-01\n"));
  // Only blank lines follow the header, so there is no date to go by.
  EXPECT_FALSE(input::date_value_csv::looks_like_date_value_csv("data;vazao\n\n"));
  EXPECT_FALSE(input::date_value_csv::looks_like_date_value_csv(""));
}

}  // namespace
