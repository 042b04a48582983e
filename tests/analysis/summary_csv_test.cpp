/*
 * Pins the summary's exact text: how one field is quoted, then the header and whole station lines
 * built from curves that describe_curve makes. A station line takes its curve by pointer, null
 * when the file gave none, and an error text that may stand beside a curve.
 */
#include "analysis/summary_csv.h"

#include <gtest/gtest.h>

namespace {

TEST(SummaryCsv, FieldsAreQuotedOnlyWhenTheyMustBe) {
  struct Case {
    const char* text;
    const char* field;
  };
  // The separator, a quote or a line break forces quotes, and inner quotes are doubled; a slash, a
  // dot or empty text does not.
  const Case cases[] = {
      {"postos/POSTO.DSC", "postos/POSTO.DSC"},
      {"", ""},
      {"a;b.DSC", "\"a;b.DSC\""},
      {"diz \"oi\"", "\"diz \"\"oi\"\"\""},
      {"linha\nduas", "\"linha\nduas\""},
  };
  for (const Case& c : cases) EXPECT_EQ(summary_csv::field(c.text), c.field) << c.text;
}

TEST(SummaryCsv, OneLinePerStation) {
  const double percents[] = {5};
  // 20 observations: Q50 at 20.5, Q90 and Q95 at 0 (two days in ten dry).
  const FlowDurationCurve station =
      describe_curve({{30, 6, 30, 30}, {20.5, 10, 50, 80}, {0, 4, 20, 100}}, percents, 7);
  // Without a count of 7777s that column stays blank, whereas a count of 0 is written as 0.
  const FlowDurationCurve series = describe_curve({{8, 1, 100, 100}}, percents, std::nullopt);
  const FlowDurationCurve empty = describe_curve({}, percents, 0);

  EXPECT_EQ(std::string(summary_csv::header),
            "arquivo;n;classes;Q50;Q90;Q95;tempo_vazao_nula_pct;falhas_7777;erro");
  EXPECT_EQ(summary_csv::station_line("A.DSC", &station, ""), "A.DSC;20;3;20.5;0;0;20;7;\n");
  EXPECT_EQ(summary_csv::station_line("B.DES", &series, ""), "B.DES;1;1;8;8;8;0;;\n");
  EXPECT_EQ(summary_csv::station_line("C.DSC", &empty, ""), "C.DSC;0;0;;;;;0;\n");
  EXPECT_EQ(summary_csv::station_line("D.DSC", nullptr, "Arquivo D.DSC não existe."),
            "D.DSC;;;;;;;;Arquivo D.DSC não existe.\n");
  EXPECT_EQ(summary_csv::station_line("E.DSC", &station, "Disk full; again"),
            "E.DSC;20;3;20.5;0;0;20;7;\"Disk full; again\"\n");
}

}  // namespace
