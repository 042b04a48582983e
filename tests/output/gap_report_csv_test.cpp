/*
 * Compares the gap report, one CSV line per hydrological year, with texts worked out by hand. The
 * first tests give the year records directly and look at the layout in its plain and spreadsheet
 * forms; the later ones start from a daily series, let count_days divide it into years and write
 * the result. For an import, import_facts_of adds the counts by level and status that fill the
 * last six columns, which stay empty for years without such facts.
 */
#include "output/gap_report_csv.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "analysis/day_selection.h"
#include "analysis/import_facts.h"

using namespace cp;

namespace {

using analysis::day_selection::HydrologicalYear;
using std::chrono::sys_days;
using namespace std::chrono_literals;

TEST(GapReportCsvTest, OneLinePerYearAfterTheHeader) {
  // The fields are the year, its first and last day, its days, those present, those missing and
  // whether it is used. The last record is a partial year of 8 days, so its share is 1 / 8 = 12.5
  // %, taken over the days it has and not over a full year.
  const std::vector<HydrologicalYear> years = {
      {1999, sys_days(1999y / 10 / 1), sys_days(2000y / 9 / 30), 366, 2, 364, false},
      {2000, sys_days(2000y / 10 / 1), sys_days(2001y / 9 / 30), 365, 365, 0, true},
      {2001, sys_days(2001y / 10 / 1), sys_days(2002y / 9 / 30), 365, 364, 1, true},
      {2002, sys_days(2002y / 12 / 1), sys_days(2002y / 12 / 8), 8, 7, 1, true},
  };
  // The situation is the record's own flag put into words. The six separators at the end of each
  // line keep the number of fields equal to the header's, even without levels or statuses.
  EXPECT_EQ(output::gap_report_csv::gap_report_csv(years),
            "ano_hidrologico;inicio;fim;dias;presentes;falhas;falhas_pct;situacao;"
            "consistidos;brutos;estimados;duvidosos;regua_seca;provisorios\n"
            "1999;1999-10-01;2000-09-30;366;2;364;99.4535519125683;descartado;;;;;;\n"
            "2000;2000-10-01;2001-09-30;365;365;0;0;usado;;;;;;\n"
            "2001;2001-10-01;2002-09-30;365;364;1;0.273972602739726;usado;;;;;;\n"
            "2002;2002-12-01;2002-12-08;8;7;1;12.5;usado;;;;;;\n");
}

TEST(GapReportCsvTest, TheSpreadsheetFormHasTheByteOrderMarkDecimalCommasAndCrLf) {
  const std::vector<HydrologicalYear> years = {
      {1999, sys_days(1999y / 10 / 1), sys_days(2000y / 9 / 30), 366, 2, 364, false},
      {2002, sys_days(2002y / 12 / 1), sys_days(2002y / 12 / 8), 8, 7, 1, true},
  };
  // The comma changes the percentage alone; the dates and counts have no decimal mark.
  EXPECT_EQ(output::gap_report_csv::gap_report_csv(years, output::CsvForm::spreadsheet),
            "\xEF\xBB\xBF"
            "ano_hidrologico;inicio;fim;dias;presentes;falhas;falhas_pct;situacao;"
            "consistidos;brutos;estimados;duvidosos;regua_seca;provisorios\r\n"
            "1999;1999-10-01;2000-09-30;366;2;364;99,4535519125683;descartado;;;;;;\r\n"
            "2002;2002-12-01;2002-12-08;8;7;1;12,5;usado;;;;;;\r\n");
  // Even without years the spreadsheet form starts with the byte-order mark and ends its header in
  // CR LF.
  EXPECT_EQ(output::gap_report_csv::gap_report_csv({}, output::CsvForm::spreadsheet),
            "\xEF\xBB\xBF"
            "ano_hidrologico;inicio;fim;dias;presentes;falhas;falhas_pct;situacao;"
            "consistidos;brutos;estimados;duvidosos;regua_seca;provisorios\r\n");
}

TEST(GapReportCsvTest, NoYearGivesTheHeaderAlone) {
  EXPECT_EQ(output::gap_report_csv::gap_report_csv({}),
            "ano_hidrologico;inicio;fim;dias;presentes;falhas;falhas_pct;situacao;"
            "consistidos;brutos;estimados;duvidosos;regua_seca;provisorios\n");
}

TEST(GapReportCsvTest, TheYearsOfACountedSeries) {
  // 2000-06-01..2001-12-31 all present, years from January, at most 40 %
  // missing: 2000 lacks January to May (152 of 366 days) and is dropped.
  input::dated::DailySeries series;
  series.first_day = sys_days(2000y / 6 / 1);
  // 214 days run from 1 June to 31 December 2000; the other 365 are the whole of 2001.
  series.flows.assign(214 + 365, 1.0);
  analysis::day_selection::DayChoices choices;
  choices.max_missing_percent = 40;
  // The first year begins on 1 January although the series begins in June: the days before it
  // count as missing, and 152 / 366 is 41.5 %, just over the limit of 40.
  EXPECT_EQ(output::gap_report_csv::gap_report_csv(analysis::day_selection::count_days(series, choices).years),
            "ano_hidrologico;inicio;fim;dias;presentes;falhas;falhas_pct;situacao;"
            "consistidos;brutos;estimados;duvidosos;regua_seca;provisorios\n"
            "2000;2000-01-01;2000-12-31;366;214;152;41.53005464480874;descartado;;;;;;\n"
            "2001;2001-01-01;2001-12-31;365;365;0;0;usado;;;;;;\n");
}

TEST(GapReportCsvTest, AnImportsYearsGiveTheirDaysByLevelAndStatus) {
  // Years from January: 2001 holds 3 days, 2002 2 days, each present day
  // with its level and status as a Hidroweb file gives them; 2002's second
  // day is missing (its level and status not counted). By hand: 2001 has 2
  // consisted (one estimated, one doubtful) and 1 raw (dry gauge); 2002 has
  // 1 raw, estimated and provisional (the bits add up).
  input::dated::DailySeries series;
  // Three days are left in 2001 from 29 December, so the series crosses into 2002 at its fourth
  // value.
  series.first_day = sys_days(2001y / 12 / 29);
  series.flows = {1.0, 2.0, 3.0, 4.0, std::nullopt};
  using input::dated::Level;
  namespace flag = input::dated::day_flag;
  // Levels and flags run parallel to the flows, one entry for each day, the missing day included.
  series.levels = {Level::consisted, Level::consisted, Level::raw, Level::raw, Level::raw};
  series.flags = {flag::estimated, flag::doubtful, flag::dry_gauge, flag::estimated | flag::provisional, flag::doubtful};
  analysis::day_selection::DayChoices choices;
  // The period is limited to the days of the series; this is what makes the years 3 and 2 days
  // long instead of whole years mostly missing.
  choices.first = series.first_day;
  choices.last = sys_days(2002y / 1 / 2);
  const analysis::day_selection::CountedDays counted = analysis::day_selection::count_days(series, choices);
  analysis::ImportFacts facts = analysis::import_facts_of(series, counted, choices);
  // The fifth day is marked doubtful but has no flow, so 2002 shows 0 doubtful days. Its fourth
  // day carries two statuses and counts once under each, so the status columns can add up to more
  // than the days present.
  EXPECT_EQ(output::gap_report_csv::import_gap_report_csv(facts),
            "ano_hidrologico;inicio;fim;dias;presentes;falhas;falhas_pct;situacao;"
            "consistidos;brutos;estimados;duvidosos;regua_seca;provisorios\n"
            "2001;2001-12-29;2001-12-31;3;3;0;0;usado;2;1;1;1;1;0\n"
            "2002;2002-01-01;2002-01-02;2;1;1;50;usado;0;1;1;0;0;1\n");
  // A file without levels (USGS) or without statuses leaves those fields empty.
  series.levels.clear();
  // The counted days are used again, since removing the levels changes neither the flows nor the
  // years; only the facts have to be made anew.
  facts = analysis::import_facts_of(series, counted, choices);
  // The header with its line feed is 131 bytes long, so the comparison starts at the first year.
  // The level fields are empty and not 0: a 0 would say that levels were given and none matched.
  EXPECT_EQ(output::gap_report_csv::import_gap_report_csv(facts).substr(131),
            "2001;2001-12-29;2001-12-31;3;3;0;0;usado;;;1;1;1;0\n"
            "2002;2002-01-01;2002-01-02;2;1;1;50;usado;;;1;0;0;1\n");
  series.flags.clear();
  facts = analysis::import_facts_of(series, counted, choices);
  // With the flags gone as well, the last line ends in six empty fields, the same form as for
  // years that are not an import's.
  EXPECT_TRUE(output::gap_report_csv::import_gap_report_csv(facts).ends_with("50;usado;;;;;;\n"));
}

}  // namespace
