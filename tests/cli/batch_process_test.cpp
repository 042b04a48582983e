// The batch front end as a user's shell runs it, in a process of its own:
// under a process limit, with little address space, with a standard output
// that fails, and with outputs that would overwrite each other or an input.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/child_process.h"
#include "support/temp_dir.h"

namespace {

using test_support::ChildOutcome;
using test_support::ChildOutput;
using test_support::ChildSetup;

// A text series of `lines` complete data lines of eleven values, spread
// over 0 .. 99 999 so that they make many classes.
std::string long_series(std::size_t lines) {
  std::string text = "serie longa\r\n";
  text.reserve(text.size() + lines * 74);
  char value[8];
  for (std::size_t line = 0; line < lines; ++line) {
    text += "010101";
    for (std::size_t k = 0; k < 11; ++k) {
      std::snprintf(value, sizeof value, " %5zu", (line * 7919 + k * 104729) % 100000);
      text += value;
    }
    text += "\r\n";
  }
  return text;
}

class BatchProcess : public ::testing::Test {
 protected:
  BatchProcess() {
    test_support::open_to_unprivileged_user(temp.path());
    test_support::open_to_unprivileged_user(engine_root.path());
  }

  // Runs the executable with `arguments`; its private folder must be gone
  // afterwards, whatever happened.
  ChildOutcome run(std::vector<std::string> arguments, ChildSetup setup) {
    arguments.insert(arguments.begin(), CP_CLI_EXECUTABLE);
    setup.temp_dir = engine_root.path();
    ChildOutcome outcome = test_support::run_child(arguments, setup);
    EXPECT_TRUE(std::filesystem::is_empty(engine_root.path())) << "work folder left behind";
    return outcome;
  }

  std::string input(const std::string& name, const std::string& bytes) {
    test_support::write_file(temp.file(name), bytes);
    return temp.file(name);
  }

  test_support::TempDir temp;         // inputs and outputs
  test_support::TempDir engine_root;  // the child's TMPDIR
};

// Few threads or none can be started (process limits of 1 to 3, the child
// itself counting as one): the load, its index and the report are made on
// the threads there are, or on the calling thread, exactly as with all.
TEST_F(BatchProcess, WithFewThreadsOrNoneTheWorkIsStillDone) {
  const std::string series = input("LONGA.DES", long_series(40000));  // 440 000 values
  for (const char* folder : {"livre", "limitado"}) {
    std::filesystem::create_directory(temp.file(folder));
    test_support::open_to_unprivileged_user(temp.file(folder));
  }
  ChildSetup free_run;
  free_run.unprivileged = true;
  const ChildOutcome expected = run({"--resumo", "-o", temp.file("livre/"), series}, free_run);
  if (!expected.started) GTEST_SKIP() << "the child cannot run as an unprivileged user: " << expected.err;
  ASSERT_EQ(expected.exit_status, 0) << expected.err;
  const std::string expected_report = test_support::read_file(temp.file("livre/LONGA.TXT"));

  for (const rlim_t processes : {1, 2, 3}) {
    SCOPED_TRACE(testing::Message() << "process limit " << processes);
    ChildSetup limited = free_run;
    limited.process_limit = processes;
    std::filesystem::remove(temp.file("limitado/LONGA.TXT"));
    const ChildOutcome outcome = run({"--resumo", "-o", temp.file("limitado/"), series}, limited);
    if (!outcome.started) GTEST_SKIP() << "a process limit cannot be set for the child: " << outcome.err;
    EXPECT_EQ(outcome.signal, 0);
    EXPECT_EQ(outcome.exit_status, 0);
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.out, expected.out);
    const bool written = std::filesystem::exists(temp.file("limitado/LONGA.TXT"));
    EXPECT_TRUE(written);
    if (written) {
      EXPECT_EQ(test_support::read_file(temp.file("limitado/LONGA.TXT")), expected_report);
    }
  }
}

// Several inputs on several tasks when the system gives fewer threads or
// none: each input runs on the threads there are, or on the calling
// thread, and the run says what it says with all (never the C library's
// "Resource temporarily unavailable" from an ended process).
TEST_F(BatchProcess, SeveralInputsWithFewThreadsOrNoneAllRun) {
  const std::vector<std::string> series = {input("A.DES", long_series(300)), input("B.DES", long_series(200)),
                                           input("C.DES", long_series(100))};
  std::vector<std::string> arguments = {"--resumo", "--tarefas", "3"};
  arguments.insert(arguments.end(), series.begin(), series.end());
  ChildSetup free_run;
  free_run.unprivileged = true;
  const ChildOutcome expected = run(arguments, free_run);
  if (!expected.started) GTEST_SKIP() << "the child cannot run as an unprivileged user: " << expected.err;
  ASSERT_EQ(expected.exit_status, 0) << expected.err;
  ASSERT_NE(expected.out, "");

  for (const rlim_t processes : {1, 2, 3}) {
    SCOPED_TRACE(testing::Message() << "process limit " << processes);
    ChildSetup limited = free_run;
    limited.process_limit = processes;
    const ChildOutcome outcome = run(arguments, limited);
    if (!outcome.started) GTEST_SKIP() << "a process limit cannot be set for the child: " << outcome.err;
    EXPECT_EQ(outcome.signal, 0);
    EXPECT_EQ(outcome.exit_status, 0);
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.out, expected.out);
  }
}

// A series too long for the address space allowed: the input fails with the
// message, the work folder goes, the exit status is 1.
TEST_F(BatchProcess, OutOfMemoryIsSaidAndEndsWithStatusOne) {
  ChildSetup setup;
  setup.address_space_limit = rlim_t{64} << 20;
  const std::string small = input("CURTA.DES", long_series(10));
  const ChildOutcome start = run({"--resumo", small}, setup);
  if (!start.started || start.exit_status != 0)
    GTEST_SKIP() << "the front end does not run in 64 MB of address space here: " << start.err;

  const std::string series = input("LONGA.DES", long_series(400000));  // 4 400 000 values
  const ChildOutcome outcome = run({"--resumo", series}, setup);
  EXPECT_EQ(outcome.signal, 0);
  EXPECT_EQ(outcome.exit_status, 1);
  EXPECT_EQ(outcome.err, series + ": Memória insuficiente para concluir o comando.\n");
  EXPECT_EQ(outcome.out, "");
}

// Standard output on a full device, closed by the shell (`>&-`) or a pipe
// whose reader has gone (`| head`): no output is lost with exit status 0,
// and no signal ends the run before it has cleaned up. A closed one takes no file of the run.
TEST_F(BatchProcess, AFailedStandardOutputIsExitStatusOne) {
  const std::string series = input("SERIE.DES", long_series(10));
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  const Case cases[] = {
      {{"--help"}, "Não foi possível escrever a ajuda na saída padrão.\n"},
      {{"--resumo", series}, series + ": Não foi possível escrever o resumo na saída padrão.\n"},
      {{"-o", "-", series}, series + ": Não foi possível escrever o relatório na saída padrão.\n"},
  };
  const std::pair<ChildOutput, const char*> outputs[] = {
      {ChildOutput::full_device, "full"}, {ChildOutput::closed, "closed"}, {ChildOutput::broken_pipe, "broken pipe"}};
  for (const auto& [output, output_name] : outputs) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.arguments[0] << " " << output_name);
      ChildSetup setup;
      setup.output = output;
      const ChildOutcome outcome = run(c.arguments, setup);
      EXPECT_EQ(outcome.signal, 0);
      EXPECT_EQ(outcome.exit_status, 1);
      EXPECT_EQ(outcome.err, c.message);
    }
  }
}

// Two inputs of one name in different folders, into one report folder:
// refused before any work, so nothing is written.
TEST_F(BatchProcess, TwoInputsOfOneNameIntoOneFolderAreRefused) {
  const std::string series = long_series(10);
  std::filesystem::create_directory(temp.file("a"));
  std::filesystem::create_directory(temp.file("b"));
  const std::string first = input("a/SERIE.DES", series);
  const std::string second = input("b/SERIE.DES", series);
  const ChildOutcome outcome = run({"-o", temp.file("saida/"), first, second}, {});
  EXPECT_EQ(outcome.exit_status, 2);
  EXPECT_TRUE(outcome.err.starts_with("curva-permanencia-cli: as entradas " + first + " e " + second +
                                      " gravariam o mesmo arquivo " + temp.file("saida/SERIE.TXT") + "\n"))
      << outcome.err;
  EXPECT_FALSE(std::filesystem::exists(temp.file("saida")));
}

// Two options naming one file, or an option naming an input, are bad
// arguments: both named, exit status 2, nothing written, the input kept.
TEST_F(BatchProcess, OutputsOfOneFileOrOverAnInputAreBadArguments) {
  const std::string bytes = "Data;Vazao\r\n28/12/2000;4\r\n29/12/2000;2\r\n";
  const std::string series = input("in.csv", bytes);
  const std::string both = temp.file("x.csv");
  struct Case {
    std::vector<std::string> arguments;
    std::string reason;
  };
  const Case cases[] = {
      {{"--falhas", both, "--vazoes-minimas", both, series},
       "as opções --falhas e --vazoes-minimas gravariam o mesmo arquivo " + both},
      {{"--falhas", series, series}, "a opção --falhas gravaria " + series + " sobre a entrada " + series},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments[0]);
    const ChildOutcome outcome = run(c.arguments, {});
    EXPECT_EQ(outcome.exit_status, 2);
    EXPECT_EQ(outcome.err, "curva-permanencia-cli: " + c.reason + "\nUse --help para ver as opções.\n");
    EXPECT_FALSE(std::filesystem::exists(both));
    EXPECT_EQ(test_support::read_file(series), bytes);
  }
}

}  // namespace
