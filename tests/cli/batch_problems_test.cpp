// What the batch front end says when the trouble is not in the series: a
// temporary folder (TMPDIR) a run with pictures cannot work in, a folder where an output
// file is wanted, standard output reached as /dev/stdout, a flow too large
// for the work tables. Each in one line, in Portuguese, naming the real
// problem.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "cli/batch_run.h"
#include "cli/curve_images.h"
#include "platform/errors.h"
#include "support/batch_fixture.h"
#include "support/child_process.h"
#include "support/faulty_file_system.h"

using namespace cp;

namespace {

using test_support::ChildOutcome;
using test_support::ChildSetup;
using test_support::read_file;
using test_support::write_file;

using BatchProblems = BatchFixture;

// Only a run with pictures makes a folder in the temporary folder (for Qt's
// runtime folder): when it cannot, the run says which folder and why,
// before any input, and writes nothing. Any other run needs none.
TEST_F(BatchProblems, ATemporaryFolderThatCannotTakeTheWorkFolderIsNamed) {
  const std::string input = worked_example_station();
  const struct {
    int code;
    const char* why;
  } cases[] = {
      {platform::io_code::disk_full, "está cheia"},
      {platform::io_code::access_denied, "não permite gravar"},
      {platform::io_code::invalid_filename, "não existe ou não é uma pasta"},
      {23, "não recebeu a pasta de trabalho do programa (I/O error 23)"},
  };
  for (const auto& failure : cases) {
    SCOPED_TRACE(failure.why);
    test_support::FaultyFileSystem faulty(files);
    faulty.fail_make_directory(failure.code);
    const auto without_pictures = cli::parse_batch_options(faulty, {"--csv-resumo", temp.file("resumo.csv"), input});
    ASSERT_TRUE(std::holds_alternative<cli::BatchOptions>(without_pictures));
    std::ostringstream out, err;
    EXPECT_EQ(cli::run_batch(std::get<cli::BatchOptions>(without_pictures), out, err, faulty, '.', engine_root.path()),
              0);
    EXPECT_EQ(err.str(), "");
    EXPECT_TRUE(std::filesystem::exists(temp.file("resumo.csv")));
    if (!cli::curve_images_available()) continue;
    const auto with_pictures = cli::parse_batch_options(
        faulty, {"--grafico", temp.file("curva.png"), "--csv-resumo", temp.file("resumo2.csv"), input});
    ASSERT_TRUE(std::holds_alternative<cli::BatchOptions>(with_pictures));
    std::ostringstream picture_out, picture_err;
    EXPECT_EQ(cli::run_batch(std::get<cli::BatchOptions>(with_pictures), picture_out, picture_err, faulty, '.',
                             engine_root.path()),
              1);
    EXPECT_EQ(picture_err.str(), "A pasta temporária " + engine_root.path() + " (TMPDIR) " + failure.why +
                                     "; indique outra em TMPDIR.\n");
    EXPECT_EQ(picture_out.str(), "");
    EXPECT_FALSE(std::filesystem::exists(temp.file("resumo2.csv")));
    EXPECT_FALSE(std::filesystem::exists(temp.file("curva.png")));
  }
}

// The executable under a TMPDIR that is not there, or that is a file: a
// run with pictures names it; any other run needs no temporary folder.
TEST_F(BatchProblems, TheExecutableNamesAMissingTmpdir) {
  const std::string input = worked_example_station();
  write_file(temp.file("arquivo"), "x");
  for (const std::string& folder : {temp.file("falta"), temp.file("arquivo")}) {
    ChildSetup setup;
    setup.temp_dir = folder;
    const ChildOutcome summary = test_support::run_child({CP_CLI_EXECUTABLE, "--resumo", input}, setup);
    EXPECT_EQ(summary.exit_status, 0);
    EXPECT_EQ(summary.err, "");
    if (!cli::curve_images_available()) continue;
    const ChildOutcome outcome =
        test_support::run_child({CP_CLI_EXECUTABLE, "--grafico", temp.file("curva.png"), "--resumo", input}, setup);
    EXPECT_EQ(outcome.exit_status, 1);
    EXPECT_EQ(outcome.err, "A pasta temporária " + folder +
                               " (TMPDIR) não existe ou não é uma pasta; indique outra em TMPDIR.\n");
    EXPECT_EQ(outcome.out, "");
  }
}

// A folder named where the run writes one file is refused before any work
// (--csv-resumo, --comparar); an input's output in a folder whose name is
// taken by a folder fails that input alone, before it is read.
TEST_F(BatchProblems, AFolderWhereAnOutputFileIsWantedIsSaidSo) {
  const std::string input = worked_example_station();
  std::filesystem::create_directories(temp.file("saida/POSTO.TXT"));
  for (const char* option : {"--csv-resumo", "--comparar"}) {
    const auto refused = cli::parse_batch_options(files, {option, temp.file("saida"), input});
    ASSERT_TRUE(std::holds_alternative<std::string>(refused)) << option;
    EXPECT_EQ(std::get<std::string>(refused),
              std::string(option) + ": " + temp.file("saida") + " é uma pasta (esperava o nome de um arquivo)");
  }

  const std::string other = worked_example_station("OUTRO.DSC");
  const BatchResult result = run({"-o", temp.file("saida/"), input, other});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            input + ": a saída " + temp.file("saida/POSTO.TXT") + " é uma pasta (esperava um arquivo).\n");
  EXPECT_TRUE(std::filesystem::is_directory(temp.file("saida/POSTO.TXT")));
  EXPECT_TRUE(std::filesystem::is_regular_file(temp.file("saida/OUTRO.TXT")));
}

// /dev/stdout on a pipe is the pipe: the summary is written into it as
// into a file.
TEST_F(BatchProblems, TheSummaryGoesToDevStdoutOnAPipe) {
  const std::string input = worked_example_station();
  ChildSetup setup;
  setup.temp_dir = engine_root.path();
  const ChildOutcome outcome = test_support::run_child(
      {"/bin/sh", "-c", std::string("{ \"$0\" --csv-resumo /dev/stdout \"$1\"; echo \"saída $?\" >&2; } | cat"),
       CP_CLI_EXECUTABLE, input},
      setup);
  EXPECT_EQ(outcome.exit_status, 0);
  EXPECT_EQ(outcome.err, "saída 0\n");
  const std::string header = "arquivo;n;classes;Q50;Q90;Q95;tempo_vazao_nula_pct;falhas_7777;erro;estacao;"
                             "cobertura_inicio;cobertura_fim;periodo_inicio;periodo_fim;dias_com_vazao;"
                             "dias_sem_vazao;anos_descartados;falhas_7777_dias;falhas_7777_29fev;valores\n";
  EXPECT_EQ(outcome.out, header + input + ";7;4;2;0;0;14.285714285714286;365;;;;;;;;;;358;1;diarios\n");
}

// A dated input's flow past what the work tables hold names its line and
// value after the system's text, in one line of that input.
TEST_F(BatchProblems, AFlowTooLargeNamesItsLineAndValue) {
  write_file(temp.file("vazoes.csv"), "data;vazao\n2001-01-01;1\n2001-01-02;2,5e38\n");
  const BatchResult result = run({"--resumo", temp.file("vazoes.csv")});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, temp.file("vazoes.csv") +
                            ": vazoes.csv, linha 3: Floating point overflow: vazão \"2,5e38\" (a maior que o programa "
                            "guarda é 1,7e38).\n");
}

// A text series keeps the system's text of the frequency table's overflow,
// followed on its line by where the value is.
TEST_F(BatchProblems, ATextSeriesOverflowNamesTheLineAndTheValue) {
  const auto line = [](const std::string& first) {
    std::string text = "710101";
    for (int k = 0; k < 11; ++k) text += std::string(" ") + (k == 0 ? first : "  1.5");
    return text + "\r\n";
  };
  write_file(temp.file("SERIE.DES"), "CABECALHO\r\n" + line("    2") + line(" 1E39"));
  const BatchResult result = run({"--resumo", temp.file("SERIE.DES")});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, temp.file("SERIE.DES") +
                            ": Floating point overflow. (linha 3: valor 1e+39; o maior que o programa guarda é "
                            "1,7e38)\n");
}

}  // namespace
