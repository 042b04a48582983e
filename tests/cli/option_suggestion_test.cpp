// An unknown option is refused naming the option it most likely meant: one
// near by its letters (case, accents and the marks "-", "_", ",", "." aside,
// at most one edit for a short name and two for a longer one), and none when
// none is near, when the name is one or two characters long, or when two are
// equally near.
#include <gtest/gtest.h>

#include "cli/batch_option_table.h"
#include "cli/option_suggestion.h"

using namespace cp;

namespace {

// The refusal of `argument` given before an input.
std::string refusal(const std::string& argument) {
  const auto taken = cli::take_batch_arguments({argument, "v.csv"});
  return std::holds_alternative<std::string>(taken) ? std::get<std::string>(taken) : "(taken)";
}

TEST(OptionSuggestion, AnUnknownOptionNamesTheNearestOne) {
  struct Case {
    const char* typed;
    const char* meant;
  };
  const Case near[] = {
      {"--q710", "--q7-10"},       {"--q7,10", "--q7-10"},      {"--Q7.10", "--q7-10"},
      {"--inicoi", "--inicio"},    {"--início", "--inicio"},    {"-inicio", "--inicio"},
      {"--INICIO", "--inicio"},    {"--ano-hidrológico", "--ano-hidrologico"},
      {"--anohidrologico", "--ano-hidrologico"},                {"--max_falhas", "--max-falhas"},
      {"--maxfalha", "--max-falhas"},                           {"--falha", "--falhas"},
      {"--resumos", "--resumo"},   {"--csv-resum", "--csv-resumo"}, {"--csvresumo", "--csv-resumo"},
      {"--gráfico", "--grafico"},  {"--grafico=curva.png", "--grafico"}, {"--versao", "--version"},
      {"--fin", "--fim"},          {"--cvs", "--csv"},          {"--dp", "--dpi"},
      {"--h", "--help"},           {"--tarefa", "--tarefas"},   {"--vazoes-minima", "--vazoes-minimas"},
      {"--curvas-anual", "--curvas-anuais"},                    {"--metodos", "--metodo"},
  };
  for (const Case& c : near)
    EXPECT_EQ(refusal(c.typed), "opção desconhecida: " + std::string(c.typed) + "; quis dizer " + c.meant + "?")
        << c.typed;

  for (const char* typed : {"--nada", "--ajuda", "-x", "-p", "-5", "--x", "--o7", "---", "--curvas", "--mes", "--ano",
                            "--minimas", "--q", "--inicio-do-periodo", "--saida"})
    EXPECT_EQ(refusal(typed), "opção desconhecida: " + std::string(typed)) << typed;
}

// Two rows as near as each other: neither is suggested.
TEST(OptionSuggestion, NoneAmongEquallyNearOptions) {
  const cli::BatchOption table[] = {{.name = "--alfa", .help = "a"}, {.name = "--alga", .alias = "-g", .help = "b"}};
  EXPECT_EQ(nearest_option("--alca", table), std::nullopt);
  EXPECT_EQ(nearest_option("--alfo", table), "--alfa");
  EXPECT_EQ(nearest_option("--ALGA", table), "--alga");
  EXPECT_EQ(nearest_option("--g", table), "--alga") << "by the row's name, not its alias";
  EXPECT_EQ(nearest_option("-h", table), std::nullopt) << "a name of one letter takes no edit";
}

}  // namespace
