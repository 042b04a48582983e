#include "output/gap_report_csv.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "analysis/day_selection.h"

using namespace cp;

namespace {

using analysis::day_selection::HydrologicalYear;
using std::chrono::sys_days;
using namespace std::chrono_literals;

TEST(GapReportCsvTest, OneLinePerYearAfterTheHeader) {
  const std::vector<HydrologicalYear> years = {
      {1999, sys_days(1999y / 10 / 1), sys_days(2000y / 9 / 30), 366, 2, 364, false},
      {2000, sys_days(2000y / 10 / 1), sys_days(2001y / 9 / 30), 365, 365, 0, true},
      {2001, sys_days(2001y / 10 / 1), sys_days(2002y / 9 / 30), 365, 364, 1, true},
      {2002, sys_days(2002y / 12 / 1), sys_days(2002y / 12 / 8), 8, 7, 1, true},
  };
  EXPECT_EQ(output::gap_report_csv::gap_report_csv(years),
            "ano_hidrologico;inicio;fim;dias;presentes;falhas;falhas_pct;situacao\n"
            "1999;1999-10-01;2000-09-30;366;2;364;99.4535519125683;descartado\n"
            "2000;2000-10-01;2001-09-30;365;365;0;0;usado\n"
            "2001;2001-10-01;2002-09-30;365;364;1;0.273972602739726;usado\n"
            "2002;2002-12-01;2002-12-08;8;7;1;12.5;usado\n");
}

TEST(GapReportCsvTest, TheSpreadsheetFormHasTheByteOrderMarkDecimalCommasAndCrLf) {
  const std::vector<HydrologicalYear> years = {
      {1999, sys_days(1999y / 10 / 1), sys_days(2000y / 9 / 30), 366, 2, 364, false},
      {2002, sys_days(2002y / 12 / 1), sys_days(2002y / 12 / 8), 8, 7, 1, true},
  };
  EXPECT_EQ(output::gap_report_csv::gap_report_csv(years, output::CsvForm::spreadsheet),
            "\xEF\xBB\xBF"
            "ano_hidrologico;inicio;fim;dias;presentes;falhas;falhas_pct;situacao\r\n"
            "1999;1999-10-01;2000-09-30;366;2;364;99,4535519125683;descartado\r\n"
            "2002;2002-12-01;2002-12-08;8;7;1;12,5;usado\r\n");
  EXPECT_EQ(output::gap_report_csv::gap_report_csv({}, output::CsvForm::spreadsheet),
            "\xEF\xBB\xBF"
            "ano_hidrologico;inicio;fim;dias;presentes;falhas;falhas_pct;situacao\r\n");
}

TEST(GapReportCsvTest, NoYearGivesTheHeaderAlone) {
  EXPECT_EQ(output::gap_report_csv::gap_report_csv({}),
            "ano_hidrologico;inicio;fim;dias;presentes;falhas;falhas_pct;situacao\n");
}

TEST(GapReportCsvTest, TheYearsOfACountedSeries) {
  // 2000-06-01..2001-12-31 all present, years from January, at most 40 %
  // missing: 2000 lacks January to May (152 of 366 days) and is dropped.
  input::dated::DailySeries series;
  series.first_day = sys_days(2000y / 6 / 1);
  series.flows.assign(214 + 365, 1.0);
  analysis::day_selection::DayChoices choices;
  choices.max_missing_percent = 40;
  EXPECT_EQ(output::gap_report_csv::gap_report_csv(analysis::day_selection::count_days(series, choices).years),
            "ano_hidrologico;inicio;fim;dias;presentes;falhas;falhas_pct;situacao\n"
            "2000;2000-01-01;2000-12-31;366;214;152;41.53005464480874;descartado\n"
            "2001;2001-01-01;2001-12-31;365;365;0;0;usado\n");
}

}  // namespace
