/*
 * Checks the batch front end inside the test process, comparing exit status, error text and report
 * bytes with exact expectations. The tests that run inputs lay out files in a temporary folder,
 * start a run from a list of arguments and then look at both the captured streams and the files
 * left behind. The option tests stop at the parser, whose result is either usable options or the
 * reason for refusal as text. The failing standard output tests call the run directly, since they
 * need an output stream of their own.
 */
#include "cli/batch_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <streambuf>

#include "cli/curve_images.h"

#include "support/batch_fixture.h"

using namespace cp;

namespace {

using test_support::read_file;
using test_support::TempDir;
using test_support::write_file;

// Reports are compared in Latin-1, where \xE3 is "ã" and \xFA is "ú", one byte each. A hex escape
// takes in every hex digit after it, so an escape followed by a letter from a to f would need the
// literal split there.
const std::string header = "  Vaz\xE3o    N\xFAmero de Obs.  Freq. Relativa  Freq. Acumulada\r\n";
// Column gaps are kept as counted runs of spaces, so that a change of width shows as a number and
// not as a literal of blanks to be counted by eye.
const std::string b7(7, ' '), b8(8, ' '), b12(12, ' ');

using BatchRun = BatchFixture;

TEST_F(BatchRun, StationFileReportOnStandardOutput) {
  const std::string input = worked_example_station();

  const BatchResult result = run({"-o", "-", input});

  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  // Classes run from the largest flow down, and each relative frequency is the count over the 7
  // values: 2/7 is 28.5714, then 1/7 brings the running total to 42.8571, 3/7 to 85.7143 and the
  // last 1/7 to 100.
  EXPECT_EQ(result.out, "Arquivo de Entrada: " + input + "\r\n" + "\r\n" + header +
                            "    5.00" + b7 + "  2" + b12 + " 28.5714" + b8 + " 28.5714\r\n" +
                            "    3.00" + b7 + "  1" + b12 + " 14.2857" + b8 + " 42.8571\r\n" +
                            "    2.00" + b7 + "  3" + b12 + " 42.8571" + b8 + " 85.7143\r\n" +
                            "    0.00" + b7 + "  1" + b12 + " 14.2857" + b8 + "100.0000\r\n" +
                            "\r\n" + "N\xFAmero de classes: 4\r\n" +
                            "N\xFAmero de dados analisados: 7\r\n");
}

TEST_F(BatchRun, TextSeriesReportIntoAFolderUnderItsProposedName) {
  std::string line = "010101   1.5    12   1.5";
  // The date and three values take 24 characters of six-wide fields; the padding to 72 makes a
  // line of eleven fields, eight of them blank. The blank ones are not counted as data: the report
  // below says 3, so 1.5 seen twice is 66.6667 per cent.
  line += std::string(72 - line.size(), ' ');
  write_file(temp.file("serie.des"), "CABECALHO\r\n" + line + "\r\n");
  // The folder has to be there before the run, because a missing output folder ends it before any
  // input is read.
  std::filesystem::create_directory(temp.file("saida"));

  const BatchResult result = run({"-o", temp.file("saida") + "/", temp.file("serie.des")});

  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(read_file(temp.file("saida/serie.TXT")),
            "Arquivo de Entrada: " + temp.file("serie.des") + "\r\n\r\n" + header +
                "   12.00" + b7 + "  1" + b12 + " 33.3333" + b8 + " 33.3333\r\n" +
                "    1.50" + b7 + "  2" + b12 + " 66.6667" + b8 + "100.0000\r\n" +
                "\r\nN\xFAmero de classes: 2\r\nN\xFAmero de dados analisados: 3\r\n");
}

TEST_F(BatchRun, TheInputPathIsMadeAbsoluteAndNormal) {
  const std::string input = worked_example_station();
  const auto cwd = std::filesystem::current_path();
  // The current folder belongs to the whole process, so it is put back straight after the run,
  // before any check.
  std::filesystem::current_path(temp.path());
  // No folder "sub" is made here, so the path only leads to the station once "sub/.." has been
  // folded away. Without -o the report goes to the current folder, which is the temporary one for
  // this call.
  const BatchResult result = run({"--mensal", "./sub/../POSTO.DSC"});
  std::filesystem::current_path(cwd);

  EXPECT_EQ(result.status, 0) << result.err;
  const std::string report = read_file(temp.file("POSTO.TXT"));
  EXPECT_EQ(report.substr(0, report.find('\r')), "Arquivo de Entrada: " + input);
  // The same station counts 7 values without --mensal; with it the count is 0, and that is still a
  // written report and exit status 0.
  EXPECT_NE(report.find("N\xFAmero de dados analisados: 0\r\n"), std::string::npos);
}

TEST_F(BatchRun, FailedInputsAreSaidAndDoNotStopTheOthers) {
  const std::string input = worked_example_station();
  write_file(temp.file("SERIE.TXT"), "1\r\n");

  // The good input comes last, so its report exists only if the run went on after both failures.
  // The messages are expected in the order of the inputs.
  const BatchResult result =
      run({"-o", temp.path(), temp.file("NADA.DSC"), temp.file("SERIE.TXT"), input});

  EXPECT_EQ(result.status, 1);
  const std::string nada = temp.file("NADA.DSC");
  EXPECT_EQ(result.err, nada + " não existe.\n" + temp.file("SERIE.TXT") +
                            ": SERIE.TXT: não é um arquivo de vazões diárias conhecido (esperava Hidroweb, USGS RDB, "
                            "GRDC ou CSV de datas e vazões): a linha 1 não tem separador (\";\", \",\" ou tabulação).\n");
  EXPECT_TRUE(std::filesystem::exists(temp.file("POSTO.TXT")));
  EXPECT_FALSE(std::filesystem::exists(temp.file("NADA.TXT")));
}

TEST_F(BatchRun, ALoadErrorEndsThatInputWithItsMessage) {
  write_file(temp.file("CURTO.DSC"), std::string(100, '\0'));
  const BatchResult result = run({"-o", "-", temp.file("CURTO.DSC")});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, temp.file("CURTO.DSC") + ": Read beyond end of file.\n");
  // A failed load leaves standard output empty: not even the report's first line has gone out.
  EXPECT_EQ(result.out, "");
}

// Each line of an input's messages begins with the input as the command
// line gave it, here relative to the current folder.
TEST_F(BatchRun, EachMessageLineOfAnInputBeginsWithTheInputAsGiven) {
  write_file(temp.file("CURTO.DSC"), std::string(100, '\0'));
  const std::string input = worked_example_station();
  const auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(temp.path());
  const BatchResult result = run({"--resumo", "CURTO.DSC", "./NADA.DSC", "POSTO.DSC"});
  std::filesystem::current_path(cwd);

  EXPECT_EQ(result.status, 1);
  // The "./" stays in the message, while a report's heading shows the path made absolute and
  // normal.
  EXPECT_EQ(result.err, "CURTO.DSC: Read beyond end of file.\n"
                        "./NADA.DSC não existe.\n");
  EXPECT_NE(result.out.find("POSTO.DSC"), std::string::npos);
}

// A folder for the outputs that is not there is said once, before any
// work: no input is read, nothing is written, not even the summary file.
TEST_F(BatchRun, AMissingOutputFolderIsSaidOnceBeforeAnyWork) {
  const std::string input = worked_example_station();
  std::filesystem::create_directory(temp.file("tabelas"));
  // Two levels are missing, so the check on "falta" below also catches a run that created only the
  // parent.
  const std::string missing = temp.file("falta/relatorios/");

  // NADA.DSC does not exist either, yet the expected error text leaves it out, which shows that
  // the inputs were not looked at.
  const BatchResult result = run({"--resumo", "-o", missing, "--csv", temp.file("tabelas/"), "--csv-resumo",
                                  temp.file("resumo.csv"), input, temp.file("NADA.DSC")});
  // One folder given to two options, with and without the final slash, yields a single message, in
  // the spelling given first.
  const BatchResult twice = run({"-o", missing, "--csv", temp.file("falta/relatorios"), input});

  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "A pasta de saída " + missing + " não existe.\n");
  EXPECT_EQ(result.out, "");
  EXPECT_TRUE(std::filesystem::is_empty(temp.file("tabelas")));
  EXPECT_FALSE(std::filesystem::exists(temp.file("resumo.csv")));
  EXPECT_FALSE(std::filesystem::exists(temp.file("falta")));
  EXPECT_EQ(twice.status, 1);
  EXPECT_EQ(twice.err, "A pasta de saída " + missing + " não existe.\n");
}

// A value text of NUL bytes: the message shows it whole, not "'." alone.
TEST_F(BatchRun, AValueOfNulBytesIsShownWholeInTheMessage) {
  std::string line = "010101";
  // One blank and five NULs fill the first six-wide field. The NULs come from a counted string
  // because a plain literal would end at the first of them.
  line += ' ' + std::string(5, '\0');
  for (int value = 2; value <= 11; ++value) line += "     1";
  write_file(temp.file("NULOS.DES"), "serie\r\n" + line + "\r\n");
  const BatchResult result = run({"--resumo", temp.file("NULOS.DES")});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            temp.file("NULOS.DES") + ": '\\0\\0\\0\\0\\0' is not a valid floating point value for field 'vazao'.\n");
}

TEST(BatchOptions, Refused) {
  platform::PosixFileSystem files;
  struct Case {
    std::vector<std::string> arguments;
    std::string reason;
  };
  const Case cases[] = {
      {{}, "falta o arquivo de entrada"},
      {{"--nada", "A.DSC"}, "opção desconhecida: --nada"},
      {{"A.DSC", "-o"}, "a opção -o precisa do nome do relatório"},
      {{"-o", "R.TXT", "A.DSC", "B.DSC"},
       "com várias entradas, -o deve ser uma pasta (terminada em \"/\") ou \"-\""},
  };
  for (const Case& c : cases) {
    const auto parsed = cli::parse_batch_options(files, c.arguments);
    // This has to be an ASSERT: std::get on the other alternative would throw.
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
    EXPECT_EQ(std::get<std::string>(parsed), c.reason);
  }
  // Help is accepted with no input file, although an empty command line is refused above.
  const auto help = cli::parse_batch_options(files, {"--help"});
  ASSERT_TRUE(std::holds_alternative<cli::BatchOptions>(help));
  EXPECT_TRUE(std::get<cli::BatchOptions>(help).help);
  EXPECT_NE(cli::batch_usage().find("Exemplos:"), std::string::npos);
}

// Two inputs whose outputs would land on one file of a folder are refused
// before any work, naming both: the second would replace the first's.
TEST(BatchOptions, TwoInputsWritingOneFileAreRefused) {
  platform::PosixFileSystem files;
  struct Case {
    std::vector<std::string> arguments;
    std::string reason;  // empty: accepted
  };
  const std::string same = "as entradas a/POSTO.DSC e b/POSTO.DSC gravariam o mesmo arquivo ";
  // The output name is the folder, the input's name without its extension, and the new extension,
  // so POSTO.DSC and POSTO.DES meet in out/POSTO.TXT. One input given twice collides with itself.
  // With --resumo and --csv it is the table that collides, and C.DSC, which has a name of its own,
  // is left out of the message.
  const Case cases[] = {
      {{"-o", "out/", "a/POSTO.DSC", "b/POSTO.DSC"}, same + "out/POSTO.TXT"},
      {{"a/POSTO.DSC", "b/POSTO.DSC"}, same + "POSTO.TXT"},
      {{"--csv", "tab/", "a/POSTO.DSC", "b/POSTO.DSC"}, same + "tab/POSTO.csv"},
      {{"--resumo", "--csv", "tab/", "a/C.DSC", "a/POSTO.DSC", "b/POSTO.DSC"},
       same + "tab/POSTO.csv"},
      {{"-o", "out/", "POSTO.DSC", "POSTO.DES"},
       "as entradas POSTO.DSC e POSTO.DES gravariam o mesmo arquivo out/POSTO.TXT"},
      {{"-o", "out/", "x/A.DSC", "x/A.DSC"},
       "as entradas x/A.DSC e x/A.DSC gravariam o mesmo arquivo out/A.TXT"},
      // Different files on Linux: names differing in letter case only.
      {{"-o", "out/", "a/posto.dsc", "b/POSTO.DSC"}, ""},
      // Nothing written to a folder: standard output, the summary alone.
      {{"-o", "-", "a/POSTO.DSC", "b/POSTO.DSC"}, ""},
      {{"--resumo", "a/POSTO.DSC", "b/POSTO.DSC"}, ""},
      {{"--resumo", "--csv-resumo", "r.csv", "a/POSTO.DSC", "b/POSTO.DSC"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    const auto parsed = cli::parse_batch_options(files, c.arguments);
    if (c.reason.empty()) {
      EXPECT_TRUE(std::holds_alternative<cli::BatchOptions>(parsed));
    } else {
      ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
      EXPECT_EQ(std::get<std::string>(parsed), c.reason);
    }
  }
  if (cli::curve_images_available()) {
    const auto pictures = cli::parse_batch_options(files, {"--grafico", "img/", "a/POSTO.DSC", "b/POSTO.DSC"});
    ASSERT_TRUE(std::holds_alternative<std::string>(pictures));
    EXPECT_EQ(std::get<std::string>(pictures), same + "img/POSTO.png");
  }
}

// A standard output every write to which fails, as a full device does.
class FullDevice : public std::streambuf {
 protected:
  // No buffer is ever set, so every character written ends up here, and the end-of-file result
  // makes the stream bad. Flushing alone would report no error.
  int_type overflow(int_type) override { return traits_type::eof(); }
};

// A summary, a report or the usage that cannot be written to standard
// output fails the run with a message.
TEST_F(BatchRun, AFailedWriteToStandardOutputFailsTheRun) {
  const std::string station = worked_example_station();
  FullDevice device;
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  const Case cases[] = {
      {{"--resumo", station}, "Não foi possível escrever o resumo na saída padrão.\n"},
      {{"-o", "-", station}, "Não foi possível escrever o relatório na saída padrão.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Each case gets a new stream, since a failed one stays bad; the device itself holds no state
    // and can be shared.
    std::ostream out(&device);
    std::ostringstream err;
    const cli::BatchOptions options = std::get<cli::BatchOptions>(cli::parse_batch_options(files, c.arguments));
    const int status = cli::run_batch(options, out, err, files, '.', engine_root.path());
    EXPECT_EQ(status, 1);
    EXPECT_EQ(err.str(), station + ": " + c.message);
    EXPECT_TRUE(std::filesystem::is_empty(engine_root.path()));
  }
  // The summary CSV's lines say the failure, with the figures, whether the
  // inputs ran one after another (the task failed the write) or at once
  // (the thread handing them on did, after the tasks made their lines).
  std::string lines[2];
  for (const char* tasks : {"1", "2"}) {
    SCOPED_TRACE(tasks);
    std::ostream out(&device);
    std::ostringstream err;
    const std::string summary = temp.file(std::string("resumo") + tasks + ".csv");
    // The station is given twice so that two tasks have an input each. That is allowed here
    // because no output is named after the input.
    const cli::BatchOptions options = std::get<cli::BatchOptions>(cli::parse_batch_options(
        files, {"--tarefas", tasks, "--resumo", "--csv-resumo", summary, station, station}));
    EXPECT_EQ(cli::run_batch(options, out, err, files, '.', engine_root.path()), 1);
    // Task counts "1" and "2" go to lines[0] and lines[1].
    lines[tasks[0] - '1'] = read_file(summary);
  }
  EXPECT_EQ(lines[1], lines[0]);
  const std::string line = lines[0].substr(lines[0].find('\n') + 1);
  // The figures are those of the worked station, 7 values in 4 classes, so the failed write did
  // not cost the row its results.
  EXPECT_TRUE(line.starts_with(station + ";7;4;2;0;0;")) << line;
  // In its own field the message stands without the input's name in front, unlike on the error
  // stream.
  EXPECT_NE(line.find(";Não foi possível escrever o resumo na saída padrão.;"), std::string::npos) << line;
  std::ostream out(&device);
  std::ostringstream err;
  EXPECT_EQ(cli::print_help(out, err), 1);
  // Help belongs to no input, so this message has no prefix.
  EXPECT_EQ(err.str(), "Não foi possível escrever a ajuda na saída padrão.\n");
}

}  // namespace
