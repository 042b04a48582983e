/*
 * Pins the exact text of the semicolon-separated summary, one line per input. Each test builds a
 * curve from a few hand-made classes with describe_curve, sets extra facts on its summary where
 * needed, and compares the whole line from station_line, so a lost or added separator fails as
 * surely as a wrong number. Optional columns reach station_line through a Columns value and the
 * low-flow results through a pointer. That same Columns value given to header_line must yield the
 * matching names in the same order.
 */
#include "output/summary_csv.h"

#include <gtest/gtest.h>

#include "analysis/dated_figures.h"

using namespace cp;

namespace {

// A separator, a quote or a line break forces the quotes, and a quote inside is doubled. Slashes,
// full stops, spaces and accents do not force them, and an empty text stays an empty field rather
// than a pair of quotes.
TEST(SummaryCsv, FieldsAreQuotedOnlyWhenTheyMustBe) {
  struct Case {
    const char* text;
    const char* field;
  };
  const Case cases[] = {
      {"postos/POSTO.DSC", "postos/POSTO.DSC"},
      {"", ""},
      {"a;b.DSC", "\"a;b.DSC\""},
      {"diz \"oi\"", "\"diz \"\"oi\"\"\""},
      {"linha\nduas", "\"linha\nduas\""},
  };
  for (const Case& c : cases) EXPECT_EQ(output::summary_csv::field(c.text), c.field) << c.text;
}

TEST(SummaryCsv, OneLinePerStation) {
  // Only 5 % is asked for here, yet the lines below still carry Q50, Q90 and Q95: those columns do
  // not depend on the percentages passed in.
  const double percents[] = {5};
  // 20 observations: Q50 at 20.5, Q90 and Q95 at 0 (two days in ten dry).
  const analysis::FlowDurationCurve station =
      analysis::describe_curve({{30, 6, 30, 30}, {20.5, 10, 50, 80}, {0, 4, 20, 100}}, percents, 7);
  // No gap count at all (nullopt) leaves falhas_7777 empty, while a count of 0, as in the next
  // curve, is written as 0.
  const analysis::FlowDurationCurve series = analysis::describe_curve({{8, 1, 100, 100}}, percents, std::nullopt);
  const analysis::FlowDurationCurve empty = analysis::describe_curve({}, percents, 0);

  // Eleven separators after the message stand for eleven empty fields: the ten that the header
  // constant names from estacao on, and valores, which header_line adds.
  const std::string no_later_fields(11, ';');
  EXPECT_EQ(std::string(output::summary_csv::header),
            "arquivo;n;classes;Q50;Q90;Q95;tempo_vazao_nula_pct;falhas_7777;erro;estacao;cobertura_inicio;"
            "cobertura_fim;periodo_inicio;periodo_fim;dias_com_vazao;dias_sem_vazao;anos_descartados;"
            "falhas_7777_dias;falhas_7777_29fev");
  // Q50 is the flow of the first class whose cumulative frequency reaches 50: 30 is too low, 80 is
  // enough, so 20.5. The 20 before the gap count is the share of time at zero flow, 4 of 20
  // values.
  EXPECT_EQ(output::summary_csv::station_line("A.DSC", &station, ""),
            "A.DSC;20;3;20.5;0;0;20;7;" + no_later_fields + "\n");
  EXPECT_EQ(output::summary_csv::station_line("B.DES", &series, ""), "B.DES;1;1;8;8;8;0;;" + no_later_fields + "\n");
  // With no values, n and classes are 0, but the flows and the zero-flow share are left empty, so
  // they cannot be read as real zeros.
  EXPECT_EQ(output::summary_csv::station_line("C.DSC", &empty, ""), "C.DSC;0;0;;;;;0;" + no_later_fields + "\n");
  // A null curve leaves the seven fields between the name and the message empty, and the line
  // keeps its full number of fields.
  EXPECT_EQ(output::summary_csv::station_line("D.DSC", nullptr, "Arquivo D.DSC não existe."),
            "D.DSC;;;;;;;;Arquivo D.DSC não existe." + no_later_fields + "\n");
  // A message does not suppress the figures: with both a curve and an error, both are written.
  EXPECT_EQ(output::summary_csv::station_line("E.DSC", &station, "Disk full; again"),
            "E.DSC;20;3;20.5;0;0;20;7;\"Disk full; again\"" + no_later_fields + "\n");
}

// The fields added later come after the message, so that a script reading
// the first nine keeps working: an import's facts, a daily station load's
// calendar days.
TEST(SummaryCsv, AnImportAndTheCalendarDaysOfAStationFileAtTheEnd) {
  const double percents[] = {5};
  using namespace std::chrono_literals;
  analysis::FlowDurationCurve import = analysis::describe_curve({{8, 3, 100, 100}}, percents, std::nullopt);
  analysis::ImportFacts facts;
  // The separator inside the code shows that the station field goes through the same quoting as
  // paths and messages.
  facts.station_code = "56;1";
  facts.covered_first = std::chrono::sys_days(2000y / 10 / 1);
  facts.covered_last = std::chrono::sys_days(2002y / 9 / 30);
  facts.counted_first = std::chrono::sys_days(2001y / 1 / 1);
  facts.counted_last = std::chrono::sys_days(2001y / 12 / 31);
  facts.present = 3;
  facts.missing = 2;
  facts.years_dropped = 1;
  import.summary.import = facts;
  analysis::FlowDurationCurve station = analysis::describe_curve({{8, 3, 100, 100}}, percents, 369);
  station.summary.missing_calendar_days = 362;
  station.summary.missing_february_29 = 1;

  EXPECT_EQ(output::summary_csv::station_line("v.csv", &import, ""),
            "v.csv;3;1;8;8;8;0;;;\"56;1\";2000-10-01;2002-09-30;2001-01-01;2001-12-31;3;2;1;;;\n");
  // Without import facts the eight fields from estacao to anos_descartados stay empty, so the two
  // calendar-day counts keep their places.
  EXPECT_EQ(output::summary_csv::station_line("P.DSC", &station, ""), "P.DSC;3;1;8;8;8;0;369;;;;;;;;;;362;1;\n");

  // Last of all, whether the values are days or months.
  station.summary.values = analysis::ValueStep::daily;
  EXPECT_EQ(output::summary_csv::station_line("P.DSC", &station, ""), "P.DSC;3;1;8;8;8;0;369;;;;;;;;;;362;1;diarios\n");
  station.summary.values = analysis::ValueStep::monthly;
  // Asking for a method inserts its name before valores, which moves one field to the right.
  EXPECT_EQ(output::summary_csv::station_line("P.DSC", &station, "", {analysis::quantiles::Method::classes}, nullptr),
            "P.DSC;3;1;8;8;8;0;369;;;;;;;;;;362;1;classe;mensais\n");
}

// For a spreadsheet the numbers take a decimal comma; the texts (a path and
// a message with full stops, the notes' parameters) stay as they are.
TEST(SummaryCsv, TheSpreadsheetFormChangesTheNumbersOnly) {
  const double percents[] = {50};
  // 8 observations: Q50 at 7.25, Q90 and Q95 at 0, 12.5 % of the time at 0.
  const analysis::FlowDurationCurve curve =
      analysis::describe_curve({{9.5, 1, 12.5, 12.5}, {7.25, 6, 75, 87.5}, {0, 1, 12.5, 100}}, percents, 3);
  // No method is asked for, so the metodo field is absent altogether rather than empty: the
  // duration 7 follows directly after the ten middle fields.
  const output::summary_csv::Columns columns{std::nullopt, true, 7, 2.5, output::CsvForm::spreadsheet};
  // Only a method without a flow has its note written. Gumbel's appears with its decimal points
  // kept, and Weibull's parameters do not appear.
  const analysis::dated_figures::LowFlowFigures figures{
      7,
      2.5,
      {{analysis::low_flows::Method::weibull, 1.75, "k=2.1 lambda=3"},
       {analysis::low_flows::Method::gumbel, std::nullopt, "u=0.5 alfa=2.25."},
       {analysis::low_flows::Method::lognormal, 0.5, ""},
       {analysis::low_flows::Method::log_pearson3, 0.5, ""},
       {analysis::low_flows::Method::empirical, 0.5, ""}},
      {}};
  // Ten here and not eleven, because the low-flow columns come between falhas_7777_29fev and
  // valores.
  const std::string middle(10, ';');
  EXPECT_EQ(output::summary_csv::station_line("/dados/v1.2/A.DSC", &curve, "", columns, &figures),
            "/dados/v1.2/A.DSC;8;3;7,25;0;0;12,5;3;" + middle + ";7;2,5;1,75;;0,5;0,5;0,5;gumbel: u=0.5 alfa=2.25.;;;;;;;;;\r\n");
  // Duration and return period come from the columns asked for, so a failed station still shows
  // them. The spreadsheet form also ends its lines with CR LF, where the plain form uses LF.
  EXPECT_EQ(output::summary_csv::station_line("/dados/v1.2/B.DSC", nullptr, "Arquivo /dados/v1.2/B.DSC não existe.", columns,
                                      nullptr),
            "/dados/v1.2/B.DSC;;;;;;;;Arquivo /dados/v1.2/B.DSC não existe." + middle + ";7;2,5;;;;;;;;;;;;;;;\r\n");
}

}  // namespace

namespace {

// --metodo and --q7-10 add their fields at the end: the method, D, T, a
// flow per method and the reasons of those without one.
TEST(SummaryCsv, TheMethodAndTheLowFlowsAtTheEnd) {
  const double percents[] = {50};
  // 4 values, from the largest: 30 30 20 10. Weibull p_i = 20 i: Q50 at
  // i = 2.5, 30 + 0.5 (20 - 30) = 25; Q90 and Q95 past p_4 = 80: 10.
  const analysis::FlowDurationCurve curve =
      analysis::describe_curve({{30, 2, 50, 50}, {20, 1, 25, 75}, {10, 1, 25, 100}}, percents, 0);
  const output::summary_csv::Columns columns{analysis::quantiles::Method::weibull, true, 30, 2.5};
  // The first five methods have their flows before the first note field. The last four have theirs
  // after sugestao_ano_hidrologico, with a note field of their own.
  const analysis::dated_figures::LowFlowFigures figures{
      30,
      2.5,
      {{analysis::low_flows::Method::weibull, 1.5, "k=1 lambda=2"},
       {analysis::low_flows::Method::gumbel, 0.25, "u=1 alfa=2"},
       {analysis::low_flows::Method::lognormal, std::nullopt, "sem log"},
       {analysis::low_flows::Method::log_pearson3, std::nullopt, "sem log; nem g"},
       {analysis::low_flows::Method::empirical, 2, "n=10 F=i/(n+1)"},
       {analysis::low_flows::Method::gev, 0.75, "xi=1 alfa=2 kappa=0.5"},
       {analysis::low_flows::Method::weibull3, std::nullopt, "sem limite"},
       {analysis::low_flows::Method::pearson3, 1.25, "media=2 desvio=1 g=0.5"},
       {analysis::low_flows::Method::lognormal3, std::nullopt, "g < 0"}},
      {}};
  // With no flow for any method, the general note is written in both note fields.
  const analysis::dated_figures::LowFlowFigures too_few{30, 2.5, {}, "poucos anos."};
  const std::string middle(10, ';');

  EXPECT_EQ(output::summary_csv::header_line(columns),
            std::string(output::summary_csv::header) +
                ";metodo;duracao;retorno;q_weibull;q_gumbel;q_lognormal;q_log-pearson3;q_empirica;vazoes_minimas_nota;"
                "valores;anos_sem_minima;minimas_na_borda;sugestao_ano_hidrologico;"
                "q_gev;q_weibull3;q_pearson3;q_lognormal3;vazoes_minimas_nota_3p");
  EXPECT_EQ(output::summary_csv::header_line({}), std::string(output::summary_csv::header) + ";valores");
  // Reasons within one note field are joined by " / ". The first note is quoted because one of its
  // reasons holds a semicolon; the second has none and stays bare.
  EXPECT_EQ(output::summary_csv::station_line("A.DSC", &curve, "", columns, &figures),
            "A.DSC;4;3;25;10;10;0;0;" + middle +
                ";weibull;30;2.5;1.5;0.25;;;2;\"lognormal: sem log / log-pearson3: sem log; nem g\";;;;"
                ";0.75;;1.25;;weibull3: sem limite / lognormal3: g < 0\n");
  EXPECT_EQ(output::summary_csv::station_line("A.DSC", &curve, "", columns, &too_few),
            "A.DSC;4;3;25;10;10;0;0;" + middle + ";weibull;30;2.5;;;;;;poucos anos.;;;;;;;;;poucos anos.\n");
  // A dated series' figures name the years without a minimum, the minima
  // at the year's edges and the suggested start, after `valores`.
  analysis::dated_figures::LowFlowFigures dated = too_few;
  dated.from_dates = true;
  // The percentage is printed for missing_days only. The 0 given with no_window does not appear,
  // its reason being put in words.
  dated.left_out = {{1987, analysis::low_flows::LeftOutReason::missing_days, 12}, {1994, analysis::low_flows::LeftOutReason::no_window, 0}};
  dated.minima_at_edge = 3;
  dated.suggested_year_start = 10;
  EXPECT_EQ(output::summary_csv::station_line("A.DSC", &curve, "", columns, &dated),
            "A.DSC;4;3;25;10;10;0;0;" + middle +
                ";weibull;30;2.5;;;;;;poucos anos.;;1987 (12 % de falhas), 1994 (dados ausentes na estiagem);3;10;;;;;poucos anos.\n");
  // The method's name also comes from the columns, so it is written even without a curve or
  // figures.
  EXPECT_EQ(output::summary_csv::station_line("B.DSC", nullptr, "falhou", columns, nullptr),
            "B.DSC;;;;;;;;falhou" + middle + ";weibull;30;2.5;;;;;;;;;;;;;;;\n");
  // The method alone; classe keeps the reference flows of the classes.
  EXPECT_EQ(output::summary_csv::station_line("A.DSC", &curve, "", {analysis::quantiles::Method::classes}, nullptr),
            "A.DSC;4;3;30;10;10;0;0;" + middle + ";classe;\n");
}

}  // namespace
