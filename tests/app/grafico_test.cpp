// "&Gráfico" after an import: the curve handed to the host carries the
// import's facts and the figures over the series' days, counted by the
// import's choices: Q7,10 by each method, and for each quantile method the
// reference flows and the annual band. A series without dates has none.
//
// The series: twelve calendar years 2001-2012, year k (0..11) flowing
// a_k + d + k/16 on its day d (0 from 1 January), a = 10 14 7 12 9 16 11 8
// 13 6 15 10: flows that rise through the year, so each year's 7-day minimum
// is its first week's, a_k + 3 + k/16, and no two years share a flow. The
// answers, with numpy 1.24 and SciPy (written from the definitions,
// independently of our code):
//
//   import numpy as np, calendar
//   from scipy import optimize, special, stats
//   a = [10, 14, 7, 12, 9, 16, 11, 8, 13, 6, 15, 10]
//   years = [np.array([a[k] + d + k / 16 for d in range(366 if calendar.isleap(2001 + k) else 365)])
//            for k in range(12)]
//   x = np.array([np.convolve(y, np.ones(7) / 7, 'valid').min() for y in years])
//   F = 0.1; n = len(x); m = x.mean(); s = x.std(ddof=1)
//   k = optimize.brentq(lambda k: special.gamma(1 + 2 / k) / special.gamma(1 + 1 / k) ** 2 - 1 - (s / m) ** 2,
//                       0.5, 50)
//   print(m / special.gamma(1 + 1 / k) * (-np.log(1 - F)) ** (1 / k))       # weibull
//   al = s * np.sqrt(6) / np.pi; print(m + 0.5772156649 * al + al * np.log(-np.log(1 - F)))  # gumbel
//   y = np.log(x); print(np.exp(y.mean() + y.std(ddof=1) * stats.norm.ppf(F)))  # lognormal
//   y = np.log10(x); sy = y.std(ddof=1); g = n * ((y - y.mean()) ** 3).sum() / ((n - 1) * (n - 2) * sy ** 3)
//   A = 4 / g ** 2; B = sy * g / 2                                         # g = -0.2066: G^-1(1 - F)
//   print(10 ** (y.mean() - A * B + B * stats.gamma.ppf(1 - F, A)))       # log-pearson3
//   # gev, weibull3, pearson3, lognormal3: by moments of x (g = 0.1317), each
//   # fitted by SciPy's own moments as in tests/analysis/low_flow_fits_test.cpp
//   everything = np.sort(np.concatenate(years))[::-1]; N = len(everything)  # 4383 days
//   weibull = lambda v, p: np.interp(p, 100 * np.arange(1, len(v) + 1) / (len(v) + 1), v)
//   classe = lambda v, p: v[-(-len(v) * p // 100) - 1]
//   print([classe(everything, p) for p in (5, 10, 50, 90, 95, 98)])
//   print([weibull(everything, p) for p in (5, 10, 50, 90, 95, 98)])
//   for rule in (classe, weibull):
//       M = np.array([[rule(np.sort(v)[::-1], p) for p in range(1, 100)] for v in years])
//       print([[np.percentile(M[:, p - 1], q) for q in (50, 10, 90)] for p in (1, 50, 99)])
//
// The empirical Q7,10 by hand: the minima sorted, 9.5625 and 10.125 first,
// F_1 = 1/13 and F_2 = 2/13, so F = 0.1 lies 0.3 of the way between them:
// 9.5625 + 0.3 * 0.5625 = 9.73125.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <sstream>

#include "input/day_text.h"
#include "output/curve_summary_text.h"
#include "output/low_flow_years_text.h"
#include "support/temp_dir.h"
#include "support/window_fixture.h"

using namespace cp;

namespace {

using namespace std::chrono_literals;
using analysis::dated_figures::DatedFigures;
using analysis::quantiles::Method;
using std::chrono::sys_days;

const std::vector<int> week_starts = {10, 14, 7, 12, 9, 16, 11, 8, 13, 6, 15, 10};

// The series above as a file of dates and flows, with a_k = `starts`[k].
std::string rising_years(const std::vector<int>& starts) {
  std::string text = "data;vazao\n";
  for (std::size_t k = 0; k < starts.size(); ++k) {
    const std::chrono::year year{2001 + static_cast<int>(k)};
    const sys_days first{year / 1 / 1};
    const sys_days next{(year + std::chrono::years(1)) / 1 / 1};
    for (sys_days day = first; day < next; day += std::chrono::days(1)) {
      const double flow = starts[k] + (day - first).count() + static_cast<double>(k) / 16;
      char number[32];
      const auto end = std::to_chars(number, number + sizeof number, flow).ptr;
      text += input::dated::iso_date_text(day) + ";" + std::string(number, end) + "\n";
    }
  }
  return text;
}

class GraficoOfAnImport : public WindowFixture {
 protected:
  GraficoOfAnImport() { application.create_main_window(window); }

  // Imports `bytes` as serie.csv with `choices`, then "&Frequência" and
  // "&Gráfico"; the curve shown.
  const ShownCurve& graph_of_import(std::string_view bytes, const analysis::ImportChoices& choices = {}) {
    test_support::write_file(fixture("serie.csv"), bytes);
    host.open_answers.push_back(fixture("serie.csv"));
    host.import_answers.push_back(choices);
    EXPECT_TRUE(choose(window.Importar1));
    return graph();
  }

  const ShownCurve& graph() {
    EXPECT_TRUE(choose(window.Frequncia1));
    EXPECT_TRUE(choose(window.Grafico1));
    EXPECT_TRUE(host.errors.empty()) << host.errors.front().text;
    return host.curves.back();
  }
};

struct BandAt {
  std::size_t index;  // p - 1
  double median, lower, upper;
};

TEST_F(GraficoOfAnImport, AnImportIsShownWithQ710ByEachMethodAndTheReferenceFlowsAndBandByEachQuantileMethod) {
  const ShownCurve& shown = graph_of_import(rising_years(week_starts));
  EXPECT_EQ(shown.input_path, fixture("serie.csv"));
  ASSERT_TRUE(shown.curve.summary.import);
  EXPECT_EQ(shown.curve.summary.import->present, 4383);
  EXPECT_EQ(shown.curve.summary.import->counted_last, sys_days(2012y / 12 / 31));
  ASSERT_TRUE(shown.dated);
  const DatedFigures& dated = *shown.dated;

  EXPECT_EQ(dated.low_flows.duration, 7);
  EXPECT_EQ(dated.low_flows.return_period, 10);
  EXPECT_EQ(dated.low_flows.refused, "");
  const std::vector<double> scipy = {10.011904684595025, 10.108657181755412, 10.396638639624534,
                                     10.349088026527543, 9.73125,
                                     10.119869135546491, 10.11986913554647,
                                     10.229341874537711, 10.230329162353861};
  ASSERT_EQ(dated.low_flows.flows.size(), 9u);
  for (std::size_t k = 0; k < scipy.size(); ++k) {
    const analysis::low_flows::LowFlow& flow = dated.low_flows.flows[k];
    EXPECT_EQ(flow.method, analysis::low_flows::methods[k]);
    ASSERT_TRUE(flow.flow) << flow.parameters;
    EXPECT_NEAR(*flow.flow, scipy[k], 1e-9) << analysis::low_flows::method_name(flow.method);
  }
  EXPECT_EQ(output::curve_summary_text::low_flows_heading(dated.low_flows), "Q7,10 (7 dias, 10 anos)");
  EXPECT_EQ(output::curve_summary_text::low_flows_note(dated.low_flows), "");

  // classe: values of the series, exactly; weibull between neighbours.
  const std::vector<double> percents = {5, 10, 50, 90, 95, 98};
  const std::vector<double> by_classes = {357.625, 339.4375, 193.375, 47.3125, 29.125, 18.125};
  const std::vector<double> by_weibull = {357.675, 339.475, 193.375, 47.275000000000006, 29.074999999999992,
                                          18.104999999999997};
  EXPECT_EQ(dated.by(Method::classes).method, Method::classes);
  EXPECT_EQ(dated.by(Method::weibull).method, Method::weibull);
  for (const auto& [method, expected] :
       {std::pair(Method::classes, by_classes), std::pair(Method::weibull, by_weibull)}) {
    const std::vector<analysis::ReferenceFlow>& flows = dated.by(method).reference_flows;
    ASSERT_EQ(flows.size(), percents.size());
    for (std::size_t k = 0; k < percents.size(); ++k) {
      EXPECT_EQ(flows[k].percent, percents[k]);
      ASSERT_TRUE(flows[k].vazao);
      EXPECT_NEAR(static_cast<double>(*flows[k].vazao), expected[k], 1e-9)
          << analysis::quantiles::method_name(method) << " Q" << percents[k];
    }
  }
  for (std::size_t k = 0; k < percents.size(); ++k)
    EXPECT_EQ(*dated.by(Method::classes).reference_flows[k].vazao, *shown.curve.reference_flows[k].vazao);

  const std::vector<std::pair<Method, std::vector<BandAt>>> bands = {
      {Method::classes,
       {{0, 372.53125, 368.3375, 376.46875}, {49, 193.53125, 189.3375, 197.46875}, {98, 14.03125, 10.25625, 18.46875}}},
      {Method::weibull,
       {{0, 372.86625, 368.67749999999995, 376.80875},
        {49, 193.28125, 189.30625, 197.46875},
        {98, 13.696250000000008, 9.917250000000008, 18.12875000000001}}}};
  for (const auto& [method, points] : bands) {
    const analysis::curve_families::Band& band = dated.by(method).band;
    ASSERT_EQ(band.median.size(), 99u);
    for (const BandAt& at : points) {
      SCOPED_TRACE(analysis::quantiles::method_name(method) + std::string(" p=") + std::to_string(at.index + 1));
      EXPECT_NEAR(band.median[at.index], at.median, 1e-9);
      EXPECT_NEAR(band.lower[at.index], at.lower, 1e-9);
      EXPECT_NEAR(band.upper[at.index], at.upper, 1e-9);
    }
  }
}

// The import's choices count the days: up to 2009 nine years are left, too
// few for a fit, which is said in place of the flows; the band is of those
// nine years. By hand, at p = 50 by classe: each year's 183rd largest flow,
// a_k + 182 + k/16 (a_k + 183 + k/16 in the leap years 2004 and 2008),
// sorted 189.125 191.25 191.4375 192 193.375 195.1875 195.5 196.0625
// 198.3125: the median is the fifth, the 10th percentile 0.8 of the way from
// the first to the second (190.825), the 90th 0.2 of the way from the eighth
// to the ninth (196.5125).
TEST_F(GraficoOfAnImport, TheFiguresCountTheDaysTheImportChose) {
  analysis::ImportChoices choices;
  choices.counting.last = sys_days(2009y / 12 / 31);
  const ShownCurve& shown = graph_of_import(rising_years(week_starts), choices);
  ASSERT_TRUE(shown.dated);
  const analysis::dated_figures::LowFlowFigures& low_flows = shown.dated->low_flows;

  EXPECT_TRUE(low_flows.flows.empty());
  EXPECT_EQ(low_flows.refused, "São necessários pelo menos 10 anos com mínimas para Q7,10 (há 9).");
  EXPECT_EQ(output::curve_summary_text::low_flows_note(low_flows), low_flows.refused);
  std::vector<std::string> values;
  for (const output::curve_summary_text::SummaryItem& item : output::curve_summary_text::low_flow_items(low_flows, '.', "m³/s"))
    values.push_back(item.label + "|" + item.value);
  EXPECT_EQ(values, (std::vector<std::string>{"weibull (2 parâmetros)|—", "gumbel (mínimos)|—",
                                              "lognormal (2 parâmetros)|—", "log-pearson III|—", "empírica|—",
                                              "gev (mínimos)|—", "weibull (3 parâmetros)|—", "pearson III|—",
                                              "lognormal (3 parâmetros)|—"}));

  const analysis::curve_families::Band& band = shown.dated->by(Method::classes).band;
  ASSERT_EQ(band.median.size(), 99u);
  EXPECT_EQ(band.median[49], 193.375);
  EXPECT_NEAR(band.lower[49], 190.825, 1e-12);
  EXPECT_NEAR(band.upper[49], 196.5125, 1e-12);
}

// 2001 (k = 0) starting at -3: its first week -3, -2, ..., 3 has a 7-day
// minimum of 0. Every fit then takes the mixed distribution: the 11
// positive minima fitted, the zero one's share p0 = 1/12 named first in
// its parameters, and no method left without a flow.
TEST_F(GraficoOfAnImport, AZeroMinimumGivesEveryFitTheMixedDistribution) {
  std::vector<int> starts = week_starts;
  starts[0] = -3;
  const ShownCurve& shown = graph_of_import(rising_years(starts));
  ASSERT_TRUE(shown.dated);
  const analysis::dated_figures::LowFlowFigures& low_flows = shown.dated->low_flows;

  for (const analysis::low_flows::LowFlow& flow : low_flows.flows) {
    SCOPED_TRACE(analysis::low_flows::method_name(flow.method));
    EXPECT_TRUE(flow.flow) << flow.parameters;
    if (flow.method != analysis::low_flows::Method::empirical) {
      EXPECT_TRUE(flow.parameters.starts_with("p0=0.08333333333333333 ")) << flow.parameters;
    }
  }
  EXPECT_EQ(output::curve_summary_text::low_flows_note(low_flows), "");
}

// The series above with January to April 2005 missing (120 of its 365
// days, 32.9 % rounded up), where its lows lie: by default the window's
// Q7,10 leaves 2005 out and says so, while the curve keeps its other days;
// "Máximo de falhas por ano" at 100 in the dialog takes it back. The
// empirical Q7,10 by hand: without 2005 the two smallest of 11 minima are
// 9.5625 and 10.125 at F = 1/12 and 2/12, F = 0.1 lies 0.2 of the way:
// 9.675; with 2005 (its minimum the first week of May, 132.25) 12 minima,
// 0.3 of the way: 9.73125.
TEST_F(GraficoOfAnImport, AYearMissingItsLowsIsLeftOutOfQ710ByDefaultAndBackWithTheLimitAt100) {
  std::string bytes;
  std::istringstream lines(rising_years(week_starts));
  for (std::string line; std::getline(lines, line);)
    bytes += (line.starts_with("2005-0") && line[6] <= '4' ? line.substr(0, 11) + "NA" : line) + "\n";

  const ShownCurve& by_default = graph_of_import(bytes);
  ASSERT_TRUE(by_default.curve.summary.import && by_default.dated);
  EXPECT_EQ(by_default.curve.summary.import->present, 4383 - 120);
  EXPECT_EQ(by_default.curve.summary.import->years_dropped, 0);
  const analysis::dated_figures::LowFlowFigures& left_out = by_default.dated->low_flows;
  ASSERT_EQ(left_out.flows.size(), 9u);
  EXPECT_DOUBLE_EQ(*left_out.flows[4].flow, 9.675);
  EXPECT_EQ(left_out.flows[4].parameters, "n=11 F=i/(n+1)");
  EXPECT_EQ(output::low_flow_years_text::year_lines(left_out).front(), "Anos sem mínima: 2005 (32.9 % de falhas)");

  analysis::ImportChoices every_year;
  every_year.counting.max_missing_percent = 100;
  const analysis::dated_figures::LowFlowFigures& kept = graph_of_import(bytes, every_year).dated->low_flows;
  ASSERT_EQ(kept.flows.size(), 9u);
  EXPECT_DOUBLE_EQ(*kept.flows[4].flow, 9.73125);
  EXPECT_TRUE(kept.left_out.empty());
  EXPECT_EQ(output::low_flow_years_text::year_lines(kept).front(), "Anos sem mínima: nenhum");
}

TEST_F(GraficoOfAnImport, ASeriesWithoutDatesHasNoDatedFigures) {
  graph_of_import(rising_years(week_starts));
  std::string line = "01 01 01";
  for (int value = 1; value <= 11; ++value) line += "     " + std::to_string(value % 10);
  test_support::write_file(fixture("SERIE.DES"), "cabecalho\r\n" + line + "\r\n");
  host.open_answers.push_back(fixture("SERIE.DES"));
  ASSERT_TRUE(choose(window.Abrir1));

  const ShownCurve& shown = graph();
  EXPECT_EQ(host.curves.size(), 2u);
  EXPECT_EQ(shown.input_path, fixture("SERIE.DES"));
  EXPECT_FALSE(shown.dated);
  EXPECT_FALSE(shown.curve.summary.import);
}

// Each load that begins tells the host to drop the curve it shows, before
// the frequency table it came from is refilled; a cancelled import, a
// frequency table and a curve shown do not.
TEST_F(GraficoOfAnImport, EveryLoadBegunDropsTheCurveShown) {
  graph_of_import(rising_years(week_starts));
  EXPECT_EQ(host.dropped_curves, 1);
  host.open_answers.push_back(fixture("serie.csv"));
  host.import_answers.push_back(std::nullopt);
  ASSERT_TRUE(choose(window.Importar1));
  EXPECT_EQ(host.dropped_curves, 1);

  std::string line = "01 01 01";
  for (int value = 1; value <= 11; ++value) line += "     " + std::to_string(value % 10);
  test_support::write_file(fixture("SERIE.DES"), "cabecalho\r\n" + line + "\r\n");
  host.open_answers.push_back(fixture("SERIE.DES"));
  ASSERT_TRUE(choose(window.Abrir1));
  EXPECT_EQ(host.dropped_curves, 2);
  graph();
  EXPECT_EQ(host.dropped_curves, 2);
  EXPECT_EQ(host.curves.size(), 2u);
}

TEST(ReferenceFlowsHeading, NamesTheRuleOfEachMethod) {
  EXPECT_EQ(output::curve_summary_text::reference_flows_heading(Method::classes),
            "Vazões de referência (sem interpolação: vazão da primeira classe com frequência acumulada ≥ p%)");
  EXPECT_EQ(output::curve_summary_text::reference_flows_heading(Method::weibull),
            "Vazões de referência (weibull: vazões da maior para a menor nas posições p = 100·i/(n + 1), "
            "interpolação linear entre vizinhas)");
}

// Ten days whose weibull Q90 is 5.2758 as a double: p = 90 at the position
// 0.9 · 11 = 9.9, between x_9 = 5.2794 and x_10 = 5.2754, 5.2794 + 0.9 ·
// (5.2754 − 5.2794) = 5.2758. Read off the work table's six-byte copies it
// was 5.275799999996 (the double 5.275799999998708).
TEST_F(GraficoOfAnImport, AWeibullReferenceFlowIsTheDoubleOfTheFlowsAsRead) {
  std::string bytes = "data;vazao\n";
  const char* flows[] = {"13", "12", "11", "10", "9", "8", "7", "6", "5.2794", "5.2754"};
  for (unsigned day = 1; day <= 10; ++day)
    bytes += input::dated::iso_date_text(sys_days(2001y / 1 / std::chrono::day(day))) + ";" + flows[day - 1] + "\n";

  const ShownCurve& shown = graph_of_import(bytes);

  ASSERT_TRUE(shown.dated);
  const std::vector<analysis::ReferenceFlow>& by_weibull = shown.dated->by(Method::weibull).reference_flows;
  const auto q90 = std::find_if(by_weibull.begin(), by_weibull.end(),
                                [](const analysis::ReferenceFlow& flow) { return flow.percent == 90; });
  ASSERT_NE(q90, by_weibull.end());
  ASSERT_TRUE(q90->vazao);
  EXPECT_EQ(static_cast<double>(*q90->vazao), 5.2758);
}

}  // namespace
