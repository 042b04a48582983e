// The options that choose what is read and counted of a dated input:
// their values, their defaults, and the reasons they are refused.
#include <gtest/gtest.h>

#include "cli/batch_options.h"

using namespace cp;

namespace {

using namespace std::chrono_literals;
using std::chrono::sys_days;

// Parses an argument list that should be accepted and returns its options. On a refusal it records
// the parser's reason as a failure and hands back default-built options, so the caller's checks
// still run and may fail as well. The tests of refusals call parse_batch_options themselves, since
// there the reason is the expected result.
cli::BatchOptions accepted(const std::vector<std::string>& arguments) {
  platform::PosixFileSystem files;
  auto parsed = cli::parse_batch_options(files, arguments);
  // ADD_FAILURE does not end the function; an ASSERT_ macro could not stand here, because it
  // returns without a value.
  if (auto* reason = std::get_if<std::string>(&parsed)) ADD_FAILURE() << *reason;
  // The alternative is checked before std::get, which would throw on a variant holding the reason.
  return std::get_if<cli::BatchOptions>(&parsed) ? std::get<cli::BatchOptions>(std::move(parsed)) : cli::BatchOptions();
}

TEST(BatchImportOptions, Accepted) {
  const cli::BatchOptions defaults = accepted({"v.csv"});
  // The list is an order of preference and the comparison is sensitive to it: consisted (2) before
  // raw (1).
  EXPECT_EQ(defaults.import.reading.levels, (std::vector<int>{2, 1}));
  // With no --inicio or --fim the bounds stay empty, so a default date stored by the parser would
  // fail here.
  EXPECT_FALSE(defaults.import.counting.first);
  EXPECT_FALSE(defaults.import.counting.last);
  EXPECT_EQ(defaults.import.counting.months, (std::array<bool, 12>{true, true, true, true, true, true, true, true,
                                                                    true, true, true, true}));
  EXPECT_EQ(defaults.import.counting.hydrological_year_start, 1u);
  // Not given: the curve keeps every year, the low flows those with at most 5 % missing.
  EXPECT_FALSE(defaults.import.counting.max_missing_percent);
  // The 5 comes from low_flow_choices, not from the parser: the parsed field has to stay empty for
  // the curve and the low flows to differ by default.
  EXPECT_EQ(analysis::day_selection::low_flow_choices(defaults.import.counting).max_missing_percent, 5);
  EXPECT_FALSE(defaults.gaps);
  EXPECT_TRUE(defaults.writes_report());

  // Every value given here differs from its default, so an option that was read but not stored
  // would be noticed. The first and last day are the same, which is a valid period of one day, and
  // 29 February exists in 2000.
  const cli::BatchOptions chosen =
      accepted({"--nivel", "1,2", "--inicio", "2000-02-29", "--fim", "2000-02-29", "--meses", "12,1,2",
                "--ano-hidrologico", "10", "--max-falhas", "2,5", "--falhas", "falhas.csv", "v.csv"});
  EXPECT_EQ(chosen.import.reading.levels, (std::vector<int>{1, 2}));
  EXPECT_EQ(chosen.import.counting.first, sys_days(2000y / 2 / 29));
  EXPECT_EQ(chosen.import.counting.last, sys_days(2000y / 2 / 29));
  // The index is the month less one: "12,1,2" sets 11, 0 and 1, and the order typed leaves no
  // trace.
  EXPECT_EQ(chosen.import.counting.months, (std::array<bool, 12>{true, true, false, false, false, false, false,
                                                                  false, false, false, false, true}));
  EXPECT_EQ(chosen.import.counting.hydrological_year_start, 10u);
  // The comma is a decimal mark here, while in --nivel and --meses it separates items. 2.5 is
  // exact in binary, so plain equality is enough.
  EXPECT_EQ(chosen.import.counting.max_missing_percent, 2.5);
  EXPECT_EQ(chosen.gaps, "falhas.csv");
  EXPECT_FALSE(chosen.writes_report()) << "--falhas is an output of its own";

  struct Case {
    const char* text;
    double percent;
  };
  // Both ends of the range, 0 and 100, are accepted, and a trailing zero changes nothing: "2,50"
  // is 2.5.
  for (const Case c : {Case{"2.5", 2.5}, Case{"0", 0}, Case{"100", 100}, Case{"0,25", 0.25}, Case{"12", 12}, Case{"2,50", 2.5}})
    EXPECT_EQ(accepted({"--max-falhas", c.text, "v.csv"}).import.counting.max_missing_percent, c.percent) << c.text;
  // One level alone stays alone; the other is not added as a fallback.
  EXPECT_EQ(accepted({"--nivel", "2", "v.csv"}).import.reading.levels, std::vector<int>{2});
  // A legacy input takes them too, and ignores them.
  EXPECT_EQ(accepted({"--meses", "3", "POSTO.DSC"}).inputs, std::vector<std::string>{"POSTO.DSC"});
}

// --inicio and --fim take a day as AAAA-MM-DD or DD/MM/AAAA, exactly (two
// digits for the day and the month, four for the year), of the calendar.
TEST(BatchImportOptions, DatesInEitherForm) {
  struct Accepted {
    const char* text;
    sys_days day;
  };
  // "01/02/2001" is the case that fixes the order of day and month: it must give 1 February, and a
  // month-first reading would give 2 January.
  for (const Accepted& c : {Accepted{"2000-02-29", sys_days(2000y / 2 / 29)}, Accepted{"29/02/2000", sys_days(2000y / 2 / 29)},
                            Accepted{"01/02/2001", sys_days(2001y / 2 / 1)},
                            Accepted{"31/12/1999", sys_days(1999y / 12 / 31)}}) {
    SCOPED_TRACE(c.text);
    const cli::BatchOptions first = accepted({"--inicio", c.text, "v.csv"});
    EXPECT_EQ(first.import.counting.first, c.day);
    EXPECT_EQ(accepted({"--fim", c.text, "v.csv"}).import.counting.last, c.day);
  }

  platform::PosixFileSystem files;
  // The first five have an accepted shape but name no day of the calendar: 2001 is not a leap
  // year, and "01/13/2020" would only work month first. The others break the shape by missing
  // digits, other separators, spaces or extra characters. "01/02/+001" has the right length, so
  // checking length and converting the year as a signed number would let it through.
  for (const char* text : {"31/02/2020", "29/02/2001", "2020-13-01", "00/01/2020", "01/13/2020", "1/2/2020",
                           "01/2/2020", "01/02/20", "01-02-2001", "2001/02/01", "01.02.2001", "01/02/2001 ",
                           " 01/02/2001", "01/02/+001", "02/01/2001x", ""}) {
    SCOPED_TRACE(text);
    for (const char* option : {"--inicio", "--fim"}) {
      const auto parsed = cli::parse_batch_options(files, {option, text, "v.csv"});
      ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
      // The text is quoted as typed, with its spaces, and an empty value shows as a pair of
      // quotes.
      EXPECT_EQ(std::get<std::string>(parsed), "valor inválido em " + std::string(option) + ": \"" + text +
                                                   "\" (uma data AAAA-MM-DD ou DD/MM/AAAA)");
    }
  }

  // A period that ends before it begins names both days as they were typed.
  struct Reversed {
    const char* first;
    const char* last;
  };
  // The mixed pairs need a comparison of days, not of texts: "02/01/2001" sorts before
  // "2001-01-01" as text, though it is the later day.
  for (const Reversed& c : {Reversed{"2001-01-02", "2001-01-01"}, Reversed{"02/01/2001", "01/01/2001"},
                            Reversed{"02/01/2001", "2001-01-01"}, Reversed{"2001-01-02", "31/12/2000"}}) {
    const auto parsed = cli::parse_batch_options(files, {"--inicio", c.first, "--fim", c.last, "v.csv"});
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.first;
    EXPECT_EQ(std::get<std::string>(parsed), "o período escolhido termina antes de começar: --inicio " +
                                                 std::string(c.first) + " é depois de --fim " + c.last);
  }
  // The same day written in two forms is not reversed.
  EXPECT_EQ(accepted({"--inicio", "01/01/2001", "--fim", "2001-01-01", "v.csv"}).import.counting.last,
            sys_days(2001y / 1 / 1));
}

TEST(BatchImportOptions, Refused) {
  platform::PosixFileSystem files;
  struct Case {
    std::vector<std::string> arguments;
    std::string reason;
  };
  // Each of these endings begins with the quote that closes the typed value, so a row's text stops
  // right after that value: "3" + levels gives "3" in quotes, then the hint.
  const std::string levels = "\" (1 = bruto, 2 = consistido, ou os dois em ordem de preferência: 2,1 ou 1,2)";
  const std::string date = "\" (uma data AAAA-MM-DD ou DD/MM/AAAA)";
  const std::string months = "\" (meses de 1 a 12 separados por vírgula, sem repetir)";
  const std::string year = "\" (o mês em que o ano hidrológico começa, de 1 a 12)";
  const std::string percent = "\" (uma percentagem de 0 a 100, com vírgula ou ponto decimal)";
  // After the bad values come options given twice, refused even when both values agree, and
  // options left last with nothing after them. The final two rows concern where --falhas writes:
  // several inputs need a folder, and there the file takes the input's name without its directory,
  // so a/v.csv and b/v.csv would both become f/v.falhas.csv.
  const Case cases[] = {
      {{"--nivel", "3", "v.csv"}, "valor inválido em --nivel: \"3" + levels},
      {{"--nivel", "2,2", "v.csv"}, "valor inválido em --nivel: \"2,2" + levels},
      {{"--nivel", "2,1,2", "v.csv"}, "valor inválido em --nivel: \"2,1,2" + levels},
      {{"--nivel", "", "v.csv"}, "valor inválido em --nivel: \"" + levels},
      {{"--nivel", "2;1", "v.csv"}, "valor inválido em --nivel: \"2;1" + levels},
      {{"--nivel", "0", "v.csv"}, "valor inválido em --nivel: \"0" + levels},
      {{"--inicio", "2001-02-29", "v.csv"}, "valor inválido em --inicio: \"2001-02-29" + date},
      {{"--fim", "2001-1-5", "v.csv"}, "valor inválido em --fim: \"2001-1-5" + date},
      {{"--inicio", "2001-01-02", "--fim", "2001-01-01", "v.csv"},
       "o período escolhido termina antes de começar: --inicio 2001-01-02 é depois de --fim 2001-01-01"},
      {{"--meses", "13", "v.csv"}, "valor inválido em --meses: \"13" + months},
      {{"--meses", "0,1", "v.csv"}, "valor inválido em --meses: \"0,1" + months},
      {{"--meses", "12,1,12", "v.csv"}, "valor inválido em --meses: \"12,1,12" + months},
      {{"--meses", "12,", "v.csv"}, "valor inválido em --meses: \"12," + months},
      {{"--meses", "jan", "v.csv"}, "valor inválido em --meses: \"jan" + months},
      {{"--ano-hidrologico", "0", "v.csv"}, "valor inválido em --ano-hidrologico: \"0" + year},
      {{"--ano-hidrologico", "13", "v.csv"}, "valor inválido em --ano-hidrologico: \"13" + year},
      {{"--ano-hidrologico", "10,11", "v.csv"}, "valor inválido em --ano-hidrologico: \"10,11" + year},
      {{"--ano-hidrologico", "-1", "v.csv"}, "valor inválido em --ano-hidrologico: \"-1" + year},
      {{"--max-falhas", "-1", "v.csv"}, "valor inválido em --max-falhas: \"-1" + percent},
      {{"--max-falhas", "100,5", "v.csv"}, "valor inválido em --max-falhas: \"100,5" + percent},
      {{"--max-falhas", "2,5.1", "v.csv"}, "valor inválido em --max-falhas: \"2,5.1" + percent},
      {{"--max-falhas", "5%", "v.csv"}, "valor inválido em --max-falhas: \"5%" + percent},
      {{"--max-falhas", "nan", "v.csv"}, "valor inválido em --max-falhas: \"nan" + percent},
      {{"--max-falhas", "", "v.csv"}, "valor inválido em --max-falhas: \"" + percent},
      // the rule of every decimal option
      {{"--max-falhas", "1.234,5", "v.csv"}, "valor inválido em --max-falhas: \"1.234,5" + percent},
      {{"--max-falhas", "1e1", "v.csv"}, "valor inválido em --max-falhas: \"1e1" + percent},
      {{"--max-falhas", " 5", "v.csv"}, "valor inválido em --max-falhas: \" 5" + percent},
      {{"--nivel", "1", "--nivel", "2", "v.csv"}, "a opção --nivel foi dada mais de uma vez"},
      {{"--max-falhas", "1", "--max-falhas", "1", "v.csv"}, "a opção --max-falhas foi dada mais de uma vez"},
      {{"v.csv", "--inicio"}, "a opção --inicio precisa de uma data"},
      {{"v.csv", "--fim"}, "a opção --fim precisa de uma data"},
      {{"v.csv", "--nivel"}, "a opção --nivel precisa da lista de níveis de consistência"},
      {{"v.csv", "--meses"}, "a opção --meses precisa da lista de meses"},
      {{"v.csv", "--ano-hidrologico"}, "a opção --ano-hidrologico precisa do mês em que o ano hidrológico começa"},
      {{"v.csv", "--max-falhas"}, "a opção --max-falhas precisa de uma percentagem"},
      {{"v.csv", "--falhas"}, "a opção --falhas precisa do nome do arquivo CSV"},
      {{"--falhas", "f.csv", "v.csv", "w.csv"}, "com várias entradas, --falhas deve ser uma pasta (terminada em \"/\")"},
      {{"--falhas", "f/", "a/v.csv", "b/v.csv"}, "as entradas a/v.csv e b/v.csv gravariam o mesmo arquivo f/v.falhas.csv"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    const auto parsed = cli::parse_batch_options(files, c.arguments);
    // A failure here leaves the whole test, not just this case, because std::get below would throw
    // without a reason to read; a wrong text only fails its own case.
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
    EXPECT_EQ(std::get<std::string>(parsed), c.reason);
  }
  // A station file writes no gap report: two of one name do not clash there.
  EXPECT_TRUE(std::holds_alternative<cli::BatchOptions>(
      cli::parse_batch_options(files, {"--falhas", "f/", "a/P.DSC", "b/P.DSC"})));
  const std::string usage = cli::batch_usage();
  // Only the presence of each text is checked, with its placeholder, so the help can be reordered
  // freely but a renamed placeholder has to be changed here too.
  for (const char* option : {"--nivel L", "--inicio DATA", "--fim DATA", "--meses M,...", "--ano-hidrologico M",
                             "--max-falhas P", "--falhas CSV", "Só para os arquivos datados"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
