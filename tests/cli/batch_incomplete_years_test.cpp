// What the batch front end says of the years behind the low flows and of
// the levels of the days it takes, on Hidroweb files written here from the
// format (docs/hidroweb.md): a year missing its dry season is left out of
// the annual minima and Q7,10 by default, and every low-flow output names
// it with its share missing; --max-falhas 100 takes it back; --falhas and
// --resumo give the days taken consisted, raw and by status.
#include <gtest/gtest.h>

#include <sstream>

#include "dated_fixtures.h"
#include "support/batch_fixture.h"

using namespace cp;

namespace {

using namespace std::chrono_literals;
using dated_fixtures::KnownSeries;
using std::chrono::sys_days;
using test_support::read_file;
using test_support::write_file;

// 2001 to 2011, every day at 100 but the 1st of March at 1 (a single day:
// each 7-day window over it has the mean 601/7) and the 7 days ending on
// the (10 + i)th of August of the i-th year at its low, the year's 7-day
// minimum; 2010 misses June to September (122 of its 365 days), its low
// week among them.
const std::vector<double> lows = {12.5, 9.75, 15.25, 20, 11, 13.5, 8.75, 10.25, 14.5, 6.5, 9};

KnownSeries without_the_dry_season_of_2010() {
  KnownSeries series{2001y / 1, 2011y / 12, {}};
  for (sys_days day = sys_days(2001y / 1 / 1); day <= sys_days(2011y / 12 / 31); day += std::chrono::days(1))
    series.flows[day] = 100;
  for (std::size_t i = 0; i < lows.size(); ++i) {
    const std::chrono::year year = 2001y + std::chrono::years(static_cast<int>(i));
    series.flows[sys_days(year / 3 / 1)] = 1;
    const sys_days end = sys_days(year / 8 / std::chrono::day(10 + static_cast<unsigned>(i)));
    for (int back = 0; back < 7; ++back) series.flows[end - std::chrono::days(back)] = lows[i];
  }
  std::erase_if(series.flows, [](const auto& day) {
    const std::chrono::year_month_day date(day.first);
    return date.year() == 2010y && date.month() >= std::chrono::June && date.month() <= std::chrono::September;
  });
  return series;
}

// The lines of `text`, each without its LF.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The field named `name` of a line of the CSV `text` (no quoting in these lines).
std::string field_of(const std::string& text, std::size_t line, const std::string& name) {
  const auto fields = [](const std::string& row) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t end; (end = row.find(';', start)) != std::string::npos; start = end + 1)
      parts.push_back(row.substr(start, end - start));
    parts.push_back(row.substr(start));
    return parts;
  };
  const std::vector<std::string> lines = lines_of(text);
  const std::vector<std::string> header = fields(lines.at(0));
  const auto at = std::find(header.begin(), header.end(), name);
  if (at == header.end()) return "no field " + name;
  return fields(lines.at(line)).at(static_cast<std::size_t>(at - header.begin()));
}

class BatchIncompleteYears : public BatchFixture {};

// Q7,10 empirical, by hand. By default 10 minima (2010 left out), sorted
// 8.75 9 9.75 10.25 11 12.5 13.5 14.5 15.25 20, F_i = i/11: F = 0.1 lies
// 0.1 of the way from F_1 to F_2, Q = 8.75 + 0.1 · 0.25 = 8.775. With
// --max-falhas 100, 2010's minimum is 601/7 = 85.857... (its windows over
// the 1st of March), 11 minima, F_i = i/12: Q = 8.75 + 0.2 · 0.25 = 8.8.
// 2010's share missing: 100 · 122/365 = 33.42 %, shown rounded up: 33.5.
TEST_F(BatchIncompleteYears, AYearMissingItsDrySeasonIsLeftOutOfTheLowFlowsByDefaultAndSaidSoEverywhere) {
  write_file(temp.file("vazoes_56110005.csv"), dated_fixtures::consisted_hidroweb_of(without_the_dry_season_of_2010()));
  const std::string input = temp.file("vazoes_56110005.csv");
  const auto run_with = [&](std::vector<std::string> options) {
    const std::vector<std::string> outputs = {"--resumo",         "--q7-10",           "--csv-resumo",
                                              temp.file("resumo.csv"), "--vazoes-minimas", temp.file("q.csv"),
                                              "--minimas-anuais", temp.file("m.csv"), input};
    options.insert(options.end(), outputs.begin(), outputs.end());
    return run(options);
  };
  const std::string left_out = "2010 (33.5 % de falhas)";

  const BatchResult by_default = run_with({});
  ASSERT_EQ(by_default.status, 0) << by_default.err;
  EXPECT_EQ(by_default.err, "");
  // The curve keeps every present day: 4017 days less 2010's 122.
  EXPECT_NE(by_default.out.find("\nDias com vazão: 3895\nDias sem vazão: 122\nAnos hidrológicos descartados: 0\n"),
            std::string::npos)
      << by_default.out;
  EXPECT_NE(by_default.out.find("\n  empírica: 8.775 m³/s (n=10 F=i/(n+1))\n  gev (mínimos): "), std::string::npos)
      << by_default.out;
  EXPECT_NE(by_default.out.find("\nAnos sem mínima: " + left_out + "\nSugestão: --ano-hidrologico 9\n"),
            std::string::npos)
      << by_default.out;
  const std::string summary = read_file(temp.file("resumo.csv"));
  EXPECT_EQ(field_of(summary, 1, "q_empirica"), "8.775");
  EXPECT_EQ(field_of(summary, 1, "anos_sem_minima"), left_out);
  EXPECT_EQ(field_of(summary, 1, "minimas_na_borda"), "0");
  EXPECT_EQ(field_of(summary, 1, "sugestao_ano_hidrologico"), "9");
  const std::string flows = read_file(temp.file("q.csv"));
  for (std::size_t line = 1; line <= 5; ++line) EXPECT_EQ(field_of(flows, line, "anos_sem_minima"), left_out);
  EXPECT_EQ(lines_of(flows)[5], "empirica;7;10;8.775;n=10 F=i/(n+1);" + left_out + ";;;;;;;;;;;;");
  const std::vector<std::string> minima = lines_of(read_file(temp.file("m.csv")));
  ASSERT_EQ(minima.size(), 12u);
  EXPECT_EQ(minima[9], "2009;14.5;2009-08-18;nao;");
  EXPECT_EQ(minima[10], "2010;;;;33.5 % de falhas");
  EXPECT_EQ(minima[11], "2011;9;2011-08-20;nao;");

  const BatchResult every_year = run_with({"--max-falhas", "100"});
  ASSERT_EQ(every_year.status, 0) << every_year.err;
  EXPECT_NE(every_year.out.find("\n  empírica: 8.800 m³/s (n=11 F=i/(n+1))\n  gev (mínimos): "), std::string::npos)
      << every_year.out;
  EXPECT_NE(every_year.out.find("\nAnos sem mínima: nenhum\n"), std::string::npos) << every_year.out;
  EXPECT_EQ(field_of(read_file(temp.file("resumo.csv")), 1, "anos_sem_minima"), "nenhum");
  EXPECT_EQ(lines_of(read_file(temp.file("q.csv")))[5], "empirica;7;10;8.8;n=11 F=i/(n+1);nenhum;;;;;;;;;;;;");
  const std::vector<std::string> kept = lines_of(read_file(temp.file("m.csv")));
  ASSERT_EQ(kept.size(), 12u);
  EXPECT_TRUE(kept[10].starts_with("2010;85.857142857")) << kept[10];
  EXPECT_TRUE(kept[10].ends_with(";2010-03-01;nao;")) << kept[10];

  // --max-falhas 40 keeps 2010 for the low flows and the curve alike; 30 drops it from both.
  EXPECT_EQ(run_with({"--max-falhas", "40"}).out, every_year.out);
  const BatchResult strict = run_with({"--max-falhas", "30"});
  EXPECT_NE(strict.out.find("\nAnos hidrológicos descartados: 1\n"), std::string::npos) << strict.out;
  EXPECT_NE(strict.out.find("\nAnos sem mínima: " + left_out + "\n"), std::string::npos) << strict.out;
}

// Minima in the first week of January and the last of December: against
// the year's edges, flagged in --minimas-anuais and warned of once.
TEST_F(BatchIncompleteYears, MinimaAgainstTheYearsEdgesAreFlaggedAndWarnedOfOnce) {
  KnownSeries series{2001y / 1, 2003y / 12, {}};
  for (sys_days day = sys_days(2001y / 1 / 1); day <= sys_days(2003y / 12 / 31); day += std::chrono::days(1))
    series.flows[day] = 100;
  for (int day = 1; day <= 7; ++day) series.flows[sys_days(2001y / 1 / std::chrono::day(day))] = 5;
  for (int day = 25; day <= 31; ++day) series.flows[sys_days(2002y / 12 / std::chrono::day(day))] = 5;
  for (int day = 10; day <= 16; ++day) series.flows[sys_days(2003y / 6 / std::chrono::day(day))] = 5;
  write_file(temp.file("vazoes_56110005.csv"), dated_fixtures::consisted_hidroweb_of(series));

  const BatchResult result = run({"--resumo", "--q7-10", "--minimas-anuais", temp.file("m.csv"),
                                  temp.file("vazoes_56110005.csv")});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(read_file(temp.file("m.csv")),
            "ano_hidrologico;minima;ultimo_dia;na_borda;motivo\n"
            "2001;5;2001-01-07;sim;\n"
            "2002;5;2002-12-31;sim;\n"
            "2003;5;2003-06-16;nao;\n");
  const std::string warning =
      "2 mínimas anuais encostam no início ou no fim do ano hidrológico: o ano hidrológico pode estar cortando a "
      "estiagem\n";
  EXPECT_NE(result.out.find("\nAnos sem mínima: nenhum\n" + warning), std::string::npos) << result.out;
  EXPECT_EQ(result.out.find(warning), result.out.rfind(warning)) << "said once";
  EXPECT_EQ(result.out.find("Sugestão"), std::string::npos) << "three years: too few for a suggestion";
}

// A Hidroweb file of January rows only, from the format: station, level,
// date, the 31 flows and the 31 statuses; `statuses` gives the status of
// the first days, every other day with a flow has status 1 (real).
struct JanuaryRow {
  int year;
  int level;
  std::vector<int> statuses;
};

std::string hidroweb_januaries(const std::vector<JanuaryRow>& rows) {
  std::string bytes = "Agência Nacional de Águas\r\nNome: RIO DO TESTE\r\n";
  bytes += "EstacaoCodigo;NivelConsistencia;Data";
  for (const char* suffix : {"", "Status"})
    for (unsigned day = 1; day <= 31; ++day) {
      bytes += ";Vazao";
      bytes += dated_fixtures::two_digits(day);
      bytes += suffix;
    }
  bytes += "\r\n";
  for (const JanuaryRow& row : rows) {
    bytes += "56110005;";
    bytes += std::to_string(row.level);
    bytes += ";01/01/";
    bytes += std::to_string(row.year);
    const std::string flow = row.level == 1 ? ";10,5" : ";20,5";
    for (int day = 1; day <= 31; ++day) bytes += flow;
    for (std::size_t day = 0; day < 31; ++day) {
      bytes += ';';
      bytes += std::to_string(day < row.statuses.size() ? row.statuses[day] : 1);
    }
    bytes += "\r\n";
  }
  return bytes;
}

// Januaries 2001 to 2004 (--meses 1): 2001 consisted with one day estimated
// and one doubtful, 2002 raw with a dry gauge, 2003 raw, 2004 raw and
// consisted (taken consisted by default). By hand: per year 31 days, all
// consisted or all raw; totals 62 consisted and 62 raw, the raw in 2002 and
// 2003.
TEST_F(BatchIncompleteYears, TheGapReportAndTheSummaryGiveTheDaysByLevelAndStatus) {
  write_file(temp.file("vazoes_56110005.csv"),
             hidroweb_januaries({{2001, 2, {2, 3}}, {2002, 1, {4}}, {2003, 1, {}}, {2004, 1, {2, 2}}, {2004, 2, {}}}));
  const BatchResult result = run({"--resumo", "--meses", "1", "--falhas", temp.file("falhas.csv"),
                                  temp.file("vazoes_56110005.csv")});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(read_file(temp.file("falhas.csv")),
            "ano_hidrologico;inicio;fim;dias;presentes;falhas;falhas_pct;situacao;"
            "consistidos;brutos;estimados;duvidosos;regua_seca;provisorios\n"
            "2001;2001-01-01;2001-01-31;31;31;0;0;usado;31;0;1;1;0;0\n"
            "2002;2002-01-01;2002-01-31;31;31;0;0;usado;0;31;0;0;1;0\n"
            "2003;2003-01-01;2003-01-31;31;31;0;0;usado;0;31;0;0;0;0\n"
            "2004;2004-01-01;2004-01-31;31;31;0;0;usado;31;0;0;0;0;0\n");
  EXPECT_NE(result.out.find("\nDias consistidos: 62; brutos: 62 (anos 2002 a 2003)\n"
                            "Dias por situação: estimados: 1; duvidosos: 1; régua seca: 1; provisórios: 0\n"),
            std::string::npos)
      << result.out;
  // Raw first: 2004's raw row, with its two estimated days, is taken;
  // 2001, without a raw row, stays consisted.
  const BatchResult raw = run({"--resumo", "--meses", "1", "--nivel", "1,2", temp.file("vazoes_56110005.csv")});
  EXPECT_NE(raw.out.find("\nDias consistidos: 31; brutos: 93 (anos 2002 a 2004)\n"
                         "Dias por situação: estimados: 3; duvidosos: 1; régua seca: 1; provisórios: 0\n"),
            std::string::npos)
      << raw.out;
}

}  // namespace
