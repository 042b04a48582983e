// The executable's own answers, as a user's shell sees them: an argument
// error in two lines (the error and where the options are told), and the
// version of the project.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/temp_dir.h"

namespace {

test_support::ChildOutcome run(std::vector<std::string> arguments) {
  // The program's path goes in front of its arguments. The vector was taken by value, so the
  // caller's table row stays unchanged.
  arguments.insert(arguments.begin(), CP_CLI_EXECUTABLE);
  // Declared here so that the folder lives until run_child has returned.
  test_support::TempDir temp;
  test_support::ChildSetup setup;
  setup.temp_dir = temp.path();
  return test_support::run_child(arguments, setup);
}

TEST(CommandLine, AnArgumentErrorIsTheErrorAndWhereTheOptionsAreTold) {
  struct Case {
    std::vector<std::string> arguments;
    std::string error;
  };
  // No A.DSC is created, so the errors expected here come from the arguments and not from opening
  // the input. "7,10" is refused for --quantis although parse_decimal accepts it, and the message
  // shows ";" as the separator.
  const Case cases[] = {
      {{"--nada", "A.DSC"}, "opção desconhecida: --nada"},
      {{}, "falta o arquivo de entrada"},
      {{"--resumo", "--quantis", "7,10", "A.DSC"},
       "valor inválido em --quantis: \"7,10\" (números maiores que 0 e até 100, com vírgula ou ponto decimal, "
       "separados por \";\": 7,5;50;95)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    const test_support::ChildOutcome outcome = run(c.arguments);
    // Stops here if the child did not start, as its exit status and output would then mean
    // nothing.
    ASSERT_TRUE(outcome.started) << outcome.err;
    EXPECT_EQ(outcome.exit_status, 2);
    EXPECT_EQ(outcome.err, "curva-permanencia-cli: " + c.error + "\nUse --help para ver as opções.\n");
    // The error goes to standard error alone, so redirected output stays empty.
    EXPECT_EQ(outcome.out, "");
  }
}

TEST(CommandLine, VersionIsTheProjectsVersion) {
  const test_support::ChildOutcome outcome = run({"--version"});
  ASSERT_TRUE(outcome.started) << outcome.err;
  EXPECT_EQ(outcome.exit_status, 0);
  // CP_PROJECT_VERSION joins the neighbouring literals at compile time, so it must be defined as a
  // quoted string.
  EXPECT_EQ(outcome.out, "curva-permanencia-cli " CP_PROJECT_VERSION "\n");
  EXPECT_EQ(outcome.err, "");

  const test_support::ChildOutcome help = run({"--help"});
  // The example in the help must carry the current version too.
  EXPECT_NE(help.out.find("  --version         escreve a versão, como \"curva-permanencia-cli " CP_PROJECT_VERSION
                          "\"\n"),
            std::string::npos)
      << help.out;
}

}  // namespace
