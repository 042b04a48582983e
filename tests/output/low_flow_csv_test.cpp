// The low flows' and the annual minima's CSV texts against bytes written by
// hand from their layout (docs/curve_csv.md).
#include "output/low_flow_csv.h"

#include <gtest/gtest.h>

#include "common/real48.h"

using namespace cp;

namespace {

using namespace std::chrono_literals;
using analysis::low_flows::Method;

// A method without a flow still gets its line: the vazao field stays empty and the reason takes
// the place of the parameters in the next field. Each line keeps the header's 18 fields, so it
// holds 17 semicolons even when most of its fields are empty. The empirical method fits nothing,
// so its ajuste field is empty where the others say "momentos".
TEST(LowFlowCsv, OneLinePerMethodWithAnEmptyFlowAndItsReasonWhenNotFitted) {
  const std::vector<analysis::low_flows::LowFlow> flows = {
      {Method::weibull, 7.25, "k=2.5 lambda=8.125"},
      {Method::gumbel, -0.5, "u=1 alfa=0.25"},
      {Method::lognormal, std::nullopt, "há mínima nula ou negativa: o logaritmo não se define"},
      {Method::log_pearson3, 1e-07, "media_log10=-7 desvio_log10=0.1 g=0"},
      {Method::empirical, std::nullopt, "F=0.4 fora de [0.5, 0.5]"},
  };
  // A bare list carries neither duration nor return period, so both are passed in and repeated on
  // every line. Nor does it tell anything of the years left out, so anos_sem_minima stays empty.
  EXPECT_EQ(output::low_flows::low_flows_csv(flows, 30, 2.5),
            "distribuicao;duracao;retorno;vazao;parametros;anos_sem_minima;ajuste;confianca;inferior;superior;"
            "inferior_fator_frequencia;superior_fator_frequencia;nota_intervalo;ks;ad;ppcc;distancia_lmomentos;ordem_ppcc\n"
            "weibull;30;2.5;7.25;k=2.5 lambda=8.125;;momentos;;;;;;;;;;;\n"
            "gumbel;30;2.5;-0.5;u=1 alfa=0.25;;momentos;;;;;;;;;;;\n"
            "lognormal;30;2.5;;há mínima nula ou negativa: o logaritmo não se define;;momentos;;;;;;;;;;;\n"
            "log-pearson3;30;2.5;1e-07;media_log10=-7 desvio_log10=0.1 g=0;;momentos;;;;;;;;;;;\n"
            "empirica;30;2.5;;F=0.4 fora de [0.5, 0.5];;;;;;;;;;;;;\n");
  // With no flows at all the header still comes, ended by its line break.
  EXPECT_EQ(output::low_flows::low_flows_csv({}, 7, 10), "distribuicao;duracao;retorno;vazao;parametros;anos_sem_minima;ajuste;confianca;inferior;superior;"
            "inferior_fator_frequencia;superior_fator_frequencia;nota_intervalo;ks;ad;ppcc;distancia_lmomentos;ordem_ppcc\n");
}

// A dated series' figures: their own flows, or when refused every method
// with an empty flow and the refusal.
TEST(LowFlowCsv, TheFiguresOfASeriesGiveEachMethodTheRefusalWhenRefused) {
  // An empty last field means that the series was not refused, so the flows given here are the
  // ones written. This overload takes the 30 days and 2.5 years from the figures themselves.
  const analysis::dated_figures::LowFlowFigures fitted{30, 2.5, {{Method::gumbel, -0.5, "u=1 alfa=0.25"}}, ""};
  EXPECT_EQ(output::low_flows::low_flows_csv(fitted),
            "distribuicao;duracao;retorno;vazao;parametros;anos_sem_minima;ajuste;confianca;inferior;superior;"
            "inferior_fator_frequencia;superior_fator_frequencia;nota_intervalo;ks;ad;ppcc;distancia_lmomentos;ordem_ppcc\n"
            "gumbel;30;2.5;-0.5;u=1 alfa=0.25;;momentos;;;;;;;;;;;\n");
  // The flows are empty here, so the nine lines expected below can't come from them: the writer
  // has to go through the methods itself and put the refusal in the parameters' field of each.
  const analysis::dated_figures::LowFlowFigures refused{7, 10, {}, "São necessários pelo menos 10 anos (há 3)."};
  // The spreadsheet form starts with the UTF-8 byte order mark and ends its lines with CR LF. The
  // mark needs a string literal of its own: a hex escape takes in every hex digit that follows, so
  // the "d" of "distribuicao" would otherwise become part of \xBF.
  EXPECT_EQ(output::low_flows::low_flows_csv(refused, output::CsvForm::spreadsheet),
            "\xEF\xBB\xBF"
            "distribuicao;duracao;retorno;vazao;parametros;anos_sem_minima;ajuste;confianca;inferior;superior;"
            "inferior_fator_frequencia;superior_fator_frequencia;nota_intervalo;ks;ad;ppcc;distancia_lmomentos;ordem_ppcc\r\n"
            "weibull;7;10;;São necessários pelo menos 10 anos (há 3).;;momentos;;;;;;;;;;;\r\n"
            "gumbel;7;10;;São necessários pelo menos 10 anos (há 3).;;momentos;;;;;;;;;;;\r\n"
            "lognormal;7;10;;São necessários pelo menos 10 anos (há 3).;;momentos;;;;;;;;;;;\r\n"
            "log-pearson3;7;10;;São necessários pelo menos 10 anos (há 3).;;momentos;;;;;;;;;;;\r\n"
            "empirica;7;10;;São necessários pelo menos 10 anos (há 3).;;;;;;;;;;;;;\r\n"
            "gev;7;10;;São necessários pelo menos 10 anos (há 3).;;momentos;;;;;;;;;;;\r\n"
            "weibull3;7;10;;São necessários pelo menos 10 anos (há 3).;;momentos;;;;;;;;;;;\r\n"
            "pearson3;7;10;;São necessários pelo menos 10 anos (há 3).;;momentos;;;;;;;;;;;\r\n"
            "lognormal3;7;10;;São necessários pelo menos 10 anos (há 3).;;momentos;;;;;;;;;;;\r\n");
}

TEST(LowFlowCsv, OneLinePerCountedYearWithItsMinimumAndTheLastDayOfItsWindow) {
  // The year is a label of its own and isn't taken from the date: the window of hydrological year
  // 2002 ends in March 2003. The fourth field, left out here, defaults to a minimum away from the
  // year's edge, hence "nao".
  const std::vector<analysis::low_flows::AnnualMinimum> minima = {{2001, 2, std::chrono::sys_days(2001y / 1 / 7)},
                                                        {2002, 0.125, std::chrono::sys_days(2003y / 3 / 5)}};
  EXPECT_EQ(output::low_flows::annual_minima_csv(minima),
            "ano_hidrologico;minima;ultimo_dia;na_borda;motivo\n"
            "2001;2;2001-01-07;nao;\n"
            "2002;0.125;2003-03-05;nao;\n");
}

// For a spreadsheet the numbers take a decimal comma and the texts stay
// as they are: the parameters keep their full stops.
TEST(LowFlowCsv, TheSpreadsheetFormChangesTheNumbersOnly) {
  // The last text holds the field separator, which the other two don't.
  const std::vector<analysis::low_flows::LowFlow> flows = {
      {Method::weibull, 7.25, "k=2.5 lambda=8.125"},
      {Method::lognormal, std::nullopt, "F=0.4 fora de [0.5, 0.5]."},
      {Method::log_pearson3, 1e-07, "g=0.1; ou não"},
  };
  // Return period and flow change from 2.5 and 7.25 to 2,5 and 7,25, while 1e-07 has no decimal
  // point to change. The text "g=0.1; ou não" is put in quotes, since its semicolon would
  // otherwise start a new field and push the rest of the line one column to the right.
  EXPECT_EQ(output::low_flows::low_flows_csv(flows, 30, 2.5, output::CsvForm::spreadsheet),
            "\xEF\xBB\xBF"
            "distribuicao;duracao;retorno;vazao;parametros;anos_sem_minima;ajuste;confianca;inferior;superior;"
            "inferior_fator_frequencia;superior_fator_frequencia;nota_intervalo;ks;ad;ppcc;distancia_lmomentos;ordem_ppcc\r\n"
            "weibull;30;2,5;7,25;k=2.5 lambda=8.125;;momentos;;;;;;;;;;;\r\n"
            "lognormal;30;2,5;;F=0.4 fora de [0.5, 0.5].;;momentos;;;;;;;;;;;\r\n"
            "log-pearson3;30;2,5;1e-07;\"g=0.1; ou não\";;momentos;;;;;;;;;;;\r\n");
  const std::vector<analysis::low_flows::AnnualMinimum> minima = {{2001, 2, std::chrono::sys_days(2001y / 1 / 7)},
                                                        {2002, 0.125, std::chrono::sys_days(2003y / 3 / 5)}};
  // The flow 0.125 becomes 0,125; the dates keep their year-month-day form.
  EXPECT_EQ(output::low_flows::annual_minima_csv(minima, output::CsvForm::spreadsheet),
            "\xEF\xBB\xBF"
            "ano_hidrologico;minima;ultimo_dia;na_borda;motivo\r\n"
            "2001;2;2001-01-07;nao;\r\n"
            "2002;0,125;2003-03-05;nao;\r\n");
}

// A minimum is worked out from the flows as read: written as the shortest
// text of its double, so the double of the six-byte real nearest 627.89
// reads 627.8899999996647, not the six-byte real's 627.89.
TEST(LowFlowCsv, FlowsAreTheShortestTextsOfTheirDoubles) {
  // The long double literal keeps the value from being rounded to a double before it is rounded to
  // the six-byte real.
  const double six_byte = static_cast<double>(*common::round_to_real48(627.89L));
  // If the two doubles were equal, the shortest text would be 627.89 either way and the comparison
  // below would prove nothing.
  ASSERT_NE(six_byte, 627.89);
  const std::vector<analysis::low_flows::AnnualMinimum> minima = {{2001, six_byte, std::chrono::sys_days(2001y / 9 / 30)}};
  EXPECT_EQ(output::low_flows::annual_minima_csv(minima), "ano_hidrologico;minima;ultimo_dia;na_borda;motivo\n2001;627.8899999996647;2001-09-30;nao;\n");
}

// The years left out come in year order among the minima, with empty
// fields and their reason; a minimum against the year's edge says "sim".
TEST(LowFlowCsv, AYearLeftOutAppearsWithItsReasonAndTheLowFlowsNameIt) {
  // Minima and years left out are two separate lists, each in year order, which the writer has to
  // merge. The years chosen put one left out before the first minimum, one between the two and one
  // after the last.
  analysis::low_flows::MinimaYears years;
  years.minima = {{2001, 2, std::chrono::sys_days(2001y / 1 / 3), true},
                  {2003, 0.5, std::chrono::sys_days(2003y / 8 / 20), false}};
  // The third value is the percentage of days missing: 44 of 365 is 12.0548, written 12.1. For
  // no_window the reason's text doesn't show it, so the 1.5 appears nowhere.
  years.left_out = {{1999, analysis::low_flows::LeftOutReason::missing_days, 100.0 * 44 / 365},
                    {2002, analysis::low_flows::LeftOutReason::no_window, 1.5},
                    {2004, analysis::low_flows::LeftOutReason::missing_days, 12.5}};
  EXPECT_EQ(output::low_flows::annual_minima_csv(years),
            "ano_hidrologico;minima;ultimo_dia;na_borda;motivo\n"
            "1999;;;;12.1 % de falhas\n"
            "2001;2;2001-01-03;sim;\n"
            "2002;;;;dados ausentes na estiagem\n"
            "2003;0.5;2003-08-20;nao;\n"
            "2004;;;;12.5 % de falhas\n");
  analysis::dated_figures::LowFlowFigures figures{7, 10, {{Method::gumbel, 1.5, "u=2 alfa=0.5"}}, ""};
  // This flag is what fills anos_sem_minima; figures without it leave the field empty. The years
  // are joined by commas, so the list needs no quotes.
  figures.from_dates = true;
  figures.left_out = years.left_out;
  EXPECT_EQ(output::low_flows::low_flows_csv(figures),
            "distribuicao;duracao;retorno;vazao;parametros;anos_sem_minima;ajuste;confianca;inferior;superior;"
            "inferior_fator_frequencia;superior_fator_frequencia;nota_intervalo;ks;ad;ppcc;distancia_lmomentos;ordem_ppcc\n"
            "gumbel;7;10;1.5;u=2 alfa=0.5;1999 (12.1 % de falhas), 2002 (dados ausentes na estiagem), 2004 (12.5 % "
            "de falhas);momentos;;;;;;;;;;;\n");
  // With dates known and no year left out the field says "nenhum", which keeps this case apart
  // from the empty field of a series without dates.
  figures.left_out.clear();
  EXPECT_TRUE(output::low_flows::low_flows_csv(figures).ends_with("u=2 alfa=0.5;nenhum;momentos;;;;;;;;;;;\n"));
}

}  // namespace
