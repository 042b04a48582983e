// The batch front end's curve outputs: --resumo, --quantis, --csv and
// --csv-resumo over several inputs, and when the report is written with
// them.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "cli/batch_run.h"
#include "support/batch_fixture.h"

using namespace cp;

namespace {

using test_support::read_file;
using test_support::TempDir;
using test_support::write_file;

// Printed before the Q lines of each input's summary. Nothing is interpolated, so each Q below is
// a flow that occurs in its series.
const std::string rule_heading =
    "Vazões de referência (sem interpolação: vazão da primeira classe com frequência acumulada ≥ p%):\n";

TEST(BatchCurveOptions, Accepted) {
  platform::PosixFileSystem files;
  // The curve outputs take the place of the report: with no -o beside them, writes_report() is
  // false.
  const auto parsed = cli::parse_batch_options(
      files, {"--resumo", "--quantis", "1;7.5;100", "--csv", "tabelas/", "--csv-resumo", "r.csv", "A.DSC", "B.DSC"});
  ASSERT_TRUE(std::holds_alternative<cli::BatchOptions>(parsed)) << std::get<std::string>(parsed);
  const cli::BatchOptions& options = std::get<cli::BatchOptions>(parsed);
  EXPECT_TRUE(options.summary);
  EXPECT_EQ(options.percents, (std::vector<double>{1, 7.5, 100}));
  EXPECT_EQ(options.csv, "tabelas/");
  EXPECT_EQ(options.summary_csv, "r.csv");
  EXPECT_FALSE(options.writes_report());

  // An explicit -o brings the report back beside --resumo. Without --quantis the percents are the
  // six defaults.
  const auto defaults = cli::parse_batch_options(files, {"--resumo", "-o", "saida/", "A.DSC"});
  ASSERT_TRUE(std::holds_alternative<cli::BatchOptions>(defaults));
  EXPECT_EQ(std::get<cli::BatchOptions>(defaults).percents, (std::vector<double>{5, 10, 50, 90, 95, 98}));
  EXPECT_TRUE(std::get<cli::BatchOptions>(defaults).writes_report());

  // ";" separates p, and "7,5" is 7.5, not 7 and 5.
  const auto comma = cli::parse_batch_options(files, {"--resumo", "--quantis", "7,5;5", "A.DSC"});
  ASSERT_TRUE(std::holds_alternative<cli::BatchOptions>(comma));
  EXPECT_EQ(std::get<cli::BatchOptions>(comma).percents, (std::vector<double>{7.5, 5}));

  // With no output option at all the report is what the run writes, so writes_report() is true
  // without -o.
  const auto report_only = cli::parse_batch_options(files, {"A.DSC"});
  ASSERT_TRUE(std::holds_alternative<cli::BatchOptions>(report_only));
  EXPECT_TRUE(std::get<cli::BatchOptions>(report_only).writes_report());
}

// A Brazilian's 92,5 is 92.5, and ";" separates the percents; a text that
// is not a number in (0, 100], an old list separated by commas among them,
// is refused and shown.
TEST(BatchCurveOptions, QuantisTakesDecimalCommasSeparatedBySemicolons) {
  platform::PosixFileSystem files;
  struct Accepted {
    const char* list;
    std::vector<double> percents;
  };
  // The two decimal marks may be mixed in one list, and the percents keep the order given: "10;7"
  // is not sorted.
  const Accepted accepted[] = {
      {"92,5", {92.5}},
      {"92.5", {92.5}},
      {"7,5;50;95", {7.5, 50, 95}},
      {"7.5;50,25;100", {7.5, 50.25, 100}},
      {"0,01;99,99", {0.01, 99.99}},
      {"10;7", {10, 7}},
  };
  for (const Accepted& c : accepted) {
    const auto parsed = cli::parse_batch_options(files, {"--resumo", "--quantis", c.list, "A.DSC"});
    ASSERT_TRUE(std::holds_alternative<cli::BatchOptions>(parsed)) << c.list << ": " << std::get<std::string>(parsed);
    // The doubles are compared exactly, so a parsed "99,99" must be the same double as the literal
    // 99.99.
    EXPECT_EQ(std::get<cli::BatchOptions>(parsed).percents, c.percents) << c.list;
  }
  // `list` is the whole argument and `shown` the one item the message quotes, the first that is
  // refused.
  struct Refused {
    const char* list;
    const char* shown;
  };
  // "7,10" is refused although "50,25" passes above: it is what an old list of 7 and 10 looks
  // like. In "92,5;0" only the 0 is shown. A ";" at either end makes an empty item, and blanks are
  // not trimmed but shown. "inf", "nan", "1e1" and "+5" are spellings that common number parsers
  // take, so they guard against a change to a laxer one.
  const Refused refused[] = {
      {"7,10", "7,10"},       {"5,10,50,90,95,98", "5,10,50,90,95,98"}, {"1.234,5", "1.234,5"},
      {"92,5;0", "0"},        {"100,5", "100,5"},   {"50;-5", "-5"},    {"7,5;", ""},
      {";50", ""},            {"", ""},             {"50; 90", " 90"},  {"50 ;90", "50 "},
      {"inf", "inf"},         {"nan", "nan"},       {"1e1", "1e1"},     {"+5", "+5"},
      {"50%", "50%"},         {"7,5,5", "7,5,5"},
  };
  for (const Refused& c : refused) {
    const auto parsed = cli::parse_batch_options(files, {"--resumo", "--quantis", c.list, "A.DSC"});
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.list;
    EXPECT_EQ(std::get<std::string>(parsed),
              std::string("valor inválido em --quantis: \"") + c.shown +
                  "\" (números maiores que 0 e até 100, com vírgula ou ponto decimal, separados por \";\": 7,5;50;95)")
        << c.list;
  }
}

TEST(BatchCurveOptions, Refused) {
  platform::PosixFileSystem files;
  struct Case {
    std::vector<std::string> arguments;
    std::string reason;
  };
  // Starts with the quote that closes the shown value, so a case reads as the opening words, the
  // value and then this.
  const std::string numbers = "\" (números maiores que 0 e até 100, com vírgula ou ponto decimal, separados por \";\": 7,5;50;95)";
  // The last three cases cover each pair among --resumo, "-o -" and "--csv-resumo -": the three
  // write to standard output, and no two may share it. Before them come a list given with no
  // option that uses it, options left without their value, options given twice, and a plain file
  // name for the tables of two inputs.
  const Case cases[] = {
      {{"--resumo", "--quantis", "0", "A.DSC"}, "valor inválido em --quantis: \"0" + numbers},
      {{"--resumo", "--quantis", "50;100.5", "A.DSC"}, "valor inválido em --quantis: \"100.5" + numbers},
      {{"--resumo", "--quantis", "-5", "A.DSC"}, "valor inválido em --quantis: \"-5" + numbers},
      {{"--resumo", "--quantis", "1;;2", "A.DSC"}, "valor inválido em --quantis: \"" + numbers},
      {{"--resumo", "--quantis", "5,10,50", "A.DSC"}, "valor inválido em --quantis: \"5,10,50" + numbers},
      {{"--resumo", "--quantis", "nan", "A.DSC"}, "valor inválido em --quantis: \"nan" + numbers},
      {{"--resumo", "--quantis", " 5", "A.DSC"}, "valor inválido em --quantis: \" 5" + numbers},
      {{"--quantis", "50", "A.DSC"},
       "a opção --quantis só vale com --resumo, --grafico, --curvas-mensais, --planilha-xlsx ou --estudo"},
      {{"A.DSC", "--resumo", "--quantis"}, "a opção --quantis precisa da lista de percentagens"},
      {{"A.DSC", "--csv"}, "a opção --csv precisa do nome do arquivo CSV"},
      {{"--csv", "a.csv", "--csv", "b.csv", "A.DSC"}, "a opção --csv foi dada mais de uma vez"},
      {{"--csv-resumo", "a.csv", "--csv-resumo", "b.csv", "A.DSC"},
       "a opção --csv-resumo foi dada mais de uma vez"},
      {{"--csv", "tabela.csv", "A.DSC", "B.DSC"},
       "com várias entradas, --csv deve ser uma pasta (terminada em \"/\")"},
      {{"--resumo", "-o", "-", "A.DSC"},
       "--resumo e -o - não podem ser usadas juntas: ambas escrevem na saída padrão"},
      {{"--csv-resumo", "-", "-o", "-", "A.DSC"},
       "--csv-resumo - e -o - não podem ser usadas juntas: ambas escrevem na saída padrão"},
      {{"--resumo", "--csv-resumo", "-", "A.DSC"},
       "--csv-resumo - e --resumo não podem ser usadas juntas: ambas escrevem na saída padrão"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    const auto parsed = cli::parse_batch_options(files, c.arguments);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
    EXPECT_EQ(std::get<std::string>(parsed), c.reason);
  }
}

// Adds two inputs to the fixture's worked example: one with no flow at all and one in the text
// format, which has no 7777 counts in its summary.
class BatchSummary : public BatchFixture {
 protected:
  // A station file of one record with every slot missing.
  std::string empty_station() {
    // A record to which no flow is given has 12 x 31 = 372 missing slots: 365 calendar days, 29
    // February, and 6 slots that are no day, such as 31 April.
    write_file(temp.file("SECO.DSC"), StationRecord().bytes());
    return temp.file("SECO.DSC");
  }

  // A text series with the flows 12, 1.5 and 1.5.
  std::string text_series() {
    std::string line = "010101   1.5    12   1.5";
    // The three flows end at column 24, and 48 blanks fill the line to 72. The blank columns add
    // no flows, as the count of 3 in the summary shows. The line must stay within 72 characters,
    // since the subtraction is unsigned and would wrap round.
    line += std::string(72 - line.size(), ' ');
    write_file(temp.file("SERIE.DES"), "CABECALHO\r\n" + line + "\r\n");
    return temp.file("SERIE.DES");
  }
};

TEST_F(BatchSummary, SummaryOfSeveralInputsAndTheirCsvLines) {
  const std::string posto = worked_example_station();
  const std::string seco = empty_station();
  const std::string serie = text_series();
  const std::string nada = temp.file("NADA.DSC");

  // The missing file stands second, so the run must go on past it to the two inputs that follow.
  const BatchResult result = run({"--resumo", "--csv-resumo", temp.file("resumo.csv"), posto, nada, seco, serie});

  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, nada + " não existe.\n");
  // The worked example has 5 5 3 2 2 2 0: the mean is 19/7 = 2.71 and the zero is 1/7 = 14.2857 %
  // of the time. Its 7 flows leave 372 - 7 = 365 slots missing, 358 of them calendar days. An
  // input without flows says "sem dados" instead of showing a 0 that could pass for a flow. The
  // missing file has no block here, only its message on the error stream.
  EXPECT_EQ(result.out,
            "Arquivo de Entrada: " + posto +
                "\n"
                "Valores: diários\n"
                "Número de dados analisados: 7\n"
                "Número de classes: 4\n"
                "Vazão máxima: 5\n"
                "Vazão mínima: 0\n"
                "Vazão média: 2.71\n"
                "Tempo com vazão nula: 14.2857 %\n"
                "Tempo com vazão negativa: 0.0000 %\n"
                "Falhas (7777) ignoradas: 365\n"
                "Falhas (7777) em dias do calendário: 358\n"
                "Falhas (7777) em 29 de fevereiro: 1\n" +
                rule_heading +
                "  Q5: 5\n  Q10: 5\n  Q50: 2\n  Q90: 0\n  Q95: 0\n  Q98: 0\n"
                "\n"
                "Arquivo de Entrada: " +
                seco +
                "\n"
                "Valores: diários\n"
                "Número de dados analisados: 0\n"
                "Número de classes: 0\n"
                "Vazão máxima: sem dados\n"
                "Vazão mínima: sem dados\n"
                "Vazão média: sem dados\n"
                "Tempo com vazão nula: sem dados\n"
                "Tempo com vazão negativa: sem dados\n"
                "Falhas (7777) ignoradas: 372\n"
                "Falhas (7777) em dias do calendário: 365\n"
                "Falhas (7777) em 29 de fevereiro: 1\n" +
                rule_heading +
                "  Q5: sem dados\n  Q10: sem dados\n  Q50: sem dados\n"
                "  Q90: sem dados\n  Q95: sem dados\n  Q98: sem dados\n"
                "\n"
                "Arquivo de Entrada: " +
                serie +
                "\n"
                "Valores: diários\n"
                "Número de dados analisados: 3\n"
                "Número de classes: 2\n"
                "Vazão máxima: 12\n"
                "Vazão mínima: 1.5\n"
                "Vazão média: 5.00\n"
                "Tempo com vazão nula: 0.0000 %\n"
                "Tempo com vazão negativa: 0.0000 %\n" +
                rule_heading + "  Q5: 12\n  Q10: 12\n  Q50: 1.5\n  Q90: 1.5\n  Q95: 1.5\n  Q98: 1.5\n\n");
  // Unlike the printed summary, the CSV has a row for the missing file too, in its place in the
  // input order. What does not apply is left empty and not 0: the quantiles of the input without
  // flows, and the 7777 counts of the text series. The share of zero flow has its full digits,
  // 14.285714285714286, where the summary rounds to four decimals.
  EXPECT_EQ(read_file(temp.file("resumo.csv")),
            "arquivo;n;classes;Q50;Q90;Q95;tempo_vazao_nula_pct;falhas_7777;erro;estacao;cobertura_inicio;"
            "cobertura_fim;periodo_inicio;periodo_fim;dias_com_vazao;dias_sem_vazao;anos_descartados;"
            "falhas_7777_dias;falhas_7777_29fev;valores\n" +
                posto + ";7;4;2;0;0;14.285714285714286;365;;;;;;;;;;358;1;diarios\n" + nada + ";;;;;;;;" + nada +
                " não existe.;;;;;;;;;;;\n" + seco + ";0;0;;;;;372;;;;;;;;;;365;1;diarios\n" + serie +
                ";3;2;1.5;1.5;1.5;0;;;;;;;;;;;;;diarios\n");
  // The relative name looks in the working directory of the test, not in `temp`.
  EXPECT_FALSE(std::filesystem::exists("POSTO.TXT")) << "no report without -o";
}

TEST_F(BatchSummary, OtherPercentsAndTheReportWhenAskedFor) {
  const std::string posto = worked_example_station();
  std::filesystem::create_directory(temp.file("relatorios"));

  // The percents sit close to the class limits. 5 holds 2/7 = 28.571428571428... %, just above the
  // first percent, so it still answers. 3 reaches only 42.857 %, short of 42.9, so the answer
  // passes to 2. Q100 is the last class, 0.
  const BatchResult result = run({"--resumo", "--quantis", "28.5714285714;42.9;100", "-o",
                                  temp.file("relatorios") + "/", posto});

  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.out.find(rule_heading + "  Q28.5714285714: 5\n  Q42.9: 2\n  Q100: 0\n\n"), std::string::npos)
      << result.out;
  // The first 20 characters are the report's opening words; the check is that -o wrote a report
  // beside the summary, not what the report says.
  EXPECT_EQ(read_file(temp.file("relatorios/POSTO.TXT")).substr(0, 20), "Arquivo de Entrada: ");
}

TEST_F(BatchSummary, CsvOfOneInputToAFileAndOfSeveralIntoAFolder) {
  const std::string posto = worked_example_station();
  const std::string serie = text_series();
  // The last digits are part of the expectation: 3 of 7 reads 42.85714285716, where 300/7 is
  // 42.857142857142..., so computing these values from the fractions would not give the same text.
  // The last class closes at exactly 100.
  const std::string posto_csv =
      "vazao;nobs;frel;facu\n"
      "5;2;28.57142857142;28.57142857142\n"
      "3;1;14.28571428571;42.85714285716\n"
      "2;3;42.85714285716;85.7142857143\n"
      "0;1;14.28571428571;100\n";

  const BatchResult one = run({"--csv", temp.file("curva.csv"), posto});
  std::filesystem::create_directory(temp.file("tabelas"));
  // Ending in "/", the value is a folder, and each table takes its input's name with the extension
  // .csv. The station's table must have the same bytes as when it was written to a named file.
  const BatchResult several = run({"--csv", temp.file("tabelas") + "/", posto, serie});

  EXPECT_EQ(one.status, 0) << one.err;
  EXPECT_EQ(read_file(temp.file("curva.csv")), posto_csv);
  EXPECT_EQ(several.status, 0) << several.err;
  // --csv alone prints nothing: the summary needs --resumo, and no report was asked for.
  EXPECT_EQ(several.out, "");
  EXPECT_EQ(read_file(temp.file("tabelas/POSTO.csv")), posto_csv);
  EXPECT_EQ(read_file(temp.file("tabelas/SERIE.csv")),
            "vazao;nobs;frel;facu\n"
            "12;1;33.3333333333;33.3333333333\n"
            "1.5;2;66.6666666666;100\n");
}

// "-" is standard output: the whole summary, header first, after the last
// input, and nothing written to a file named "-".
TEST_F(BatchSummary, ASummaryToStandardOutput) {
  const std::string posto = worked_example_station();
  const std::string nada = temp.file("NADA.DSC");
  // One task and two must give the same text, although with two the missing file may be done
  // before the station file.
  for (const std::string tasks : {"1", "2"}) {
    SCOPED_TRACE(tasks);
    const BatchResult result = run({"--tarefas", tasks, "--csv-resumo", "-", posto, nada});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, nada + " não existe.\n");
    EXPECT_EQ(result.out,
              "arquivo;n;classes;Q50;Q90;Q95;tempo_vazao_nula_pct;falhas_7777;erro;estacao;cobertura_inicio;"
              "cobertura_fim;periodo_inicio;periodo_fim;dias_com_vazao;dias_sem_vazao;anos_descartados;"
              "falhas_7777_dias;falhas_7777_29fev;valores\n" +
                  posto + ";7;4;2;0;0;14.285714285714286;365;;;;;;;;;;358;1;diarios\n" + nada +
                  ";;;;;;;;" + nada + " não existe.;;;;;;;;;;;\n");
    // "-" is looked for as a relative name, where a run that took it for a file would have left
    // it.
    EXPECT_FALSE(std::filesystem::exists("-"));
  }
}

TEST_F(BatchSummary, ASummaryFileThatCannotBeWrittenIsSaidAndFailsTheRun) {
  const std::string posto = worked_example_station();
  // The folder "nada" is never created, so the file cannot be opened. The input itself is read
  // without trouble, and the status of 1 comes from the summary alone.
  const BatchResult result = run({"--csv-resumo", temp.file("nada/resumo.csv"), posto});
  EXPECT_EQ(result.status, 1);
  // The whole error stream is compared, so the failure is told once, with the path, and nothing
  // else is said.
  EXPECT_EQ(result.err, "Não foi possível gravar o resumo " + temp.file("nada/resumo.csv") + ": Invalid filename.\n");
}

}  // namespace
