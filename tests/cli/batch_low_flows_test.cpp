// The batch front end's statistics over a dated series' dates: Q(D,T) and
// the annual minima of a Hidroweb file built from a series whose 7-day
// minima are known by construction, in their files and in the summaries;
// the values that cannot be given (too few years, equal or zero minima, a D
// longer than a year, a month without data, a year of one day, an input
// without dates) each with its reason, never NaN; the quantile method named
// in every output it changes; the options' refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "cli/batch_run.h"
#include "cli/curve_images.h"
#include "dated_fixtures.h"
#include "output/curve_summary_text.h"
#include "output/low_flow_csv.h"
#include "output/people_text.h"
#include "support/batch_fixture.h"

using namespace cp;

namespace {

using namespace std::chrono_literals;
using dated_fixtures::KnownSeries;
using std::chrono::sys_days;
using test_support::read_file;
using test_support::write_file;

// Every day of the years from `first_year` on, one year per low, at 100,
// but for the 1st of March at 1 (a single day is no 7-day minimum: each
// window over it has a mean of 601/7 = 85.86) and for the 7 days ending on
// the (10 + i)th of August of the i-th year, at its low: the year's 7-day
// minimum is the low, in the window ending on that day. The lows are
// multiples of 1/4, so that 7 of them sum and divide by 7 exactly.
KnownSeries weekly_lows(int first_year, const std::vector<double>& lows) {
  const std::chrono::year first{first_year};
  const std::chrono::year last{first_year + static_cast<int>(lows.size()) - 1};
  KnownSeries series{first / 1, last / 12, {}};
  for (sys_days day = sys_days(first / 1 / 1); day <= sys_days(last / 12 / 31); day += std::chrono::days(1))
    series.flows[day] = 100;
  for (std::size_t i = 0; i < lows.size(); ++i) {
    const std::chrono::year year = first + std::chrono::years(static_cast<int>(i));
    series.flows[sys_days(year / 3 / 1)] = 1;
    const sys_days end = sys_days(year / 8 / std::chrono::day(10 + static_cast<unsigned>(i)));
    for (int back = 0; back < 7; ++back) series.flows[end - std::chrono::days(back)] = lows[i];
  }
  return series;
}

const std::vector<double> known_lows = {12.5, 9.75, 15.25, 20, 11, 13.5, 8.75, 10.25, 14.5, 6.5, 9, 12};

// The lines of `text`, each without its LF.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The fields of a line separated by ";" (no quoting in these lines).
std::vector<std::string> fields_of(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t end; (end = line.find(';', start)) != std::string::npos; start = end + 1)
    fields.push_back(line.substr(start, end - start));
  fields.push_back(line.substr(start));
  return fields;
}

class BatchLowFlows : public BatchFixture {
 protected:
  // `series` written as a consisted Hidroweb file; its path.
  std::string hidroweb(const KnownSeries& series, const std::string& name = "vazoes_56110005.csv") {
    write_file(temp.file(name), dated_fixtures::hidroweb_of({{2, series}}));
    return temp.file(name);
  }
};

// Q(D,T) of the known lows, sorted: 6.5 8.75 9 9.75 10.25 11 12 12.5 13.5
// 14.5 15.25 20, n = 12, F_i = i/13. Empirical, by hand: F = 0.1 lies
// between F_1 = 1/13 and F_2 = 2/13, Q7,10 = 6.5 + (0.1 · 13 − 1) · (8.75 −
// 6.5) = 6.5 + 0.3 · 2.25 = 7.175; with T = 2.5, F = 0.4, 0.4 · 13 = 5.2,
// Q7,2.5 = 10.25 + 0.2 · (11 − 10.25) = 10.4. The other methods, by SciPy
// 1.10 (/usr/bin/python3):
//   import numpy as np; from scipy import stats, special, optimize
//   x = np.array([12.5, 9.75, 15.25, 20, 11, 13.5, 8.75, 10.25, 14.5, 6.5, 9, 12]); F = 0.1
//   m, s = x.mean(), x.std(ddof=1)
//   k = optimize.brentq(lambda k: special.gamma(1 + 2/k) / special.gamma(1 + 1/k)**2 - 1 - (s/m)**2,
//                       0.1, 50, xtol=1e-14)
//   weibull = m / special.gamma(1 + 1/k) * (-np.log(1 - F))**(1/k)        # 7.177810753308185
//   a = s * np.sqrt(6) / np.pi; gumbel = m + 0.5772156649*a + a*np.log(-np.log(1 - F))  # 7.226766375470045
//   y = np.log(x); lognormal = np.exp(y.mean() + y.std(ddof=1) * stats.norm.ppf(F))     # 7.810833977772772
//   y = np.log10(x); n = len(y)
//   g = n * ((y - y.mean())**3).sum() / ((n - 1) * (n - 2) * y.std(ddof=1)**3)
//   lp3 = 10**stats.pearson3.ppf(F, g, loc=y.mean(), scale=y.std(ddof=1))               # 7.807588090539973
// and the three-parameter ones by moments of x itself (g its skew as above,
// 0.8348), each fitted by SciPy's own moments as in
// tests/analysis/low_flow_fits_test.cpp:
//   gev = -stats.genextreme.ppf(1 - F, c, loc, scale) for -x                             # 7.724484587644999
//   weibull3 = stats.weibull_min.ppf(F, k, loc, scale)                                  # 7.724484587644995
//   pearson3 = stats.pearson3.ppf(F, g, loc=m, scale=s)                                 # 7.748717003946249
//   lognormal3 = stats.lognorm.ppf(F, sigma, loc, scale)                                # 7.754906265849149
struct Expected {
  const char* method;
  double flow;
};
constexpr Expected q7_10[] = {{"weibull", 7.177810753308185},
                              {"gumbel", 7.226766375470045},
                              {"lognormal", 7.810833977772772},
                              {"log-pearson3", 7.807588090539973},
                              {"empirica", 7.175},
                              {"gev", 7.724484587644999},
                              {"weibull3", 7.724484587644995},
                              {"pearson3", 7.748717003946249},
                              {"lognormal3", 7.754906265849149}};

TEST_F(BatchLowFlows, TheLowFlowsAndAnnualMinimaOfAHidrowebFileOfKnownMinima) {
  const std::string input = hidroweb(weekly_lows(2001, known_lows));

  const BatchResult result = run({"--vazoes-minimas", temp.file("vazoes.csv"), "--minimas-anuais",
                                  temp.file("minimas.csv"), "--resumo", "--q7-10", "--csv-resumo",
                                  temp.file("resumo.csv"), input});

  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(read_file(temp.file("minimas.csv")),
            "ano_hidrologico;minima;ultimo_dia;na_borda;motivo\n"
            "2001;12.5;2001-08-10;nao;\n"
            "2002;9.75;2002-08-11;nao;\n"
            "2003;15.25;2003-08-12;nao;\n"
            "2004;20;2004-08-13;nao;\n"
            "2005;11;2005-08-14;nao;\n"
            "2006;13.5;2006-08-15;nao;\n"
            "2007;8.75;2007-08-16;nao;\n"
            "2008;10.25;2008-08-17;nao;\n"
            "2009;14.5;2009-08-18;nao;\n"
            "2010;6.5;2010-08-19;nao;\n"
            "2011;9;2011-08-20;nao;\n"
            "2012;12;2012-08-21;nao;\n");

  const std::vector<std::string> lines = lines_of(read_file(temp.file("vazoes.csv")));
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0], output::low_flows::low_flows_header);
  // The summary CSV's last fields, D, T and the flows in the same order.
  const std::vector<std::string> summary = lines_of(read_file(temp.file("resumo.csv")));
  ASSERT_EQ(summary.size(), 2u);
  EXPECT_EQ(summary[0].substr(summary[0].find(";duracao")),
            ";duracao;retorno;q_weibull;q_gumbel;q_lognormal;q_log-pearson3;q_empirica;vazoes_minimas_nota;valores;"
            "anos_sem_minima;minimas_na_borda;sugestao_ano_hidrologico;q_gev;q_weibull3;q_pearson3;q_lognormal3;"
            "vazoes_minimas_nota_3p");
  const std::vector<std::string> station = fields_of(summary[1]);
  ASSERT_EQ(station.size(), 19u + 8u + 1u + 3u + 5u);
  EXPECT_EQ(station[19], "7");
  EXPECT_EQ(station[20], "10");
  EXPECT_EQ(station[26], "") << "every method fitted: no note";
  EXPECT_EQ(station[27], "diarios");
  // Every year has its minimum, none at its edges; August, with each year's
  // lows, has the lowest mean flow: the year best begins in September.
  EXPECT_EQ(station[28], "nenhum");
  EXPECT_EQ(station[29], "0");
  EXPECT_EQ(station[30], "9");
  EXPECT_EQ(station[35], "") << "every three-parameter method fitted: no note";
  for (std::size_t i = 0; i < std::size(q7_10); ++i) {
    SCOPED_TRACE(q7_10[i].method);
    const std::vector<std::string> fields = fields_of(lines[i + 1]);
    ASSERT_EQ(fields.size(), 18u);
    EXPECT_EQ(fields[5], "nenhum");
    EXPECT_EQ(fields[0], q7_10[i].method);
    EXPECT_EQ(fields[1], "7");
    EXPECT_EQ(fields[2], "10");
    EXPECT_NEAR(std::stod(fields[3]), q7_10[i].flow, 1e-9 * q7_10[i].flow);
    // The first five after retorno, the three-parameter ones at the end.
    EXPECT_EQ(station[i < 5 ? 21 + i : 31 + (i - 5)], fields[3]) << "the same flow in the summary CSV";
    // The summary for people: the flow to 4 significant digits with its
    // unit, each distribution named with what its short name leaves out.
    const std::string label = output::curve_summary_text::method_label(analysis::low_flows::methods[i]);
    // Its assessment follows the parameters on the line.
    EXPECT_NE(result.out.find("\n  " + label + ": " + output::people_text::flow_text(std::stod(fields[3]), '.', "m³/s") +
                              " (" + fields[4] + ")" + (fields[0] == "empirica" ? "\n" : "; IC 90 %: ")),
              std::string::npos)
        << result.out;
  }
  EXPECT_EQ(lines[5], "empirica;7;10;7.175;n=12 F=i/(n+1);nenhum;;;;;;;;;;;;");
  EXPECT_NE(result.out.find("\nVazões mínimas Q7,10 (7 dias, 10 anos):\n  weibull (2 parâmetros): "),
            std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find("\nAnos sem mínima: nenhum\nSugestão: --ano-hidrologico 9\n"), std::string::npos)
      << result.out;

  // T with a decimal comma; the flows follow it.
  const BatchResult other =
      run({"--vazoes-minimas", temp.file("vazoes.csv"), "--retorno", "2,5", "--duracao", "7", input});
  ASSERT_EQ(other.status, 0) << other.err;
  const std::vector<std::string> by_t = lines_of(read_file(temp.file("vazoes.csv")));
  ASSERT_EQ(by_t.size(), 10u);
  const std::vector<std::string> empirical = fields_of(by_t[5]);
  EXPECT_EQ(empirical[0] + ';' + empirical[1] + ';' + empirical[2], "empirica;7;2.5");
  EXPECT_NEAR(std::stod(empirical[3]), 10.4, 1e-12);
}

// Several D and T in one run: one table of every pair, by D then T, each
// pair's lines those of its own run; the annual minima one group of
// columns per duration. The 1-day minimum of every year is its 1st of
// March at 1 (the fixture above): equal minima, so only the empirical
// method gives a flow, 1.
TEST_F(BatchLowFlows, SeveralDurationsAndReturnPeriodsInOneRun) {
  const std::string input = hidroweb(weekly_lows(2001, known_lows));
  const BatchResult result = run({"--duracao", "1,7", "--retorno", "2;10", "--vazoes-minimas", temp.file("v.csv"),
                                  "--minimas-anuais", temp.file("m.csv"), "--resumo", "--q7-10", input});
  ASSERT_EQ(result.status, 0) << result.err;
  const BatchResult single = run({"--vazoes-minimas", temp.file("q7_10.csv"), input});
  ASSERT_EQ(single.status, 0) << single.err;

  const std::vector<std::string> lines = lines_of(read_file(temp.file("v.csv")));
  const std::vector<std::string> q7_10_lines = lines_of(read_file(temp.file("q7_10.csv")));
  ASSERT_EQ(lines.size(), 1 + 4 * 9u);
  EXPECT_EQ(lines[0], q7_10_lines[0]);
  const char* pairs[] = {"1;2", "1;10", "7;2", "7;10"};
  for (std::size_t pair = 0; pair < 4; ++pair)
    for (std::size_t method = 0; method < 9; ++method) {
      const std::vector<std::string> fields = fields_of(lines[1 + 9 * pair + method]);
      EXPECT_EQ(fields[1] + ';' + fields[2], pairs[pair]) << lines[1 + 9 * pair + method];
    }
  EXPECT_EQ(lines[1 + 4], "empirica;1;2;1;n=12 F=i/(n+1);nenhum;;;;;;;;;;;;");
  EXPECT_EQ(lines[1], "weibull;1;2;;mínimas todas iguais: desvio padrão nulo;nenhum;momentos;;;;;;;;;;;");
  for (std::size_t method = 0; method < 9; ++method) EXPECT_EQ(lines[28 + method], q7_10_lines[1 + method]);

  const std::vector<std::string> minima = lines_of(read_file(temp.file("m.csv")));
  ASSERT_EQ(minima.size(), 13u);
  EXPECT_EQ(minima[0],
            "ano_hidrologico;minima_1;ultimo_dia_1;na_borda_1;motivo_1;minima_7;ultimo_dia_7;na_borda_7;motivo_7");
  EXPECT_EQ(minima[1], "2001;1;2001-03-01;nao;;12.5;2001-08-10;nao;");
  EXPECT_EQ(minima[12], "2012;1;2012-03-01;nao;;12;2012-08-21;nao;");

  // The summary: one block per pair in the same order.
  std::size_t at = 0;
  for (const char* heading : {"Vazões mínimas Q1,2 (", "Vazões mínimas Q1,10 (", "Vazões mínimas Q7,2 (",
                              "Vazões mínimas Q7,10 ("}) {
    const std::size_t found = result.out.find(heading, at);
    ASSERT_NE(found, std::string::npos) << heading << "\n" << result.out;
    at = found + 1;
  }
}

// --ajuste fits every distribution by its method, named in the ajuste
// column; each fitted line has its interval at --confianca and its tests.
// By hand (numpy, the known minima): Gumbel for minima by L-moments, α =
// l2/ln 2, u = l1 + γα: Q7,10 = 6.942677660332009; by maximum likelihood
// (the score equations solved with scipy's brentq; scipy's gumbel_l.fit
// agrees) u = 13.7495127645396, α = 3.8623189313526143: 5.057876433763358.
TEST_F(BatchLowFlows, TheFittingMethodAndEachFitsAssessment) {
  const std::string input = hidroweb(weekly_lows(2001, known_lows));
  struct Case {
    const char* fit;
    double gumbel;
  };
  for (const Case& c : {Case{"lmomentos", 6.942677660332009}, Case{"mv", 5.057876433763358}}) {
    SCOPED_TRACE(c.fit);
    const BatchResult result = run({"--ajuste", c.fit, "--reamostras", "200", "--vazoes-minimas",
                                    temp.file("v.csv"), input});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> gumbel = fields_of(lines_of(read_file(temp.file("v.csv")))[2]);
    ASSERT_EQ(gumbel.size(), 18u);
    EXPECT_EQ(gumbel[0], "gumbel");
    EXPECT_NEAR(std::stod(gumbel[3]), c.gumbel, 1e-7 * c.gumbel);
    EXPECT_EQ(gumbel[6], c.fit);
    EXPECT_EQ(gumbel[7], "90");
    EXPECT_LT(std::stod(gumbel[8]), c.gumbel);
    EXPECT_GT(std::stod(gumbel[9]), c.gumbel);
    EXPECT_EQ(gumbel[10], "") << "the frequency factor is log-Pearson III's by moments";
    for (std::size_t field = 13; field <= 17; ++field) EXPECT_NE(gumbel[field], "") << field;
  }
  // Two runs with the same seed write the same file; another seed moves
  // the bounds, not the flows.
  const auto file_of = [&](const char* seed) {
    const BatchResult result =
        run({"--semente", seed, "--reamostras", "200", "--vazoes-minimas", temp.file("s.csv"), input});
    EXPECT_EQ(result.status, 0) << result.err;
    return read_file(temp.file("s.csv"));
  };
  const std::string first = file_of("1");
  EXPECT_EQ(file_of("1"), first);
  const std::string other = file_of("2");
  EXPECT_NE(other, first);
  const std::vector<std::string> first_lines = lines_of(first);
  const std::vector<std::string> other_lines = lines_of(other);
  for (std::size_t line = 1; line < first_lines.size(); ++line)
    EXPECT_EQ(fields_of(first_lines[line])[3], fields_of(other_lines[line])[3]);
}

// What cannot be given, case by case: the file's lines that say so.
TEST_F(BatchLowFlows, WhatCannotBeGivenIsEmptyWithItsReason) {
  const std::string few = "São necessários pelo menos 10 anos com mínimas para Q7,10 (há 9).";
  const std::string equal = "mínimas todas iguais: desvio padrão nulo";
  std::vector<double> with_zero = known_lows;
  with_zero[3] = 0;
  KnownSeries no_february = weekly_lows(2001, known_lows);
  std::erase_if(no_february.flows, [](const auto& day) {
    return std::chrono::year_month_day(day.first).month() == std::chrono::February;
  });
  // 2001 to 2011 as known, 2012 with its 1st of January only.
  KnownSeries one_day = weekly_lows(2001, std::vector<double>(known_lows.begin(), known_lows.end() - 1));
  one_day.last_month = 2012y / 12;
  one_day.flows[sys_days(2012y / 1 / 1)] = 100;
  std::string hundreds;
  for (int p = 1; p <= 99; ++p) hundreds += ";100";

  struct Case {
    const char* name;
    KnownSeries series;
    std::vector<std::string> options;  // the file option first, then its file
    std::vector<std::string> lines;    // whole lines of the file
    std::string absent = "nan";        // nowhere in the file
  };
  const Case cases[] = {
      {"fewer than 10 years",
       weekly_lows(2001, std::vector<double>(known_lows.begin(), known_lows.begin() + 9)),
       {"--vazoes-minimas"},
       {"weibull;7;10;;" + few + ";nenhum", "gumbel;7;10;;" + few + ";nenhum", "lognormal;7;10;;" + few + ";nenhum",
        "log-pearson3;7;10;;" + few + ";nenhum", "empirica;7;10;;" + few + ";nenhum"}},
      {"all minima equal",
       weekly_lows(2001, std::vector<double>(10, 50)),
       {"--vazoes-minimas"},
       {"weibull;7;10;;" + equal + ";nenhum", "gumbel;7;10;;" + equal + ";nenhum",
        "lognormal;7;10;;" + equal + ";nenhum", "log-pearson3;7;10;;" + equal + ";nenhum",
        "empirica;7;10;50;n=10 F=i/(n+1);nenhum"}},
      {"a zero minimum", weekly_lows(2001, with_zero), {"--vazoes-minimas"},
       // Empirical: 0 + (0.1 · 13 − 1) · (6.5 − 0) = 1.95, as a double
       // 1.9500000000000002 (0.1 · 13 − 1 is 0.30000000000000004).
       // The fits, of the mixed distribution: p0 = 1/12, the 11 positive
       // minima fitted at F' = (0.1 − 1/12)/(11/12); SciPy 1.10 gives the same
       // flows, 6.414896358665681 and 5.913583476060378, and parameters
       // within 1e-16.
       {"lognormal;7;10;6.414896358665681;p0=0.08333333333333333 media_ln=2.3865976227291337 "
        "desvio_ln=0.25227697113538805;nenhum",
        "log-pearson3;7;10;5.913583476060378;p0=0.08333333333333333 media_log10=1.0364861780746815 "
        "desvio_log10=0.10956249647536498 g=-0.6006921361850261;nenhum",
        "empirica;7;10;1.9500000000000002;n=12 F=i/(n+1);nenhum"}},
      // Only the three leap years have 366 days in a row: the others have
      // no window of D days, and say so.
      {"D longer than most years",
       weekly_lows(2001, known_lows),
       {"--vazoes-minimas", "--duracao", "366"},
       {"weibull;366;10;;São necessários pelo menos 10 anos com mínimas para Q366,10 (há 3).;2001 (dados ausentes "
        "na estiagem), 2002 (dados ausentes na estiagem), 2003 (dados ausentes na estiagem), 2005 (dados ausentes "
        "na estiagem), 2006 (dados ausentes na estiagem), 2007 (dados ausentes na estiagem), 2009 (dados ausentes "
        "na estiagem), 2010 (dados ausentes na estiagem), 2011 (dados ausentes na estiagem)"}},
      {"D longer than every year",
       weekly_lows(2001, std::vector<double>(known_lows.begin(), known_lows.begin() + 3)),
       {"--minimas-anuais", "--duracao", "366"},
       {"ano_hidrologico;minima;ultimo_dia;na_borda;motivo", "2001;;;;dados ausentes na estiagem",
        "2002;;;;dados ausentes na estiagem", "2003;;;;dados ausentes na estiagem"}},
      {"a month without data", no_february, {"--curvas-mensais"}, {"classe;2;0;;;;;;;sem dados"}},
      // By default a year of one day (365 of 366 days missing) is left out
      // for its gaps; with every year kept, it has no window of 7 days.
      {"a year of one day: no 7-day minimum", one_day, {"--minimas-anuais"},
       {"2011;9;2011-08-20;nao;", "2012;;;;99.8 % de falhas"}},
      {"a year of one day kept: no 7-day minimum", one_day, {"--minimas-anuais", "--max-falhas", "100"},
       {"2011;9;2011-08-20;nao;", "2012;;;;dados ausentes na estiagem"}},
      {"a year of one day: its own curve", one_day, {"--curvas-anuais", "--max-falhas", "100"},
       {"classe;2012;1" + hundreds}},
      {"a year of one day: no curve by default", one_day, {"--curvas-anuais"}, {}, "classe;2012"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> arguments = c.options;
    arguments.insert(arguments.begin() + 1, temp.file("saida.csv"));
    arguments.push_back(hidroweb(c.series));
    const BatchResult result = run(arguments);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    const std::string text = '\n' + read_file(temp.file("saida.csv"));
    // A line of Q(D,T) is the six fields before its assessment's.
    for (const std::string& line : c.lines)
      EXPECT_TRUE(text.find('\n' + line + '\n') != std::string::npos ||
                  text.find('\n' + line + ';') != std::string::npos)
          << line << "\n" << text;
    EXPECT_EQ(text.find(c.absent), std::string::npos) << text;
    EXPECT_EQ(text.find("nan"), std::string::npos) << text;
  }
}

// The summaries of an input with too few years and of one without dates;
// the second keeps its other outputs and says in one line for each file
// why it has none, without failing the run.
TEST_F(BatchLowFlows, TheSummariesSayWhyThereIsNoLowFlow) {
  const std::string input = hidroweb(weekly_lows(2001, {12.5, 9.75, 15.25}));
  const std::string station = worked_example_station();
  std::filesystem::create_directory(temp.file("saida"));

  const BatchResult result = run({"--resumo", "--q7-10", "--csv-resumo", temp.file("resumo.csv"), "--vazoes-minimas",
                                  temp.file("saida/"), "--minimas-anuais", temp.file("saida/"), "--csv",
                                  temp.file("saida/"), input, station});

  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, station + ": --vazoes-minimas só para arquivos datados (os arquivos .DSC e .DES não têm "
                                  "datas).\n" +
                            station + ": --minimas-anuais só para arquivos datados (os arquivos .DSC e .DES não "
                                      "têm datas).\n");
  const std::string heading = "Vazões mínimas Q7,10 (7 dias, 10 anos): ";
  // Then the low-flow indices, also with too few years for Q7,10. By hand:
  // MAM(7) = (12.5 + 9.75 + 15.25) / 3; the minima's S = -1 + 1 + 1 = 1,
  // z = 0, p = 1, Sen the median of -2.75, 1.375 and 5.5; the annual means
  // 35788.5/365, 35769.25/365, 35807.75/365 (100 a day, less 99 on 1 March
  // and the week at the low) give S = 1 and a Sen of 0.02637. The BFI,
  // 0.955364717761913, by a short Python script written from the method.
  EXPECT_NE(result.out.find("\n" + heading +
                            "São necessários pelo menos 10 anos com mínimas para Q7,10 (há 3).\n"
                            "Anos sem mínima: nenhum\n"
                            "MAM(7): 12.50 m³/s\n"
                            "Índice de vazão de base (IH, blocos de 5 dias): 0.9554\n"
                            "Tendência das mínimas anuais (Mann–Kendall): p = 1.000; Sen: 1.375 m³/s por ano\n"
                            "Tendência das médias anuais (Mann–Kendall): p = 1.000; Sen: 0.02637 m³/s por ano\n\n"),
            std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find("  Q98: 0\n" + heading +
                            "só para arquivos datados (os arquivos .DSC e .DES não têm datas).\n\n"),
            std::string::npos)
      << result.out;
  const std::vector<std::string> summary = lines_of(read_file(temp.file("resumo.csv")));
  ASSERT_EQ(summary.size(), 3u);
  EXPECT_EQ(summary[1].substr(summary[1].find(";0;;;7;10;")),
            ";0;;;7;10;;;;;;São necessários pelo menos 10 anos com mínimas para Q7,10 (há 3).;diarios;nenhum;0;;;;;;"
            "São necessários pelo menos 10 anos com mínimas para Q7,10 (há 3).");
  EXPECT_EQ(summary[2], station +
                            ";7;4;2;0;0;14.285714285714286;365;;;;;;;;;;358;1;7;10;;;;;;só para arquivos datados "
                            "(os arquivos .DSC e .DES não têm datas).;diarios;;;;;;;;"
                            "só para arquivos datados (os arquivos .DSC e .DES não têm datas).");
  EXPECT_EQ(read_file(temp.file("saida/vazoes_56110005.minimas-anuais.csv")),
            "ano_hidrologico;minima;ultimo_dia;na_borda;motivo\n2001;12.5;2001-08-10;nao;\n2002;9.75;2002-08-11;nao;\n"
            "2003;15.25;2003-08-12;nao;\n");
  EXPECT_TRUE(std::filesystem::exists(temp.file("saida/vazoes_56110005.vazoes-minimas.csv")));
  EXPECT_TRUE(std::filesystem::exists(temp.file("saida/POSTO.csv")));
  EXPECT_FALSE(std::filesystem::exists(temp.file("saida/POSTO.vazoes-minimas.csv")));

  // A folder that does not exist is said before any work; only a dated
  // input would write into it.
  const BatchResult missing = run({"--curvas-anuais", temp.file("nada/"), input});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "A pasta de saída " + temp.file("nada/") + " não existe.\n");
  const BatchResult legacy_only = run({"--curvas-anuais", temp.file("nada/"), station});
  EXPECT_EQ(legacy_only.status, 0) << legacy_only.err;
}

// --posicao changes the empirical Q7,10 of the known minima alone, and its
// parameters name the rule. By hand from the sorted 6.5, 8.75, ...: the
// rank of F = 0.1 is 0.1 (n + b) + a, Gringorten 1.652, Hazen 1.7, Cunnane
// 1.62, so 6.5 + 0.652 · 2.25 = 7.967, 8.075, 7.895; scipy 1.10 agrees,
// mquantiles(x, [0.1], alphap=a, betap=a) with a = 0.44, 0.5, 0.4.
TEST_F(BatchLowFlows, ThePlottingPositionChangesTheEmpiricalLowFlowOnly) {
  const std::string input = hidroweb(weekly_lows(2001, known_lows));
  const BatchResult weibull = run({"--vazoes-minimas", temp.file("weibull.csv"), input});
  ASSERT_EQ(weibull.status, 0) << weibull.err;
  const std::vector<std::string> by_weibull = lines_of(read_file(temp.file("weibull.csv")));
  ASSERT_EQ(by_weibull.size(), 10u);
  struct Case {
    const char* position;
    double flow;
    const char* parameters;
  };
  for (const Case c : {Case{"gringorten", 7.967, "n=12 F=(i-0.44)/(n+0.12)"}, Case{"hazen", 8.075, "n=12 F=(i-0.5)/n"},
                       Case{"cunnane", 7.895, "n=12 F=(i-0.4)/(n+0.2)"}}) {
    SCOPED_TRACE(c.position);
    const BatchResult result = run({"--posicao", c.position, "--vazoes-minimas", temp.file("vazoes.csv"), "--resumo",
                                    "--q7-10", input});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = lines_of(read_file(temp.file("vazoes.csv")));
    ASSERT_EQ(lines.size(), by_weibull.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (i != 5) {
        EXPECT_EQ(lines[i], by_weibull[i]);
      }
    const std::vector<std::string> empirical = fields_of(lines[5]);
    ASSERT_EQ(empirical.size(), 18u);
    EXPECT_EQ(empirical[0], "empirica");
    EXPECT_NEAR(std::stod(empirical[3]), c.flow, 1e-12);
    EXPECT_EQ(empirical[4], c.parameters);
    EXPECT_NE(result.out.find(std::string("  empírica: ") +
                              output::people_text::flow_text(c.flow, '.', "m³/s") + " (" + c.parameters + ")\n"),
              std::string::npos)
        << result.out;
  }
}

// --metodo tipo7 and hazen read the same year by their own positions and
// say so. The values are numpy 1.24's, np.quantile(x, 1 - 98/100,
// method='linear' or 'hazen'): the year (357 at 100, 7 at 12.5, one at 1)
// 37.00000000000002 and 12.5, March (30 at 100, one at 1) 60.4 and
// 12.88000000000001; by hand, tipo7 at r = 1 + 364 · 0.98 = 357.72,
// 100 + 0.72 (12.5 - 100) = 37; hazen at r = 365 · 0.98 + 0.5 = 358.2, 12.5.
TEST_F(BatchLowFlows, Tipo7AndHazenReadTheCurveByTheirPositions) {
  const std::string input = hidroweb(weekly_lows(2001, {12.5}));
  struct Case {
    const char* method;
    const char* heading;
    const char* year_q98;
    double march_q98;
  };
  for (const Case c :
       {Case{"tipo7", "tipo7: vazões da maior para a menor nas posições p = 100·(i - 1)/(n - 1)", "37.00", 60.4},
        Case{"hazen", "hazen: vazões da maior para a menor nas posições p = 100·(i - 0,5)/n", "12.50", 12.88}}) {
    SCOPED_TRACE(c.method);
    const BatchResult result = run({"--metodo", c.method, "--resumo", "--quantis", "98", "--csv-resumo",
                                    temp.file("resumo.csv"), "--curvas-mensais", temp.file("mensais.csv"), input});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find(std::string("Vazões de referência (") + c.heading +
                              ", interpolação linear entre vizinhas):\n  Q98: " + c.year_q98 + " m³/s\n"),
              std::string::npos)
        << result.out;
    EXPECT_TRUE(lines_of(read_file(temp.file("resumo.csv")))[1].ends_with(std::string(";") + c.method + ";diarios"));
    const std::vector<std::string> march = fields_of(lines_of(read_file(temp.file("mensais.csv")))[3]);
    ASSERT_GE(march.size(), 4u);
    EXPECT_EQ(march[0], c.method);
    EXPECT_NEAR(std::stod(march[3]), c.march_q98, 1e-12);
  }
}

// --metodo weibull changes the reference flows of the summaries and the
// curves' CSV, and each says so; without --metodo the outputs are today's.
TEST_F(BatchLowFlows, TheQuantileMethodIsNamedInEveryOutputItChanges) {
  // 2001: 100 every day but 1 on the 1st of March and the week of August at
  // 12.5 (7 days): 365 values, 357 at 100, from the largest down.
  const std::string input = hidroweb(weekly_lows(2001, {12.5}));
  const BatchResult result = run({"--metodo", "weibull", "--resumo", "--quantis", "99", "--csv-resumo",
                                  temp.file("resumo.csv"), "--curvas-mensais", temp.file("mensais.csv"), input});
  ASSERT_EQ(result.status, 0) << result.err;
  // Weibull: p_i = 100 i / 366; p = 99 lies at i = 362.34, between the
  // 362nd (12.5, the values 358 to 364 are 12.5) and the 363rd: 12.5.
  EXPECT_NE(result.out.find("Vazões de referência (weibull: vazões da maior para a menor nas posições p = "
                            "100·i/(n + 1), interpolação linear entre vizinhas):\n  Q99: 12.50 m³/s\n"),
            std::string::npos)
      << result.out;
  const std::vector<std::string> summary = lines_of(read_file(temp.file("resumo.csv")));
  ASSERT_EQ(summary.size(), 2u);
  EXPECT_TRUE(summary[0].ends_with(";metodo;valores")) << summary[0];
  EXPECT_TRUE(summary[1].ends_with(";weibull;diarios")) << summary[1];
  // Q50, Q90, Q95 all 100 by either method.
  EXPECT_EQ(fields_of(summary[1])[3], "100");
  const std::vector<std::string> monthly = lines_of(read_file(temp.file("mensais.csv")));
  ASSERT_EQ(monthly.size(), 13u);
  EXPECT_EQ(monthly[0], "metodo;mes;n;Q99;nota");
  // March: 30 days at 100, one at 1; p = 99 at i = 31.68: past the last, 1.
  EXPECT_EQ(monthly[3], "weibull;3;31;1;");

  const BatchResult plain = run({"--resumo", "--csv-resumo", temp.file("resumo.csv"), input});
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_NE(plain.out.find("Vazões de referência (sem interpolação: vazão da primeira classe com frequência "
                           "acumulada ≥ p%):\n"),
            std::string::npos);
  EXPECT_EQ(lines_of(read_file(temp.file("resumo.csv")))[0],
            "arquivo;n;classes;Q50;Q90;Q95;tempo_vazao_nula_pct;falhas_7777;erro;estacao;cobertura_inicio;"
            "cobertura_fim;periodo_inicio;periodo_fim;dias_com_vazao;dias_sem_vazao;anos_descartados;"
            "falhas_7777_dias;falhas_7777_29fev;valores");
}

// The pictures, as SVG, whose texts tell what was drawn: the probability
// axis, the annual band, and a comparison labelled by station, else file
// name.
TEST_F(BatchLowFlows, ThePicturesOfTheAxisTheBandAndTheComparison) {
  if (!cli::curve_images_available()) GTEST_SKIP() << "a build without pictures";
  // Qt's runtime folder, which a run would put in its own work folder and
  // this process would keep after that folder is removed.
  std::filesystem::create_directory(temp.file("xdg"));
  std::filesystem::permissions(temp.file("xdg"), std::filesystem::perms::owner_all);
  setenv("XDG_RUNTIME_DIR", temp.file("xdg").c_str(), 1);
  const std::string first = hidroweb(weekly_lows(2001, known_lows));
  const std::string second = temp.file("outro.csv");
  write_file(second, "Rio: RIO PARA\xCD" "BA\r\n" +
                         dated_fixtures::hidroweb_of({{2, weekly_lows(2001, {12.5, 9.75})}}, "56110099"));
  const std::string station = worked_example_station();

  const BatchResult band = run({"--grafico", temp.file("faixa.svg"), "--eixo", "probabilidade", "--curvas-anuais",
                                temp.file("anuais.csv"), first});
  ASSERT_EQ(band.status, 0) << band.err;
  const std::string band_svg = read_file(temp.file("faixa.svg"));
  EXPECT_NE(band_svg.find("Faixa 10"), std::string::npos);
  EXPECT_NE(band_svg.find("eixo de probabilidade normal"), std::string::npos);

  const BatchResult plain = run({"--grafico", temp.file("curva.svg"), first});
  ASSERT_EQ(plain.status, 0) << plain.err;
  const std::string plain_svg = read_file(temp.file("curva.svg"));
  EXPECT_EQ(plain_svg.find("Faixa 10"), std::string::npos);
  EXPECT_EQ(plain_svg.find("eixo de probabilidade normal"), std::string::npos);

  const BatchResult compared = run({"--comparar", temp.file("comparacao.svg"), "--normalizar", first, second,
                                    station, temp.file("nada.csv")});
  EXPECT_EQ(compared.status, 1) << "the missing input fails, the others are drawn";
  const std::string compared_svg = read_file(temp.file("comparacao.svg"));
  // Each station named as a title names it: code, name and river when the
  // file gives them, else the file name.
  for (const char* label : {"56110005 – RIO DO TESTE<", "56110099 – RIO DO TESTE (RIO PARAÍBA)", "POSTO.DSC"})
    EXPECT_NE(compared_svg.find(label), std::string::npos) << label;
  EXPECT_NE(compared_svg.find("Vazão / vazão média"), std::string::npos);
  EXPECT_EQ(compared_svg.find("nada.csv"), std::string::npos);

  const BatchResult nothing = run({"--comparar", temp.file("vazia.svg"), temp.file("nada.csv")});
  EXPECT_EQ(nothing.status, 1);
  EXPECT_NE(nothing.err.find("\nNenhuma entrada deu uma curva para --comparar.\n"), std::string::npos) << nothing.err;
  EXPECT_FALSE(std::filesystem::exists(temp.file("vazia.svg")));
}

TEST(BatchLowFlowOptions, Refused) {
  platform::PosixFileSystem files;
  struct Case {
    std::vector<std::string> arguments;
    std::string reason;
  };
  const std::string days = "\" (números inteiros de dias de 1 a 366, separados por \",\": 1,7,30)";
  const std::string years =
      "\" (números de anos maiores que 1, com vírgula ou ponto decimal, separados por \";\" (ou por \",\" com ponto "
      "decimal: 2,5,10,20,50))";
  const Case cases[] = {
      {{"--vazoes-minimas", "v.csv", "--duracao", "0", "a.csv"}, "valor inválido em --duracao: \"0" + days},
      {{"--vazoes-minimas", "v.csv", "--duracao", "367", "a.csv"}, "valor inválido em --duracao: \"367" + days},
      {{"--vazoes-minimas", "v.csv", "--duracao", "7.5", "a.csv"}, "valor inválido em --duracao: \"7.5" + days},
      {{"--vazoes-minimas", "v.csv", "--retorno", "1", "a.csv"}, "valor inválido em --retorno: \"1" + years},
      {{"--vazoes-minimas", "v.csv", "--retorno", "0,5", "a.csv"}, "valor inválido em --retorno: \"0,5" + years},
      {{"--vazoes-minimas", "v.csv", "--retorno", "nan", "a.csv"}, "valor inválido em --retorno: \"nan" + years},
      // In a list, the duration given twice refuses the list, the return
      // period not above 1 itself; with "," a decimal comma is a separator.
      {{"--vazoes-minimas", "v.csv", "--duracao", "1,7,7", "a.csv"}, "valor inválido em --duracao: \"1,7,7" + days},
      {{"--vazoes-minimas", "v.csv", "--retorno", "2;1;10", "a.csv"}, "valor inválido em --retorno: \"1" + years},
      {{"--vazoes-minimas", "v.csv", "--retorno", "2,5,1,5", "a.csv"}, "valor inválido em --retorno: \"1" + years},
      {{"--vazoes-minimas", "v.csv", "--retorno", "10 anos", "a.csv"},
       "valor inválido em --retorno: \"10 anos" + years},
      {{"--resumo", "--metodo", "mediana", "a.csv"}, "valor inválido em --metodo: \"mediana\" (classe, weibull, tipo7 ou hazen)"},
      {{"--vazoes-minimas", "v.csv", "--posicao", "blom", "a.csv"},
       "valor inválido em --posicao: \"blom\" (weibull, gringorten, hazen ou cunnane)"},
      {{"--resumo", "--posicao", "hazen", "a.csv"},
       "a opção --posicao só vale com --q7-10, --vazoes-minimas, --planilha-xlsx, --grafico-minimas ou --estudo"},
      {{"--q7-10", "a.csv"}, "a opção --q7-10 só vale com --resumo, --csv-resumo ou --planilha-xlsx"},
      {{"--resumo", "--retorno", "5", "a.csv"},
       "a opção --retorno só vale com --q7-10, --vazoes-minimas, --planilha-xlsx, --grafico-minimas ou --estudo"},
      {{"--curvas-anuais", "c.csv", "--duracao", "30", "a.csv"},
       "a opção --duracao só vale com --q7-10, --vazoes-minimas, --minimas-anuais, --planilha-xlsx, "
       "--grafico-minimas ou --estudo"},
      {{"--vazoes-minimas", "v.csv", "--metodo", "weibull", "a.csv"},
       "a opção --metodo só vale com --resumo, --csv-resumo, --curvas-mensais, --curvas-anuais, --planilha-xlsx ou "
       "--estudo"},
      {{"--resumo", "--eixo", "probabilidade", "a.csv"},
       "a opção --eixo só vale com --grafico, --comparar, --grafico-minimas ou --estudo"},
      {{"--resumo", "--normalizar", "a.csv"}, "a opção --normalizar só vale com --comparar"},
      {{"--vazoes-minimas", "v.csv", "a.csv", "b.csv"},
       "com várias entradas, --vazoes-minimas deve ser uma pasta (terminada em \"/\")"},
      {{"--curvas-anuais", "c.csv", "a.csv", "b.csv"},
       "com várias entradas, --curvas-anuais deve ser uma pasta (terminada em \"/\")"},
      {{"a.csv", "--minimas-anuais"}, "a opção --minimas-anuais precisa do nome do arquivo CSV"},
      {{"--duracao", "7", "--duracao", "7", "a.csv"}, "a opção --duracao foi dada mais de uma vez"},
      {{"--minimas-anuais", "m/", "x/a.csv", "y/a.csv"},
       "as entradas x/a.csv e y/a.csv gravariam o mesmo arquivo m/a.minimas-anuais.csv"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    const auto parsed = cli::parse_batch_options(files, c.arguments);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
    EXPECT_EQ(std::get<std::string>(parsed), c.reason);
  }
  const auto comparison = cli::parse_batch_options(files, {"--comparar", "c.jpg", "a.csv"});
  ASSERT_TRUE(std::holds_alternative<std::string>(comparison));
  EXPECT_EQ(std::get<std::string>(comparison), cli::curve_images_available()
                                                   ? "o arquivo de --comparar deve terminar em .png, .svg ou .pdf"
                                                   : "a opção --comparar não está disponível nesta versão "
                                                     "(compilada sem Qt)");
}

TEST(BatchLowFlowOptions, Accepted) {
  platform::PosixFileSystem files;
  const auto parsed =
      cli::parse_batch_options(files, {"--resumo", "--q7-10", "--duracao", "30", "--retorno", "2,5", "--metodo",
                                       "weibull", "--posicao", "cunnane", "--vazoes-minimas", "v/", "--minimas-anuais", "m.csv", "a.csv"});
  ASSERT_TRUE(std::holds_alternative<cli::BatchOptions>(parsed)) << std::get<std::string>(parsed);
  const cli::LowFlowOptions& options = std::get<cli::BatchOptions>(parsed).low_flows;
  EXPECT_TRUE(options.in_summaries);
  EXPECT_EQ(options.duration(), 30);
  EXPECT_EQ(options.return_period(), 2.5);
  EXPECT_EQ(options.method, analysis::quantiles::Method::weibull);
  EXPECT_EQ(options.position, analysis::plotting_positions::Position::cunnane);
  EXPECT_EQ(options.low_flows, "v/");
  EXPECT_EQ(options.annual_minima, "m.csv");
  EXPECT_FALSE(options.comparison);

  const auto defaults = cli::parse_batch_options(files, {"--minimas-anuais", "m.csv", "a.csv"});
  ASSERT_TRUE(std::holds_alternative<cli::BatchOptions>(defaults));
  const cli::BatchOptions& plain = std::get<cli::BatchOptions>(defaults);
  EXPECT_EQ(plain.low_flows.duration(), 7);
  EXPECT_EQ(plain.low_flows.return_period(), 10);
  EXPECT_FALSE(plain.low_flows.method);
  EXPECT_FALSE(plain.writes_report()) << "a CSV of these is a curve output: no report without -o";

  // Several D and T: "," between whole days; ";" between periods, or ","
  // with two commas or more; one comma is a decimal comma.
  struct Lists {
    const char* durations;
    const char* return_periods;
    std::vector<int> expected_durations;
    std::vector<double> expected_return_periods;
  };
  for (const Lists& c : {Lists{"1,7,30", "2,5,10,20,50", {1, 7, 30}, {2, 5, 10, 20, 50}},
                         Lists{"30,7", "2;5", {30, 7}, {2, 5}}, Lists{"7", "2,5;12.5", {7}, {2.5, 12.5}},
                         Lists{"7", "2.5,10,100", {7}, {2.5, 10, 100}}, Lists{"7", "2,5", {7}, {2.5}}}) {
    SCOPED_TRACE(std::string(c.durations) + " " + c.return_periods);
    const auto lists = cli::parse_batch_options(
        files, {"--vazoes-minimas", "v.csv", "--duracao", c.durations, "--retorno", c.return_periods, "a.csv"});
    ASSERT_TRUE(std::holds_alternative<cli::BatchOptions>(lists)) << std::get<std::string>(lists);
    EXPECT_EQ(std::get<cli::BatchOptions>(lists).low_flows.durations, c.expected_durations);
    EXPECT_EQ(std::get<cli::BatchOptions>(lists).low_flows.return_periods, c.expected_return_periods);
  }

  const auto monthly = cli::parse_batch_options(files, {"--curvas-mensais", "m.csv", "--quantis", "7,5;50", "a.csv"});
  ASSERT_TRUE(std::holds_alternative<cli::BatchOptions>(monthly)) << std::get<std::string>(monthly);
  EXPECT_EQ(std::get<cli::BatchOptions>(monthly).percents, (std::vector<double>{7.5, 50})) << "the monthly curves' p";
}

}  // namespace
