// The base flow's CSV text, its bytes written by hand from the layout.
#include "output/base_flow_csv.h"

#include <gtest/gtest.h>

using namespace cp;

namespace {

TEST(BaseFlowCsv, EveryDayWithItsFlowAndBaseFlowEmptyWhereMissing) {
  input::dated::DailySeries series;
  // 2000 is a leap year, so the second entry falls on 29 February and the third on 1 March.
  series.first_day = std::chrono::sys_days(std::chrono::year(2000) / 2 / 28);
  series.flows = {7.25, std::nullopt, 3.0, 0.1};
  analysis::base_flow::BaseFlow base;
  // Matched to the flows by position. The first day has a flow but no base flow, so its row keeps
  // the last separator with nothing after it: 2000-02-28;7.25;
  base.flows = {std::nullopt, std::nullopt, 2.5, 0.1};
  EXPECT_EQ(output::base_flow_csv::base_flow_csv(series, base, output::CsvForm::script),
            "data;vazao;vazao_de_base\n"
            "2000-02-28;7.25;\n"
            "2000-02-29;;\n"
            "2000-03-01;3;2.5\n"
            "2000-03-02;0.1;0.1\n");
  EXPECT_EQ(output::base_flow_csv::base_flow_csv(series, base, output::CsvForm::spreadsheet),
            "\xEF\xBB\xBF"
            "data;vazao;vazao_de_base\r\n"
            "2000-02-28;7,25;\r\n"
            "2000-02-29;;\r\n"
            "2000-03-01;3;2,5\r\n"
            "2000-03-02;0,1;0,1\r\n");
}

}  // namespace
