// The batch front end on the dated files: a known daily series written in
// each format gives exactly the frequency table of the values counted, for
// the default choices and each option that chooses the days; a Hidroweb
// file's consistency levels; a zip's members as inputs of their own; the
// gap report; how inputs go to "&Importar..." or "A&brir".
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/batch_run.h"
#include "dated_fixtures.h"
#include "support/batch_fixture.h"

using namespace cp;

namespace {

using namespace std::chrono_literals;
using dated_fixtures::KnownSeries;
using std::chrono::sys_days;
using test_support::read_file;
using test_support::write_file;

// December 2000 and January 2001, with flows on eight days only:
//   2000-12-28 4, 12-29 2.5, 12-30 4, 12-31 1,
//   2001-01-01 2.5, 01-02 0, 01-03 missing, 01-04 3, 01-05 2.5.
// The counts (8, 5 or 4 values) make every frequency exact in binary, so
// the tables below are written by hand.
KnownSeries known_series() {
  return {2000y / 12, 2001y / 1,
          {{sys_days(2000y / 12 / 28), 4},   {sys_days(2000y / 12 / 29), 2.5}, {sys_days(2000y / 12 / 30), 4},
           {sys_days(2000y / 12 / 31), 1},   {sys_days(2001y / 1 / 1), 2.5},   {sys_days(2001y / 1 / 2), 0},
           {sys_days(2001y / 1 / 4), 3},     {sys_days(2001y / 1 / 5), 2.5}}};
}

const std::string csv_header = "vazao;nobs;frel;facu\n";
// All eight values: 4 4 3 2.5 2.5 2.5 1 0.
const std::string all_days = csv_header +
                             "4;2;25;25\n"
                             "3;1;12.5;37.5\n"
                             "2.5;3;37.5;75\n"
                             "1;1;12.5;87.5\n"
                             "0;1;12.5;100\n";
// 2000-12-30 to 2001-01-04: 4 1 2.5 0 3.
const std::string period = csv_header +
                           "4;1;20;20\n"
                           "3;1;20;40\n"
                           "2.5;1;20;60\n"
                           "1;1;20;80\n"
                           "0;1;20;100\n";
// January: 2.5 0 3 2.5.
const std::string january = csv_header +
                            "3;1;25;25\n"
                            "2.5;2;50;75\n"
                            "0;1;25;100\n";
// December: 4 2.5 4 1.
const std::string december = csv_header +
                             "4;2;50;50\n"
                             "2.5;1;25;75\n"
                             "1;1;25;100\n";

class BatchDated : public BatchFixture {
 protected:
  // The --csv table of `file_name` holding `bytes`, run with `choices`.
  std::string table(const std::string& file_name, const std::string& bytes, std::vector<std::string> choices) {
    write_file(temp.file(file_name), bytes);
    choices.insert(choices.begin(), {"--csv", temp.file("curva.csv")});
    choices.push_back(temp.file(file_name));
    std::filesystem::remove(temp.file("curva.csv"));
    const BatchResult result = run(choices);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    return std::filesystem::exists(temp.file("curva.csv")) ? read_file(temp.file("curva.csv")) : std::string();
  }
};

TEST_F(BatchDated, EachFormatGivesTheTableOfTheDaysChosen) {
  struct Case {
    std::vector<std::string> choices;
    const std::string& table;
  };
  // The period 2000-12-28 to 2001-01-05 makes two short years: December,
  // whole, and January 1 to 5 with one day missing (20 %).
  const std::vector<std::string> nine_days = {"--inicio", "2000-12-28", "--fim", "2001-01-05"};
  const auto with = [&nine_days](std::vector<std::string> more) {
    more.insert(more.begin(), nine_days.begin(), nine_days.end());
    return more;
  };
  const Case cases[] = {
      {{}, all_days},
      {{"--inicio", "2000-12-30", "--fim", "2001-01-04"}, period},
      {{"--inicio", "30/12/2000", "--fim", "04/01/2001"}, period},
      {{"--inicio", "30/12/2000", "--fim", "2001-01-04"}, period},
      {{"--meses", "2,1"}, january},
      {with({"--max-falhas", "0"}), december},
      {with({"--max-falhas", "12,5"}), december},
      // From December on, the nine days are one year with one day in nine
      // missing (11.1 %): kept.
      {with({"--max-falhas", "12.5", "--ano-hidrologico", "12"}), all_days},
  };
  for (const dated_fixtures::DatedFormat& format : dated_fixtures::dated_formats) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(format.name) + ": " + ::testing::PrintToString(c.choices));
      EXPECT_EQ(table(format.file_name, format.write(known_series()), c.choices), c.table);
    }
  }
}

// A period that misses the file's days: one that starts after the file's
// last day (2001-01-31, January being written whole) names that day; one
// that ends before its first keeps the period's and the file's dates; one
// that starts on the last day is counted, and has no flow.
TEST_F(BatchDated, APeriodAfterTheFilesEndNamesItsLastDay) {
  struct Case {
    std::vector<std::string> choices;
    std::string message;
  };
  const std::string after_the_end = "o período escolhido começa depois do fim do arquivo (2001-01-31).\n";
  const Case cases[] = {
      {{"--inicio", "2001-02-01"}, after_the_end},
      {{"--inicio", "01/02/2001"}, after_the_end},
      {{"--inicio", "2001-03-01", "--fim", "2001-12-31"}, after_the_end},
      // The last day itself is inside the file: it has no flow.
      {{"--inicio", "31/01/2001"}, "Nenhuma vazão contada no período, nos meses e nos anos escolhidos.\n"},
      {{"--fim", "2000-11-30"},
       "O período escolhido (2000-12-01 a 2000-11-30) não tem dados: o arquivo cobre de 2000-12-01 a 2001-01-31.\n"},
      {{"--inicio", "2000-01-01", "--fim", "30/11/2000"},
       "O período escolhido (2000-01-01 a 2000-11-30) não tem dados: o arquivo cobre de 2000-12-01 a 2001-01-31.\n"},
  };
  for (const dated_fixtures::DatedFormat& format : dated_fixtures::dated_formats) {
    write_file(temp.file(format.file_name), format.write(known_series()));
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(format.name) + ": " + ::testing::PrintToString(c.choices));
      std::vector<std::string> arguments = c.choices;
      arguments.insert(arguments.end(), {"--csv", temp.file("curva.csv"), temp.file(format.file_name)});
      const BatchResult result = run(arguments);
      EXPECT_EQ(result.status, 1);
      EXPECT_EQ(result.err, temp.file(format.file_name) + ": " + c.message);
      EXPECT_FALSE(std::filesystem::exists(temp.file("curva.csv")));
    }
  }
}

// December at both levels, January raw only: by default December is the
// consisted one (the known series), with --nivel 1 the raw one.
TEST_F(BatchDated, TheConsistencyLevelsOfAHidrowebFile) {
  const KnownSeries series = known_series();
  KnownSeries consisted{2000y / 12, 2000y / 12, {}};
  KnownSeries raw{2000y / 12, 2001y / 1, {}};
  for (const auto& [day, flow] : series.flows)
    (day < sys_days(2001y / 1 / 1) ? consisted : raw).flows.emplace(day, flow);
  for (unsigned day = 28; day <= 31; ++day) raw.flows.emplace(sys_days(2000y / 12 / std::chrono::day(day)), 8);
  const std::string bytes = dated_fixtures::hidroweb_of({{1, raw}, {2, consisted}});
  // The raw December (8 8 8 8) and January.
  const std::string raw_table = csv_header +
                                "8;4;50;50\n"
                                "3;1;12.5;62.5\n"
                                "2.5;2;25;87.5\n"
                                "0;1;12.5;100\n";

  struct Case {
    std::vector<std::string> choices;
    const std::string& table;
  };
  const Case cases[] = {
      {{}, all_days},
      {{"--nivel", "2,1"}, all_days},
      {{"--nivel", "2"}, december},
      {{"--nivel", "1"}, raw_table},
      {{"--nivel", "1,2"}, raw_table},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.choices));
    EXPECT_EQ(table("vazoes_56110005.csv", bytes, c.choices), c.table);
  }
}

// The gap report: one line per hydrological year of the period counted.
TEST_F(BatchDated, TheGapReportOfEachDatedInput) {
  write_file(temp.file("serie.csv"), dated_fixtures::date_value_csv_of(known_series()));
  const std::string gaps =
      "ano_hidrologico;inicio;fim;dias;presentes;falhas;falhas_pct;situacao;"
      "consistidos;brutos;estimados;duvidosos;regua_seca;provisorios\n"
      "2000;2000-12-28;2000-12-31;4;4;0;0;usado;;;;;;\n"
      "2001;2001-01-01;2001-01-05;5;4;1;20;descartado;;;;;;\n";

  const BatchResult one = run({"--falhas", temp.file("falhas.csv"), "--inicio", "2000-12-28", "--fim", "2001-01-05",
                               "--max-falhas", "0", temp.file("serie.csv")});
  EXPECT_EQ(one.status, 0) << one.err;
  EXPECT_EQ(read_file(temp.file("falhas.csv")), gaps);
  EXPECT_FALSE(std::filesystem::exists(temp.file("serie.TXT"))) << "no report without -o";

  // Into a folder, beside the curve CSV of the same name; a station file
  // writes none.
  std::filesystem::create_directory(temp.file("saida"));
  const std::string station = worked_example_station();
  const BatchResult several = run({"--falhas", temp.file("saida"), "--csv", temp.file("saida"), "--inicio",
                                   "2000-12-28", "--fim", "2001-01-05", "--max-falhas", "0", station,
                                   temp.file("serie.csv")});
  EXPECT_EQ(several.status, 0) << several.err;
  EXPECT_EQ(read_file(temp.file("saida/serie.falhas.csv")), gaps);
  EXPECT_EQ(read_file(temp.file("saida/serie.csv")), december);
  EXPECT_TRUE(std::filesystem::exists(temp.file("saida/POSTO.csv")));
  EXPECT_FALSE(std::filesystem::exists(temp.file("saida/POSTO.falhas.csv")));

  // A missing folder for the gap reports is said before any work when a
  // dated input would write into it; station files alone write none.
  const BatchResult missing = run({"--falhas", temp.file("falta/"), "--csv", temp.file("saida/outra.csv"),
                                   temp.file("serie.csv")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "A pasta de saída " + temp.file("falta/") + " não existe.\n");
  EXPECT_FALSE(std::filesystem::exists(temp.file("saida/outra.csv")));
  EXPECT_EQ(run({"--falhas", temp.file("falta/"), "--csv", temp.file("saida/outra.csv"), station}).status, 0);
}

// A zip of several stations is one input per daily-flow file, ZIP:member,
// whose files in an output folder are named after the zip, each nested zip
// and the member, joined by "_" (never ":", which a Windows share refuses);
// ZIP:member may also be given.
TEST_F(BatchDated, EachDailyFlowFileOfAZipIsAnInput) {
  KnownSeries december_only = known_series();
  december_only.last_month = 2000y / 12;
  std::erase_if(december_only.flows, [](const auto& day) { return day.first >= sys_days(2001y / 1 / 1); });
  const std::string first = dated_fixtures::hidroweb_of({{2, known_series()}}, "56110005");
  const std::string second = dated_fixtures::hidroweb_of({{2, december_only}}, "56110006");
  write_file(temp.file("hidroweb.zip"),
             dated_fixtures::zip_of({{"vazoes_56110005.csv", first},
                                     {"leia-me.txt", "texto"},
                                     {"56110006.zip", dated_fixtures::zip_of({{"vazoes_56110006.csv", second}})}}));
  const std::string zip = temp.file("hidroweb.zip");
  std::filesystem::create_directory(temp.file("tabelas"));

  const BatchResult result = run({"--csv", temp.file("tabelas/"), "--csv-resumo", temp.file("resumo.csv"), "-o",
                                  temp.file("tabelas/"), "--falhas", temp.file("tabelas/"), "--tarefas", "2", zip});

  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(read_file(temp.file("tabelas/hidroweb_vazoes_56110005.csv")), all_days);
  EXPECT_EQ(read_file(temp.file("tabelas/hidroweb_56110006_vazoes_56110006.csv")), december);
  for (const char* name : {"hidroweb_vazoes_56110005.TXT", "hidroweb_56110006_vazoes_56110006.TXT",
                           "hidroweb_vazoes_56110005.falhas.csv", "hidroweb_56110006_vazoes_56110006.falhas.csv"})
    EXPECT_TRUE(std::filesystem::exists(temp.file("tabelas/") + name)) << name;
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.file("tabelas")),
                          std::filesystem::directory_iterator()),
            6);
  // Without --inicio and --fim the years are not cut at the file's ends:
  // 2000 has 366 - 4 days missing, 2001 365 - 4.
  const std::string summary = read_file(temp.file("resumo.csv"));
  EXPECT_EQ(summary.substr(summary.find('\n') + 1),
            zip + ":vazoes_56110005.csv;8;5;2.5;0;0;12.5;;;56110005;2000-12-01;2001-01-31;2000-12-01;2001-01-31;8;"
                  "723;0;;;diarios\n" +
                zip + ":56110006.zip:vazoes_56110006.csv;4;3;4;1;1;0;;;56110006;2000-12-01;2000-12-31;2000-12-01;"
                      "2000-12-31;4;362;0;;;diarios\n");

  const BatchResult member = run({"--csv", temp.file("um.csv"), zip + ":56110006.zip:vazoes_56110006.csv"});
  EXPECT_EQ(member.status, 0) << member.err;
  EXPECT_EQ(read_file(temp.file("um.csv")), december);

  // A member the zip does not have, also in a zip of one daily-flow file,
  // which is imported without a choice.
  write_file(temp.file("um.zip"), dated_fixtures::zip_of({{"vazoes_56110005.csv", first}}));
  const BatchResult absent = run({"--resumo", zip + ":vazoes_1.csv", temp.file("um.zip:vazoes_2.csv")});
  EXPECT_EQ(absent.status, 1);
  EXPECT_EQ(absent.err,
            zip + ":vazoes_1.csv: " + zip + ": não há vazoes_1.csv no zip.\n" + temp.file("um.zip:vazoes_2.csv: ") +
                temp.file("um.zip") + ": não há vazoes_2.csv no zip.\n");
  EXPECT_EQ(absent.out, "");
}

// An input ZIP:member reads its own station only: another station's zip
// that is damaged fails when it is listed, never the member given.
TEST_F(BatchDated, AMemberGivenIsReadWithoutTheOtherStations) {
  const std::string first = dated_fixtures::hidroweb_of({{2, known_series()}}, "56110005");
  write_file(temp.file("download.zip"),
             dated_fixtures::zip_of({{"56110005.zip", dated_fixtures::zip_of({{"vazoes_56110005.csv", first}})},
                                     {"56110006.zip", "PK\x03\x04 danificado"}}));
  const std::string zip = temp.file("download.zip");

  const BatchResult member = run({"--csv", temp.file("um.csv"), zip + ":56110005.zip:vazoes_56110005.csv"});
  EXPECT_EQ(member.status, 0) << member.err;
  EXPECT_EQ(read_file(temp.file("um.csv")), all_days);

  const BatchResult listed = run({"--csv", temp.file("todos.csv"), zip});
  EXPECT_EQ(listed.status, 1);
  EXPECT_EQ(listed.err, zip + ": download.zip:56110006.zip: zip ilegível: o arquivo está cortado ou danificado.\n");
}

// Two zips of one name in different folders would write one file per
// member: refused before any work, as for any two inputs.
TEST(BatchZipInputs, TheSameMemberOfTwoZipsOfOneNameIsRefusedInAFolder) {
  test_support::TempDir temp;
  platform::PosixFileSystem files;
  const std::string zip = dated_fixtures::zip_of(
      {{"vazoes_1.csv", dated_fixtures::consisted_hidroweb_of(known_series())},
       {"vazoes_2.csv", dated_fixtures::consisted_hidroweb_of(known_series())}});
  std::filesystem::create_directory(temp.file("a"));
  std::filesystem::create_directory(temp.file("b"));
  write_file(temp.file("a/x.zip"), zip);
  write_file(temp.file("b/x.zip"), zip);

  const auto expanded = cli::parse_batch_options(files, {"-o", "-", temp.file("a/x.zip"), temp.file("b/x.zip")});
  ASSERT_TRUE(std::holds_alternative<cli::BatchOptions>(expanded));
  EXPECT_EQ(std::get<cli::BatchOptions>(expanded).inputs,
            (std::vector<std::string>{temp.file("a/x.zip:vazoes_1.csv"), temp.file("a/x.zip:vazoes_2.csv"),
                                      temp.file("b/x.zip:vazoes_1.csv"), temp.file("b/x.zip:vazoes_2.csv")}));
  const auto refused = cli::parse_batch_options(files, {"--csv", "tab/", temp.file("a/x.zip"), temp.file("b/x.zip")});
  ASSERT_TRUE(std::holds_alternative<std::string>(refused));
  EXPECT_EQ(std::get<std::string>(refused), "as entradas " + temp.file("a/x.zip:vazoes_1.csv") + " e " +
                                                temp.file("b/x.zip:vazoes_1.csv") +
                                                " gravariam o mesmo arquivo tab/x_vazoes_1.csv");
  const auto one_file = cli::parse_batch_options(files, {"--csv", "tabela.csv", temp.file("a/x.zip")});
  ASSERT_TRUE(std::holds_alternative<std::string>(one_file));
  EXPECT_EQ(std::get<std::string>(one_file), "com várias entradas, --csv deve ser uma pasta (terminada em \"/\")");
}

// A dated file goes to "&Importar..." whatever its extension; any other
// file but a station file or a text series, and a broken dated file, say
// in one line the formats known by content and why it is none of them.
TEST_F(BatchDated, InputsGoByTheirContentButTheLegacyExtensions) {
  write_file(temp.file("SERIE.TXT"), dated_fixtures::date_value_csv_of(known_series()));
  const std::string unknown = ": não é um arquivo de vazões diárias conhecido (esperava Hidroweb, USGS RDB, GRDC ou "
                              "CSV de datas e vazões): ";
  const struct {
    const char* name;
    const char* bytes;
    std::string why;
  } cases[] = {
      {"TEXTO.TXT", "1\r\n", "a linha 1 não tem separador (\";\", \",\" ou tabulação)"},
      {"dados.xyz", "nada\n", "a linha 1 não tem separador (\";\", \",\" ou tabulação)"},
      {"vazio.csv", " \r\n\n", "arquivo vazio"},
      {"pontos.csv", "data;vazao\n\n01.01.2001;1\n", "datas em formato não reconhecido na linha 3: esperado DD/MM/AAAA ou AAAA-MM-DD"},
      {"cabecalho.txt", "data;vazao\r\n", "só a linha de cabeçalho, sem linhas de dados"},
      {"notas.txt", "# sem colunas\n", "linhas de comentário \"#\" sem a linha de colunas site_no e datetime do USGS RDB e "
                                      "sem GRDC no cabeçalho do GRDC"},
  };
  std::vector<std::string> arguments = {"--csv", temp.file("tabelas/"), "--tarefas", "3", temp.file("SERIE.TXT")};
  std::string expected;
  for (const auto& unknown_case : cases) {
    write_file(temp.file(unknown_case.name), unknown_case.bytes);
    arguments.push_back(temp.file(unknown_case.name));
    expected += temp.file(unknown_case.name) + ": " + unknown_case.name + unknown + unknown_case.why + ".\n";
  }
  write_file(temp.file("ruim.csv"), "data;vazao\n2001-01-01;1\n2001-13-01;2\n");
  arguments.push_back(temp.file("ruim.csv"));
  std::filesystem::create_directory(temp.file("tabelas"));

  const BatchResult result = run(arguments);

  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, expected + temp.file("ruim.csv") +
                            ": ruim.csv, linha 3: data inválida \"2001-13-01\" (esperava AAAA-MM-DD ou DD/MM/AAAA).\n");
  EXPECT_EQ(read_file(temp.file("tabelas/SERIE.csv")), all_days);
}

// What --resumo and --csv-resumo say of an import, and of a station file's
// missing slots that are days of the calendar.
TEST_F(BatchDated, TheSummaryOfAnImportAndOfAStationFile) {
  write_file(temp.file("vazoes.csv"), dated_fixtures::consisted_hidroweb_of(known_series()));
  StationRecord record;
  for (int month = 1; month <= 12; ++month)
    for (int day = 1; day <= 31; ++day) record.set_daily(month, day, 1);
  record.set_daily(4, 31, 7777).set_daily(2, 29, 7777).set_daily(5, 2, 7777);
  write_file(temp.file("POSTO.DSC"), record.bytes());

  const BatchResult result = run({"--resumo", "--quantis", "50", "--csv-resumo", temp.file("resumo.csv"), "--inicio",
                                  "2000-12-28", "--fim", "2001-01-05", "--max-falhas", "0", temp.file("vazoes.csv"),
                                  temp.file("POSTO.DSC")});

  EXPECT_EQ(result.status, 0) << result.err;
  const std::string rule_heading =
      "Vazões de referência (sem interpolação: vazão da primeira classe com frequência acumulada ≥ p%):\n";
  EXPECT_EQ(result.out, "Arquivo de Entrada: " + temp.file("vazoes.csv") +
                            "\n"
                            "Valores: diários\n"
                            "Número de dados analisados: 4\n"
                            "Número de classes: 3\n"
                            "Vazão máxima: 4.000 m³/s\n"
                            "Vazão mínima: 1.000 m³/s\n"
                            "Vazão média: 2.875 m³/s\n"
                            "Tempo com vazão nula: 0.0000 %\n"
                            "Tempo com vazão negativa: 0.0000 %\n"
                            "Estação: 56110005\n"
                            "Nome da estação: RIO DO TESTE\n"
                            "Período do arquivo: 2000-12-01 a 2001-01-31\n"
                            "Período contado: 2000-12-28 a 2001-01-05\n"
                            "Dias com vazão: 4\n"
                            "Dias sem vazão: 0\n"
                            "Anos hidrológicos descartados: 1\n"
                            "Dias consistidos: 4; brutos: 0\n"
                            "Dias por situação: estimados: 0; duvidosos: 0; régua seca: 0; provisórios: 0\n" +
                            rule_heading + "  Q50: 4.000 m³/s\n\n" + "Arquivo de Entrada: " + temp.file("POSTO.DSC") +
                            "\n"
                            "Valores: diários\n"
                            "Número de dados analisados: 369\n"
                            "Número de classes: 1\n"
                            "Vazão máxima: 1\n"
                            "Vazão mínima: 1\n"
                            "Vazão média: 1.00\n"
                            "Tempo com vazão nula: 0.0000 %\n"
                            "Tempo com vazão negativa: 0.0000 %\n"
                            "Falhas (7777) ignoradas: 3\n"
                            "Falhas (7777) em dias do calendário: 1\n"
                            "Falhas (7777) em 29 de fevereiro: 1\n" +
                            rule_heading + "  Q50: 1\n\n");
  const std::string summary = read_file(temp.file("resumo.csv"));
  EXPECT_EQ(summary.substr(summary.find('\n') + 1),
            temp.file("vazoes.csv") +
                ";4;3;4;1;1;0;;;56110005;2000-12-01;2001-01-31;2000-12-28;2001-01-05;4;0;1;;;diarios\n" +
                temp.file("POSTO.DSC") + ";369;1;1;1;1;0;3;;;;;;;;;;1;1;diarios\n");

  // Monthly values are months, not days: no calendar days said, the
  // values said monthly.
  const BatchResult monthly =
      run({"--mensal", "--resumo", "--csv-resumo", temp.file("resumo.csv"), temp.file("POSTO.DSC")});
  EXPECT_EQ(monthly.status, 0) << monthly.err;
  EXPECT_TRUE(monthly.out.starts_with("Arquivo de Entrada: " + temp.file("POSTO.DSC") +
                                      "\nValores: mensais\nNúmero de dados analisados: 0\n"))
      << monthly.out;
  EXPECT_TRUE(read_file(temp.file("resumo.csv")).ends_with(";;;;;;;;;;;;mensais\n"));
  EXPECT_NE(monthly.out.find("Tempo com vazão negativa: sem dados\nFalhas (7777) ignoradas: 12\n" + rule_heading),
            std::string::npos)
      << monthly.out;
}

}  // namespace
