// The texts of the years behind the low flows, against texts written by
// hand: the share missing rounded up to a tenth, the list of years left out,
// the warning of minima at the year's edges in the singular and plural, the
// suggested start in the batch's and the window's words; and the days by
// level in the summary, their thousands grouped.
#include "output/low_flow_years_text.h"

#include <gtest/gtest.h>

#include "output/curve_summary_text.h"

using namespace cp;

namespace {

TEST(LowFlowYearsText, TheShareMissingIsRoundedUpToATenth) {
  struct Case {
    double percent;
    const char* text;
  };
  // 100·44/365 = 12.0548; 100·19/365 = 5.2055; 100·1/366 = 0.2732; exact tenths and wholes stay.
  for (const Case c : {Case{100.0 * 44 / 365, "12.1"}, Case{100.0 * 19 / 365, "5.3"}, Case{100.0 / 366, "0.3"},
                       Case{12.5, "12.5"}, Case{20, "20"}, Case{100, "100"}, Case{100.0 * 122 / 365, "33.5"}})
    EXPECT_EQ(output::low_flow_years_text::missing_share_text(c.percent), c.text) << c.percent;
}

TEST(LowFlowYearsText, TheYearsLeftOutTheWarningAndTheSuggestion) {
  using analysis::low_flows::LeftOutReason;
  analysis::dated_figures::LowFlowFigures figures;
  figures.from_dates = true;
  EXPECT_EQ(output::low_flow_years_text::year_lines(figures), std::vector<std::string>{"Anos sem mínima: nenhum"});
  figures.left_out = {{1987, LeftOutReason::missing_days, 100.0 * 44 / 365}, {1994, LeftOutReason::no_window, 2}};
  figures.minima_at_edge = 1;
  figures.suggested_year_start = 10;
  EXPECT_EQ(output::low_flow_years_text::year_lines(figures),
            (std::vector<std::string>{
                "Anos sem mínima: 1987 (12.1 % de falhas), 1994 (dados ausentes na estiagem)",
                "1 mínima anual encosta no início ou no fim do ano hidrológico: o ano hidrológico pode estar cortando "
                "a estiagem",
                "Sugestão: --ano-hidrologico 10"}));
  figures.minima_at_edge = 4;
  figures.suggested_year_start = 1;
  EXPECT_EQ(output::low_flow_years_text::year_lines(figures, output::low_flow_years_text::SuggestionForm::month_name),
            (std::vector<std::string>{
                "Anos sem mínima: 1987 (12.1 % de falhas), 1994 (dados ausentes na estiagem)",
                "4 mínimas anuais encostam no início ou no fim do ano hidrológico: o ano hidrológico pode estar "
                "cortando a estiagem",
                "Sugestão: ano hidrológico a partir de janeiro"}));
  EXPECT_EQ(output::low_flow_years_text::edge_warning(0), "");
}

TEST(LowFlowYearsText, TheSummaryGivesTheDaysByLevelWithTheirThousandsGrouped) {
  // Six years used: 1 825 consisted days each in 2009 to 2014, 365 raw in 2015 to 2020;
  // a dropped year's days are not counted.
  analysis::ImportFacts facts;
  facts.has_levels = true;
  for (int year = 2009; year <= 2021; ++year) {
    analysis::day_selection::HydrologicalYear counted;
    counted.start_year = year;
    counted.used = year != 2021;
    facts.years.push_back(counted);
    analysis::consistency::LevelCounts levels;
    if (year < 2015) levels.consisted = 1825;
    else levels.raw = 365;
    facts.year_levels.push_back(levels);
  }
  analysis::CurveSummary summary;
  summary.import = facts;
  const std::vector<output::curve_summary_text::SummaryItem> items = output::curve_summary_text::summary_items(summary);
  const auto levels = std::find_if(items.begin(), items.end(), [](const auto& item) {
    return item.label == "Dias consistidos";
  });
  ASSERT_NE(levels, items.end());
  EXPECT_EQ(levels->value, "10 950; brutos: 2 190 (anos 2015 a 2020)");
  EXPECT_TRUE(std::none_of(items.begin(), items.end(), [](const auto& item) { return item.label == "Dias por situação"; }))
      << "a file without statuses";
}

}  // namespace
