/*
 * Checks the Portuguese text block that sums up a curve. Small formatters for shares, percents and
 * means are tested first; then describe_curve builds curves from a few classes and summary_text is
 * compared with the lines worked out by hand. Optional facts, such as the step of the values, the
 * import, the missing counts, the quantile method and the low flows, are added one after another
 * to show which lines each brings and where they stand. The last test sets the results of assessed
 * fits by hand, so it needs no resampling.
 */
#include "output/curve_summary_text.h"

#include <gtest/gtest.h>

#include <cmath>

#include "analysis/dated_figures.h"
#include "platform/errors.h"
#include "support/expect_error.h"

using namespace cp;

namespace {

// Shares have a fixed four decimals and a percent sign, while the percents that name a Q get the
// shortest text: 7.5 stays "7.5" and 5 gets no decimals.
TEST(SummaryText, SharesAndPercents) {
  EXPECT_EQ(output::curve_summary_text::share_text(12.5L), "12.5000 %");
  EXPECT_EQ(output::curve_summary_text::share_text(100.0L / 3), "33.3333 %");
  EXPECT_EQ(output::curve_summary_text::share_text(0), "0.0000 %");
  EXPECT_EQ(output::curve_summary_text::percent_text(5), "5");
  EXPECT_EQ(output::curve_summary_text::percent_text(7.5), "7.5");
  EXPECT_EQ(output::curve_summary_text::percent_text(0.1), "0.1");
}

// The texts worked out with exact fractions (Python's fractions module):
// the mean rounded to 40 significant bits, halfway away from zero, reduced
// to 18 significant digits, then to two decimals by the first digit
// dropped. A comment gives the six-byte real where it is not the value.
TEST(MeanText, TwoDecimalsAsTheReportWritesAFlow) {
  struct Case {
    long double mean;
    const char* text;
  };
  // 2.875 and 0.125 are exact halves and go away from zero. -1.255 only looks like one: its
  // six-byte real lies just nearer to zero, so the result is -1.25 and not -1.26. 999.995 lands
  // just above the half and carries into a new digit, giving 1000.00.
  const Case cases[] = {
      {46.9225815523L, "46.92"},  // 46.922581552295
      {2.875L, "2.88"},
      {0.125L, "0.13"},
      {-1.255L, "-1.25"},         // -1.254999999999
      {999.995L, "1000.00"},      // 999.995000000112
      {0.001L, "0.00"},
      {0, "0.00"},
      {-3.7L, "-3.70"},
      {1234567.891L, "1234567.89"},
  };
  for (const Case& c : cases) EXPECT_EQ(output::curve_summary_text::mean_text(c.mean), c.text) << c.text;
  // The mean passes through the six-byte real before it is formatted, so it shares the flows'
  // limit: 2^127 is an error and not a long text.
  EXPECT_THROW_MSG(output::curve_summary_text::mean_text(std::ldexp(1.0L, 127)), platform::FloatingPointError,
                   "Floating point overflow");
}

// The printed block gives the mean with the report's two decimals: 5/3.
TEST(SummaryText, TheMeanHasTheReportsPrecision) {
  const double percents[] = {50};
  // The mean is weighted by the counts: (3 · 1 + 1 · 2) / 3 = 1.666…, written 1.67. An unweighted
  // mean of the two classes would be 2.00.
  const analysis::FlowDurationCurve curve =
      analysis::describe_curve({{3, 1, 100.0 / 3, 100.0 / 3}, {1, 2, 200.0 / 3, 100}}, percents, std::nullopt);
  const std::string text = output::curve_summary_text::summary_text("SERIE.DES", curve);
  // The line feeds on both sides make the search match a whole line, so further decimals would
  // fail it. The text is printed on failure, as a bare search result says little.
  EXPECT_NE(text.find("\nVazão média: 1.67\n"), std::string::npos) << text;
}

// Whether the values are days or months, when the load says, comes first.
TEST(SummaryText, TheValuesAreSaidDailyOrMonthly) {
  const double percents[] = {50};
  // describe_curve is not told the step of the values, so the summary starts without one; the test
  // sets it afterwards on the same curve.
  analysis::FlowDurationCurve curve = analysis::describe_curve({{2, 3, 100, 100}}, percents, 0);
  // The two lines follow each other directly here, which shows that no "Valores" line stands
  // between them while the step is not set.
  const std::string unsaid = "Arquivo de Entrada: P.DSC\nNúmero de dados analisados: 3\n";
  EXPECT_TRUE(output::curve_summary_text::summary_text("P.DSC", curve).starts_with(unsaid));
  curve.summary.values = analysis::ValueStep::daily;
  EXPECT_TRUE(output::curve_summary_text::summary_text("P.DSC", curve)
                  .starts_with("Arquivo de Entrada: P.DSC\nValores: diários\nNúmero de dados analisados: 3\n"));
  curve.summary.values = analysis::ValueStep::monthly;
  EXPECT_TRUE(output::curve_summary_text::summary_text("P.DSC", curve)
                  .starts_with("Arquivo de Entrada: P.DSC\nValores: mensais\nNúmero de dados analisados: 3\n"));
  // summary_items starts with the step of the values: the file name that opens the text comes from
  // summary_text's own argument and is not one of the items.
  EXPECT_EQ(output::curve_summary_text::summary_items(curve.summary).front().value, "mensais");
}

TEST(SummaryText, StationWithZerosAndNegatives) {
  // The order is deliberately not sorted: the Q lines come out in the order asked for.
  const double percents[] = {50, 95, 7.5};
  const analysis::FlowDurationCurve curve =
      analysis::describe_curve({{3, 1, 25, 25}, {0, 2, 50, 75}, {-1, 1, 25, 100}}, percents, 12);

  // Each Q is the first class whose cumulative share reaches p. The shares are 25, 75 and 100, so
  // Q50 stops at 75 with flow 0, Q95 at 100 with -1 and Q7.5 at 25 with 3. The mean is (3 + 0 + 0
  // - 1) / 4 = 0.50. The 12 missing values are reported but not counted among the 4 analysed.
  EXPECT_EQ(output::curve_summary_text::summary_text("postos/POSTO.DSC", curve),
            "Arquivo de Entrada: postos/POSTO.DSC\n"
            "Número de dados analisados: 4\n"
            "Número de classes: 3\n"
            "Vazão máxima: 3\n"
            "Vazão mínima: -1\n"
            "Vazão média: 0.50\n"
            "Tempo com vazão nula: 50.0000 %\n"
            "Tempo com vazão negativa: 25.0000 %\n"
            "Falhas (7777) ignoradas: 12\n"
            "Vazões de referência (sem interpolação: vazão da primeira classe com frequência acumulada ≥ "
            "p%):\n"
            "  Q50: 0\n"
            "  Q95: -1\n"
            "  Q7.5: 3\n");
}

TEST(SummaryText, TextSeriesWithoutObservations) {
  const double percents[] = {50};
  // No classes means no maximum, no mean and nothing to divide the shares by.
  const analysis::FlowDurationCurve curve = analysis::describe_curve({}, percents, std::nullopt);

  // The counts are 0, but each figure that would need a value says "sem dados", the two shares
  // included, for 0 % would claim an observation. No "Falhas" line appears, because the missing
  // count was given as nullopt.
  EXPECT_EQ(output::curve_summary_text::summary_text("SERIE.DES", curve),
            "Arquivo de Entrada: SERIE.DES\n"
            "Número de dados analisados: 0\n"
            "Número de classes: 0\n"
            "Vazão máxima: sem dados\n"
            "Vazão mínima: sem dados\n"
            "Vazão média: sem dados\n"
            "Tempo com vazão nula: sem dados\n"
            "Tempo com vazão negativa: sem dados\n"
            "Vazões de referência (sem interpolação: vazão da primeira classe com frequência acumulada ≥ "
            "p%):\n"
            "  Q50: sem dados\n");
}

// An import says its station, the periods covered and counted, its days
// and its years dropped; a file that names no station leaves the station
// out. A daily station load says the calendar days among its missing
// slots.
TEST(SummaryText, TheFactsOfAnImportAndTheCalendarDaysOfAStationFile) {
  const double percents[] = {50};
  using namespace std::chrono_literals;
  // An import gives its missing days among its own facts, so the count passed here is nullopt and
  // the line "Falhas (7777)" stays out.
  analysis::FlowDurationCurve import = analysis::describe_curve({{2, 3, 100, 100}}, percents, std::nullopt);
  analysis::ImportFacts facts;
  facts.station_code = "56110005";
  facts.covered_first = std::chrono::sys_days(1999y / 12 / 30);
  facts.covered_last = std::chrono::sys_days(2001y / 2 / 3);
  facts.counted_first = std::chrono::sys_days(2000y / 1 / 1);
  facts.counted_last = std::chrono::sys_days(2000y / 12 / 31);
  // The figures agree with the dates: 3 days present and 363 missing make the 366 days of 2000.
  // The two years dropped are 1999 and 2001, which the file covers in part.
  facts.present = 3;
  facts.missing = 363;
  facts.years_dropped = 2;
  import.summary.import = facts;
  // Kept apart from the station lines, because the code and the name come before these items and
  // change between the three comparisons below.
  const std::string import_items =
      "Período do arquivo: 1999-12-30 a 2001-02-03\n"
      "Período contado: 2000-01-01 a 2000-12-31\n"
      "Dias com vazão: 3\n"
      "Dias sem vazão: 363\n"
      "Anos hidrológicos descartados: 2\n";
  const std::string figures =
      "Número de dados analisados: 3\n"
      "Número de classes: 1\n"
      "Vazão máxima: 2\n"
      "Vazão mínima: 2\n"
      "Vazão média: 2.00\n"
      "Tempo com vazão nula: 0.0000 %\n"
      "Tempo com vazão negativa: 0.0000 %\n";
  const std::string flows =
      "Vazões de referência (sem interpolação: vazão da primeira classe com frequência acumulada ≥ p%):\n"
      "  Q50: 2\n";

  // The station name is still empty here, so the code stands alone without an empty name line.
  EXPECT_EQ(output::curve_summary_text::summary_text("v.csv", import),
            "Arquivo de Entrada: v.csv\n" + figures + "Estação: 56110005\n" + import_items + flows);
  import.summary.import->station_name = "SÃO JOÃO";
  EXPECT_EQ(output::curve_summary_text::summary_text("v.csv", import),
            "Arquivo de Entrada: v.csv\n" + figures + "Estação: 56110005\nNome da estação: SÃO JOÃO\n" + import_items +
                flows);
  import.summary.import->station_code.clear();
  import.summary.import->station_name.clear();
  // With both cleared the two lines disappear, and the period follows the figures directly.
  EXPECT_EQ(output::curve_summary_text::summary_text("v.csv", import),
            "Arquivo de Entrada: v.csv\n" + figures + import_items + flows);

  // 3 present and 369 missing make 372 slots, twelve months of 31. A common year has 365 days, so
  // 362 of the missing are calendar days; the other 7 do not exist, 29 February among them.
  analysis::FlowDurationCurve station = analysis::describe_curve({{2, 3, 100, 100}}, percents, 369);
  station.summary.missing_calendar_days = 362;
  station.summary.missing_february_29 = 1;
  EXPECT_EQ(output::curve_summary_text::summary_text("P.DSC", station), "Arquivo de Entrada: P.DSC\n" + figures +
                                                                            "Falhas (7777) ignoradas: 369\n"
                                                                            "Falhas (7777) em dias do calendário: 362\n"
                                                                            "Falhas (7777) em 29 de fevereiro: 1\n" +
                                                                            flows);
}

}  // namespace

namespace {

// --metodo weibull reads the reference flows by its rule and names it;
// --q7-10 adds a line per method, or one line with the reason.
TEST(SummaryText, TheQuantileMethodAndTheLowFlows) {
  const double percents[] = {50};
  // From the largest: 30 30 20 10; weibull Q50 at i = 2.5: 25.
  const analysis::FlowDurationCurve curve =
      analysis::describe_curve({{30, 2, 50, 50}, {20, 1, 25, 75}, {10, 1, 25, 100}}, percents, 0);
  // The second method has no value: its text is then the reason instead of the parameters. Both
  // are printed in brackets, after "sem valor" for the one without a result.
  const analysis::dated_figures::LowFlowFigures figures{
      7,
      2.5,
      {{analysis::low_flows::Method::weibull, 1.5, "k=1 lambda=2"},
       {analysis::low_flows::Method::lognormal, std::nullopt, "sem log"}},
      {}};
  // With no methods at all, the last field gives one reason for the whole set, and it is printed
  // on the heading line itself.
  const analysis::dated_figures::LowFlowFigures too_few{7, 10, {}, "poucos anos."};
  const std::string text =
      output::curve_summary_text::summary_text("A.DSC", curve, {analysis::quantiles::Method::weibull, std::span(&figures, 1)});
  // Taking everything from the heading to the end also shows that nothing follows the low flows;
  // the figures were not assessed, so there are no interval or best-fit lines.
  EXPECT_EQ(text.substr(text.find("Vazões de referência")),
            "Vazões de referência (weibull: vazões da maior para a menor nas posições p = 100·i/(n + 1), interpolação "
            "linear entre vizinhas):\n"
            "  Q50: 25\n"
            "Vazões mínimas Q7,2.5 (7 dias, 2.5 anos):\n"
            "  weibull (2 parâmetros): 1.5 (k=1 lambda=2)\n"
            "  lognormal (2 parâmetros): sem valor (sem log)\n");
  const std::string plain =
      output::curve_summary_text::summary_text("A.DSC", curve, {analysis::quantiles::Method::classes, std::span(&too_few, 1)});
  // The same curve gives 30 here and 25 above: by classes, 30 already covers 50 % of the values,
  // whereas weibull interpolates between 30 and 20.
  EXPECT_EQ(plain.substr(plain.find("Vazões de referência")),
            std::string("Vazões de referência (") + analysis::reference_flows::rule_text +
                "):\n"
                "  Q50: 30\n"
                "Vazões mínimas Q7,10 (7 dias, 10 anos): poucos anos.\n");
  // Empty options must equal no options, so callers that do not pass them keep the class rule
  // without low flows.
  EXPECT_EQ(output::curve_summary_text::summary_text("A.DSC", curve, {}),
            output::curve_summary_text::summary_text("A.DSC", curve));
  // An import's flows (those with a unit) to 4 significant digits with their
  // unit, a legacy series' as before; the decimal separator is the caller's;
  // the empirical method is "empírica" for people.
  analysis::FlowDurationCurve import = curve;
  import.unit = "m³/s";
  const analysis::dated_figures::LowFlowFigures empirical{
      7, 10, {{analysis::low_flows::Method::empirical, 0.88571, "n=12 F=i/(n+1)"}}, {}};
  // The unit on the curve and not the separator decides the four significant digits: 30 becomes
  // 30,00 and the mean, 90 / 4, becomes 22,50.
  const std::string comma = output::curve_summary_text::summary_text(
      "v.csv", import, {analysis::quantiles::Method::classes, std::span(&empirical, 1), ','});
  EXPECT_NE(comma.find("\nVazão máxima: 30,00 m³/s\nVazão mínima: 10,00 m³/s\nVazão média: 22,50 m³/s\n"),
            std::string::npos)
      << comma;
  // The unit follows the low flow too, 0.88571 cut to 0,8857, while the bracketed parameters are
  // copied as they are.
  EXPECT_EQ(comma.substr(comma.find("  Q50")),
            "  Q50: 30,00 m³/s\n"
            "Vazões mínimas Q7,10 (7 dias, 10 anos):\n"
            "  empírica: 0,8857 m³/s (n=12 F=i/(n+1))\n");
  const std::string legacy =
      output::curve_summary_text::summary_text("A.DSC", curve, {analysis::quantiles::Method::weibull, {}, ','});
  // Without a unit the flow is 25 and not 25,00, although a comma was asked for.
  EXPECT_EQ(legacy.substr(legacy.find("  Q50")), "  Q50: 25\n");
}

}  // namespace

namespace {

// An assessed fit's line and the lines after the methods, written by hand:
// the bounds as the flows are written for people, the PPCC to four
// decimals, the frequency factor's interval for log-Pearson III alone, the
// reason of a missing interval, and the best fit by its rank.
TEST(SummaryText, EachAssessedFitSaysItsIntervalAndPpccAndTheBestIsNamed) {
  using analysis::low_flows::Method;
  // The value, bounds, statistics and rank are all set by hand, so the texts below can be compared
  // without running a fit.
  analysis::low_flows::LowFlow gumbel{Method::gumbel, 7.2267, "u=13.5 alfa=2.8"};
  gumbel.fitted = analysis::distributions::Fitted{analysis::distributions::Distribution::gumbel, {13.5, 2.8, 0}};
  gumbel.bounds = analysis::bootstrap::Bounds{3.8631, 10.4649};
  gumbel.statistics = analysis::fit_tests::FitStatistics{0.12, 0.4, 0.93094};
  gumbel.rank = 2;
  analysis::low_flows::LowFlow lp3{Method::log_pearson3, 7.808, "media_log10=1.06 desvio_log10=0.13 g=-0.01"};
  lp3.fitted = analysis::distributions::Fitted{analysis::distributions::Distribution::log_pearson3, {1.06, 0.13, -0.01}};
  // bounds is left unset and a note is given in its place, while the second interval is present:
  // the text has to treat the two independently.
  lp3.frequency_factor_bounds = analysis::bootstrap::Bounds{5.969, 9.1743};
  lp3.interval_note = "501 de 1000 reamostras não se ajustaram (mais da metade)";
  lp3.statistics = analysis::fit_tests::FitStatistics{0.1, 0.3, 0.98966};
  lp3.rank = 1;
  // Confidence, number of resamples and seed, in that order. The note above says 1000 resamples
  // while this says 500; the note is printed word for word and not rebuilt from the settings.
  const analysis::low_flows::LowFlowSettings settings{.assess = true, .interval = {0.95, 500, 7}};

  // The bounds get four significant digits, so 3.8631 becomes 3,863 and 10.4649 becomes 10,46. The
  // PPCC gets four decimals, 0,9309.
  EXPECT_EQ(output::curve_summary_text::assessment_text(gumbel, settings, ',', "m³/s"),
            "; IC 95 %: 3,863 a 10,46 m³/s; PPCC 0,9309");
  // The missing interval still has its place, with "sem valor" and the note, and the frequency
  // factor's interval comes between it and the PPCC.
  EXPECT_EQ(output::curve_summary_text::assessment_text(lp3, settings, '.', "m³/s"),
            "; IC 95 %: sem valor (501 de 1000 reamostras não se ajustaram (mais da metade)); fator de frequência: "
            "5.969 a 9.174 m³/s; PPCC 0.9897");
  // Default settings do not ask for an assessment, and then the results that gumbel still holds
  // are left out.
  EXPECT_EQ(output::curve_summary_text::assessment_text(gumbel, {}, '.', "m³/s"), "") << "not assessed";

  analysis::dated_figures::LowFlowFigures figures{7, 10, {gumbel, lp3}, ""};
  figures.settings = settings;
  // lp3 is second in the list but has rank 1, so the name comes from the rank and not from the
  // position.
  EXPECT_EQ(output::curve_summary_text::fit_lines(figures),
            (std::vector<std::string>{"Ajuste: momentos; intervalos de 95 % por 500 reamostras (semente 7)",
                                      "Melhor ajuste (maior PPCC): log-pearson III"}));
  // The ranks stay in place; switching assess off is enough to remove both lines.
  figures.settings.assess = false;
  EXPECT_TRUE(output::curve_summary_text::fit_lines(figures).empty());
}

}  // namespace
