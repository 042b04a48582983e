// --planilha through the batch front end: every CSV the run writes (--csv,
// --csv-resumo, --falhas, --vazoes-minimas, --minimas-anuais,
// --curvas-mensais, --curvas-anuais) with the byte-order mark, decimal
// commas and CR LF, its texts (paths, messages, reasons) unchanged; the
// option refused without a CSV to apply to.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/batch_run.h"
#include "dated_fixtures.h"
#include "support/batch_fixture.h"

using namespace cp;

namespace {

using namespace std::chrono_literals;
using std::chrono::sys_days;
using test_support::read_file;
using test_support::write_file;

// U+FEFF in UTF-8. The expected texts below begin with it and are compared byte for byte, so a
// mark that is missing or doubled fails them.
const std::string bom = "\xEF\xBB\xBF";

// `field` `times` times.
std::string repeated(const std::string& field, int times) {
  // The separator is part of `field` and comes first, as in ";4", so the result can follow a count
  // column directly.
  std::string text;
  for (int i = 0; i < times; ++i) text += field;
  return text;
}

class BatchSpreadsheet : public BatchFixture {};

// Flows on eight of the nine days 2000-12-28 to 2001-01-05 (2001-01-03
// missing): 4 2.5 4 1 | 2.5 0 _ 3 2.5. With the year from December the
// nine days are one hydrological year, 1 day in 9 missing.
TEST_F(BatchSpreadsheet, EveryCsvOfTheRunIsInTheSpreadsheetForm) {
  // The file covers two whole months, while --inicio and --fim cut the study to nine days; the
  // summary row shows both, 2000-12-01 to 2001-01-31 and 2000-12-28 to 2001-01-05.
  const dated_fixtures::KnownSeries series{
      2000y / 12, 2001y / 1,
      {{sys_days(2000y / 12 / 28), 4}, {sys_days(2000y / 12 / 29), 2.5}, {sys_days(2000y / 12 / 30), 4},
       {sys_days(2000y / 12 / 31), 1}, {sys_days(2001y / 1 / 1), 2.5}, {sys_days(2001y / 1 / 2), 0},
       {sys_days(2001y / 1 / 4), 3}, {sys_days(2001y / 1 / 5), 2.5}}};
  // The point in the folder's name would show a blanket swap of points for commas: the summary
  // must still say "dados.v2".
  std::filesystem::create_directory(temp.file("dados.v2"));
  std::filesystem::create_directory(temp.file("saida"));
  const std::string input = temp.file("dados.v2/vazoes.csv");
  const std::string absent = temp.file("dados.v2/NADA.DSC");
  write_file(input, dated_fixtures::consisted_hidroweb_of(series));
  // The closing "/" makes this a folder, as --csv needs with two inputs. Six options share it, and
  // their files differ by suffix: vazoes.csv, vazoes.falhas.csv and so on.
  const std::string out = temp.file("saida/");

  // --max-falhas 100 keeps the only year, which misses 11.1 % of its days. --quantis sets the
  // columns of the monthly curves; the summary keeps its Q50, Q90 and Q95.
  const BatchResult result =
      run({"--planilha", "--csv", out, "--csv-resumo", temp.file("resumo.csv"), "--falhas", out, "--vazoes-minimas",
           out, "--minimas-anuais", out, "--curvas-mensais", out, "--curvas-anuais", out, "--quantis", "7,5;50",
           "--duracao", "2", "--inicio", "2000-12-28", "--fim", "2001-01-05", "--ano-hidrologico", "12",
           "--max-falhas", "100", input,
           absent});

  EXPECT_EQ(result.status, 1) << "the absent input fails";
  // Each of the 8 flows weighs 12.5 %: 4 twice is 25, 3 brings 37.5, 2.5 three times 75, 1 brings
  // 87.5 and 0 closes at 100.
  EXPECT_EQ(read_file(out + "vazoes.csv"),
            bom +
                "vazao;nobs;frel;facu\r\n"
                "4;2;25;25\r\n"
                "3;1;12,5;37,5\r\n"
                "2,5;3;37,5;75\r\n"
                "1;1;12,5;87,5\r\n"
                "0;1;12,5;100\r\n");
  // Q50 is 2.5, the first class to reach 50 % (it stands at 75); Q90 and Q95 fall to 0, since 1
  // reaches only 87.5. The absent input's row is its path, empty fields and its message under
  // "erro".
  EXPECT_EQ(read_file(temp.file("resumo.csv")),
            bom +
                "arquivo;n;classes;Q50;Q90;Q95;tempo_vazao_nula_pct;falhas_7777;erro;estacao;cobertura_inicio;"
                "cobertura_fim;periodo_inicio;periodo_fim;dias_com_vazao;dias_sem_vazao;anos_descartados;"
                "falhas_7777_dias;falhas_7777_29fev;valores\r\n" +
                input + ";8;5;2,5;0;0;12,5;;;56110005;2000-12-01;2001-01-31;2000-12-28;2001-01-05;8;1;0;;;diarios\r\n" +
                absent + ";;;;;;;;" + absent + " não existe.;;;;;;;;;;;\r\n");
  EXPECT_EQ(read_file(out + "vazoes.falhas.csv"),
            bom +
                "ano_hidrologico;inicio;fim;dias;presentes;falhas;falhas_pct;situacao;"
                "consistidos;brutos;estimados;duvidosos;regua_seca;provisorios\r\n"
                "2000;2000-12-28;2001-01-05;9;8;1;11,11111111111111;usado;8;0;0;0;0;0\r\n");
  // The 2-day means: 3.25 3.25 2.5 1.75 1.25, then 2.75 after the gap.
  EXPECT_EQ(read_file(out + "vazoes.minimas-anuais.csv"),
            bom +
                "ano_hidrologico;minima;ultimo_dia;na_borda;motivo\r\n"
                "2000;1,25;2001-01-02;nao;\r\n");
  // The empty field is "vazao"; the reason stands under "parametros" and "nenhum" under
  // "anos_sem_minima". The comma of "Q2,10" parts duration from return period and is no decimal
  // comma.
  const std::string refusal = ";;São necessários pelo menos 10 anos com mínimas para Q2,10 (há 1).;nenhum";
  // The fitted distributions name their method under "ajuste". "empirica" leaves that field empty,
  // so its row is built from `refusal` alone.
  const std::string few = refusal + ";momentos;;;;;;;;;;;\r\n";
  EXPECT_EQ(read_file(out + "vazoes.vazoes-minimas.csv"),
            bom +
                "distribuicao;duracao;retorno;vazao;parametros;anos_sem_minima;ajuste;confianca;inferior;superior;"
                "inferior_fator_frequencia;superior_fator_frequencia;nota_intervalo;ks;ad;ppcc;distancia_lmomentos;"
                "ordem_ppcc\r\n" +
                "weibull;2;10" + few + "gumbel;2;10" + few + "lognormal;2;10" + few + "log-pearson3;2;10" + few +
                "empirica;2;10" + refusal + ";;;;;;;;;;;;\r\n" + "gev;2;10" + few + "weibull3;2;10" + few +
                "pearson3;2;10" + few + "lognormal3;2;10" + few);
  // December 4 4 2.5 1, January 3 2.5 2.5 0.
  std::string months;
  for (int month = 2; month <= 11; ++month) months += "classe;" + std::to_string(month) + ";0;;;sem dados\r\n";
  // January's 3 holds 25 % and so gives Q7.5, and 2.5 reaches 75 % for Q50; December's 4 holds
  // exactly 50 %, which is enough for Q50. The heading "Q7.5" keeps its point, being a text.
  EXPECT_EQ(read_file(out + "vazoes.curvas-mensais.csv"),
            bom + "metodo;mes;n;Q7.5;Q50;nota\r\n" + "classe;1;4;3;2,5;\r\n" + months + "classe;12;4;4;4;\r\n");
  // One year, 4 4 3 2.5 2.5 2.5 1 0: Q1-Q25 4, Q26-Q37 3, Q38-Q75 2.5,
  // Q76-Q87 1, Q88-Q99 0; the band of one year is that year.
  const std::string year_flows =
      repeated(";4", 25) + repeated(";3", 12) + repeated(";2,5", 38) + repeated(";1", 12) + repeated(";0", 12);
  const std::string annual = read_file(out + "vazoes.curvas-anuais.csv");
  ASSERT_TRUE(annual.starts_with(bom + "metodo;ano_hidrologico;n;Q1;Q2;Q3;")) << annual;
  // The comparison starts at the end of the header, which spares spelling out Q4 to Q98. The third
  // field is 8 flows for the year's row but 1 year for the median and the band.
  EXPECT_EQ(annual.substr(annual.find(";Q99\r\n")),
            ";Q99\r\nclasse;2000;8" + year_flows + "\r\nclasse;mediana;1" + year_flows + "\r\nclasse;p10;1" +
                year_flows + "\r\nclasse;p90;1" + year_flows + "\r\n");
}

// Only the parser runs here: it returns either the options or the reason for refusing them, and no
// input needs to exist. --resumo does not count as a CSV, being text on standard output.
TEST(BatchSpreadsheetOption, RefusedWithoutACsvToApplyTo) {
  platform::PosixFileSystem files;
  const std::string reason =
      "a opção --planilha só vale com --csv, --csv-resumo, --falhas, --vazoes-minimas, --minimas-anuais, "
      "--curvas-mensais, --curvas-anuais ou --vazao-de-base";
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--planilha", "A.DSC"}, {"--planilha", "--resumo", "-o", "r.txt", "A.DSC"}}) {
    const auto parsed = cli::parse_batch_options(files, arguments);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
    EXPECT_EQ(std::get<std::string>(parsed), reason);
  }
  // Each option named in the reason is enough by itself. A new CSV option belongs both here and in
  // that text.
  for (const char* option : {"--csv", "--csv-resumo", "--falhas", "--vazoes-minimas", "--minimas-anuais",
                             "--curvas-mensais", "--curvas-anuais", "--vazao-de-base"}) {
    const auto parsed = cli::parse_batch_options(files, {"--planilha", option, "saida.csv", "A.DSC"});
    // The text after << is evaluated only when the assertion fails, so std::get finds the string
    // there and does not throw on success.
    ASSERT_TRUE(std::holds_alternative<cli::BatchOptions>(parsed)) << option << ": " << std::get<std::string>(parsed);
    EXPECT_EQ(std::get<cli::BatchOptions>(parsed).csv_form, output::CsvForm::spreadsheet);
  }
  // Without --planilha the form stays the one meant for scripts.
  const auto script = cli::parse_batch_options(files, {"--csv", "saida.csv", "A.DSC"});
  ASSERT_TRUE(std::holds_alternative<cli::BatchOptions>(script));
  EXPECT_EQ(std::get<cli::BatchOptions>(script).csv_form, output::CsvForm::script);
}

}  // namespace
