// The monthly and annual curves' CSV texts against bytes written by hand
// from their layout (docs/curve_csv.md).
#include "output/curve_family_csv.h"

#include <gtest/gtest.h>

using namespace cp;

namespace {

using namespace std::chrono_literals;

// `field` `times` times.
std::string repeated(const std::string& field, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += field;
  return text;
}

// Every year kept, also of one day: --max-falhas 100.
analysis::day_selection::DayChoices every_year() {
  analysis::day_selection::DayChoices choices;
  // A year with one day present lacks 364 of 365, about 99.7 %, so any limit much below 100 would
  // drop the years the tests below rely on.
  choices.max_missing_percent = 100;
  return choices;
}

TEST(CurveFamilyCsv, MonthlyCurvesAreAMonthByPTableWithTheMethodAndTheMonthsWithoutData) {
  analysis::curve_families::MonthlyCurves curves;
  curves.method = analysis::quantiles::Method::weibull;
  curves.percents = {50, 7.5};
  // Months are numbered from 1 but stored from index 0. Each starts without values, with one empty
  // flow for each of the two percents, so that the flows stay aligned with the Q columns.
  for (unsigned month = 1; month <= 12; ++month) curves.months[month - 1] = {month, {}, {std::nullopt, std::nullopt}};
  // The n column is the number of values in the curve, 3 here. The flows are set by hand and not
  // computed from the curve, so this test depends on the writer alone.
  curves.months[0].curve = {3, 2, 0.1};
  curves.months[0].flows = {2, 0.1};
  curves.months[2].curve = {1e-07};
  // Very small and very large flows switch to an exponent; the row for March shows both forms.
  curves.months[2].flows = {1e-07, 1e+21};
  // A month without values keeps its row: n is 0, the flow fields are empty and the note says why.
  // In the other rows the note is empty but its separator remains, so each row has six fields.
  EXPECT_EQ(output::curve_families::monthly_curves_csv(curves),
            "metodo;mes;n;Q50;Q7.5;nota\n"
            "weibull;1;3;2;0.1;\n"
            "weibull;2;0;;;sem dados\n"
            "weibull;3;1;1e-07;1e+21;\n"
            "weibull;4;0;;;sem dados\n"
            "weibull;5;0;;;sem dados\n"
            "weibull;6;0;;;sem dados\n"
            "weibull;7;0;;;sem dados\n"
            "weibull;8;0;;;sem dados\n"
            "weibull;9;0;;;sem dados\n"
            "weibull;10;0;;;sem dados\n"
            "weibull;11;0;;;sem dados\n"
            "weibull;12;0;;;sem dados\n");
}

// For a spreadsheet the flows take a decimal comma; the header keeps the p
// as it names a column ("Q7.5").
TEST(CurveFamilyCsv, TheSpreadsheetFormHasTheByteOrderMarkDecimalCommasAndCrLf) {
  analysis::curve_families::MonthlyCurves curves;
  curves.method = analysis::quantiles::Method::classes;
  curves.percents = {7.5};
  for (unsigned month = 1; month <= 12; ++month) curves.months[month - 1] = {month, {2.5}, {2.5}};
  // February replaces what the loop put there, to have one month without data among eleven with
  // the same flow.
  curves.months[1] = {2, {}, {std::nullopt}};
  std::string months = "classe;1;1;2,5;\r\nclasse;2;0;;sem dados\r\n";
  for (int month = 3; month <= 12; ++month) months += "classe;" + std::to_string(month) + ";1;2,5;\r\n";
  EXPECT_EQ(output::curve_families::monthly_curves_csv(curves, output::CsvForm::spreadsheet),
            "\xEF\xBB\xBF"
            "metodo;mes;n;Q7.5;nota\r\n" +
                months);

  input::dated::DailySeries series;  // as below: 2.5 in 2001, 0.5 in 2002
  // The two days fall on either side of New Year, and the years are counted from January by
  // default, so each day makes a year of its own.
  series.first_day = std::chrono::sys_days(2001y / 12 / 31);
  series.flows = {2.5, 0.5};
  const std::string annual = output::curve_families::annual_curves_csv(
      analysis::curve_families::annual_curves(series, every_year(), analysis::quantiles::Method::classes), output::CsvForm::spreadsheet);
  // The prefix is asserted first; the search below then starts at the last header column, which
  // brings the header's own line end into the comparison.
  ASSERT_TRUE(annual.starts_with("\xEF\xBB\xBF" "metodo;ano_hidrologico;n;Q1;Q2;"));
  // With 0.5 and 2.5 as the two yearly values, linear interpolation gives 1.5 at the middle, 0.5 +
  // 0.1 · 2 = 0.7 at the tenth percentile and 0.5 + 0.9 · 2 = 2.3 at the ninetieth.
  EXPECT_EQ(annual.substr(annual.find("Q99\r\n")),
            "Q99\r\nclasse;2001;1" + repeated(";2,5", 99) + "\r\n" + "classe;2002;1" + repeated(";0,5", 99) +
                "\r\n" + "classe;mediana;2" + repeated(";1,5", 99) + "\r\n" + "classe;p10;2" +
                repeated(";0,7", 99) + "\r\n" + "classe;p90;2" + repeated(";2,3", 99) + "\r\n");
}

TEST(CurveFamilyCsv, AnnualCurvesGiveEachYearThenTheMedianAndTheBand) {
  // Two years of one day each: 2.5 on 31 December 2001, 0.5 on 1 January
  // 2002 (kept with their 364 missing days by --max-falhas 100); across
  // them np.percentile gives 1.5, 0.7 and 2.3 at every p.
  input::dated::DailySeries series;
  series.first_day = std::chrono::sys_days(2001y / 12 / 31);
  series.flows = {2.5, 0.5};
  const std::string header =
      "metodo;ano_hidrologico;n;Q1;Q2;Q3;Q4;Q5;Q6;Q7;Q8;Q9;Q10;Q11;Q12;Q13;Q14;Q15;Q16;Q17;Q18;Q19;Q20;Q21;Q22;"
      "Q23;Q24;Q25;Q26;Q27;Q28;Q29;Q30;Q31;Q32;Q33;Q34;Q35;Q36;Q37;Q38;Q39;Q40;Q41;Q42;Q43;Q44;Q45;Q46;Q47;Q48;"
      "Q49;Q50;Q51;Q52;Q53;Q54;Q55;Q56;Q57;Q58;Q59;Q60;Q61;Q62;Q63;Q64;Q65;Q66;Q67;Q68;Q69;Q70;Q71;Q72;Q73;Q74;"
      "Q75;Q76;Q77;Q78;Q79;Q80;Q81;Q82;Q83;Q84;Q85;Q86;Q87;Q88;Q89;Q90;Q91;Q92;Q93;Q94;Q95;Q96;Q97;Q98;Q99\n";
  // A curve of one value has that value at every p, so the year rows repeat 2.5 or 0.5 in all 99
  // columns.
  const analysis::curve_families::AnnualCurves curves = analysis::curve_families::annual_curves(series, every_year(), analysis::quantiles::Method::classes);
  EXPECT_EQ(output::curve_families::annual_curves_csv(curves),
            header + "classe;2001;1" + repeated(";2.5", 99) + "\n" + "classe;2002;1" + repeated(";0.5", 99) + "\n" +
                "classe;mediana;2" + repeated(";1.5", 99) + "\n" + "classe;p10;2" + repeated(";0.7", 99) + "\n" +
                "classe;p90;2" + repeated(";2.3", 99) + "\n");
  // Without years there is nothing to summarise across: the rows mediana, p10 and p90 are left out
  // too, and the header still names its 99 columns.
  EXPECT_EQ(output::curve_families::annual_curves_csv(
                analysis::curve_families::AnnualCurves{analysis::quantiles::Method::weibull, {}, {}}),
            header);
}

}  // namespace
