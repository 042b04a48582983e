// The low flows' and the annual minima's CSV texts against bytes written by
// hand from their layout (docs/curve_csv.md).
#include "output/low_flow_csv.h"

#include <gtest/gtest.h>

#include "common/real48.h"

using namespace cp;

namespace {

using namespace std::chrono_literals;
using analysis::low_flows::Method;

TEST(LowFlowCsv, OneLinePerMethodWithAnEmptyFlowAndItsReasonWhenNotFitted) {
  const std::vector<analysis::low_flows::LowFlow> flows = {
      {Method::weibull, 7.25, "k=2.5 lambda=8.125"},
      {Method::gumbel, -0.5, "u=1 alfa=0.25"},
      {Method::lognormal, std::nullopt, "há mínima nula ou negativa: o logaritmo não se define"},
      {Method::log_pearson3, 1e-07, "media_log10=-7 desvio_log10=0.1 g=0"},
      {Method::empirical, std::nullopt, "F=0.4 fora de [0.5, 0.5]"},
  };
  EXPECT_EQ(output::low_flows::low_flows_csv(flows, 30, 2.5),
            "distribuicao;duracao;retorno;vazao;parametros\n"
            "weibull;30;2.5;7.25;k=2.5 lambda=8.125\n"
            "gumbel;30;2.5;-0.5;u=1 alfa=0.25\n"
            "lognormal;30;2.5;;há mínima nula ou negativa: o logaritmo não se define\n"
            "log-pearson3;30;2.5;1e-07;media_log10=-7 desvio_log10=0.1 g=0\n"
            "empirica;30;2.5;;F=0.4 fora de [0.5, 0.5]\n");
  EXPECT_EQ(output::low_flows::low_flows_csv({}, 7, 10), "distribuicao;duracao;retorno;vazao;parametros\n");
}

// A dated series' figures: their own flows, or when refused every method
// with an empty flow and the refusal.
TEST(LowFlowCsv, TheFiguresOfASeriesGiveEachMethodTheRefusalWhenRefused) {
  const analysis::dated_figures::LowFlowFigures fitted{30, 2.5, {{Method::gumbel, -0.5, "u=1 alfa=0.25"}}, ""};
  EXPECT_EQ(output::low_flows::low_flows_csv(fitted),
            "distribuicao;duracao;retorno;vazao;parametros\n"
            "gumbel;30;2.5;-0.5;u=1 alfa=0.25\n");
  const analysis::dated_figures::LowFlowFigures refused{7, 10, {}, "São necessários pelo menos 10 anos (há 3)."};
  EXPECT_EQ(output::low_flows::low_flows_csv(refused, output::CsvForm::spreadsheet),
            "\xEF\xBB\xBF"
            "distribuicao;duracao;retorno;vazao;parametros\r\n"
            "weibull;7;10;;São necessários pelo menos 10 anos (há 3).\r\n"
            "gumbel;7;10;;São necessários pelo menos 10 anos (há 3).\r\n"
            "lognormal;7;10;;São necessários pelo menos 10 anos (há 3).\r\n"
            "log-pearson3;7;10;;São necessários pelo menos 10 anos (há 3).\r\n"
            "empirica;7;10;;São necessários pelo menos 10 anos (há 3).\r\n");
}

TEST(LowFlowCsv, OneLinePerCountedYearWithItsMinimumAndTheLastDayOfItsWindow) {
  const std::vector<analysis::low_flows::AnnualMinimum> minima = {{2001, 2, std::chrono::sys_days(2001y / 1 / 7)},
                                                                  {2002, 0.125, std::chrono::sys_days(2003y / 3 / 5)}};
  EXPECT_EQ(output::low_flows::annual_minima_csv(minima),
            "ano_hidrologico;minima;ultimo_dia\n"
            "2001;2;2001-01-07\n"
            "2002;0.125;2003-03-05\n");
}

// For a spreadsheet the numbers take a decimal comma and the texts stay
// as they are: the parameters keep their full stops.
TEST(LowFlowCsv, TheSpreadsheetFormChangesTheNumbersOnly) {
  const std::vector<analysis::low_flows::LowFlow> flows = {
      {Method::weibull, 7.25, "k=2.5 lambda=8.125"},
      {Method::lognormal, std::nullopt, "F=0.4 fora de [0.5, 0.5]."},
      {Method::log_pearson3, 1e-07, "g=0.1; ou não"},
  };
  EXPECT_EQ(output::low_flows::low_flows_csv(flows, 30, 2.5, output::CsvForm::spreadsheet),
            "\xEF\xBB\xBF"
            "distribuicao;duracao;retorno;vazao;parametros\r\n"
            "weibull;30;2,5;7,25;k=2.5 lambda=8.125\r\n"
            "lognormal;30;2,5;;F=0.4 fora de [0.5, 0.5].\r\n"
            "log-pearson3;30;2,5;1e-07;\"g=0.1; ou não\"\r\n");
  const std::vector<analysis::low_flows::AnnualMinimum> minima = {{2001, 2, std::chrono::sys_days(2001y / 1 / 7)},
                                                                  {2002, 0.125, std::chrono::sys_days(2003y / 3 / 5)}};
  EXPECT_EQ(output::low_flows::annual_minima_csv(minima, output::CsvForm::spreadsheet),
            "\xEF\xBB\xBF"
            "ano_hidrologico;minima;ultimo_dia\r\n"
            "2001;2;2001-01-07\r\n"
            "2002;0,125;2003-03-05\r\n");
}

// A flow is written as every output writes it: the shortest text of its
// six-byte real, 627.89 where the double of that six-byte real reads
// 627.8899999996647.
TEST(LowFlowCsv, FlowsAreTheShortestTextsOfTheirSixByteReals) {
  const double six_byte = static_cast<double>(*common::round_to_real48(627.89L));
  ASSERT_NE(six_byte, 627.89);
  const std::vector<analysis::low_flows::AnnualMinimum> minima = {
      {2001, six_byte, std::chrono::sys_days(2001y / 9 / 30)}};
  EXPECT_EQ(output::low_flows::annual_minima_csv(minima),
            "ano_hidrologico;minima;ultimo_dia\n2001;627.89;2001-09-30\n");
}

}  // namespace
