// The desktop program's answers on the terminal, as a user's shell sees
// them: --help and --version without a display, a missing or unreachable
// display said in one line with exit status 1 (never Qt's abort), and a
// wrong command line in two lines with exit status 2. The real program runs
// as a child process with the display's variables taken out.
#include <QTest>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/temp_dir.h"

namespace {

using Environment = std::map<std::string, std::optional<std::string>>;

// An empty optional stands for a variable taken out, which differs from one set to an empty
// string. QT_QPA_PLATFORM is taken out too, since an inherited value such as offscreen would let
// Qt start with no display at all.
const Environment no_display = {
    {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"QT_QPA_PLATFORM", std::nullopt}};

const std::string no_display_line =
    "curva-permanencia: não há tela disponível (defina DISPLAY ou WAYLAND_DISPLAY)\n";

// The local temp lives until the outcome has been built, so the child's temporary directory lasts
// as long as its run, and each call gets its own.
test_support::ChildOutcome run(const std::vector<std::string>& arguments, const Environment& environment) {
  std::vector<std::string> command{CP_GUI_EXECUTABLE};
  command.insert(command.end(), arguments.begin(), arguments.end());
  const test_support::TempDir temp;
  test_support::ChildSetup setup;
  setup.temp_dir = temp.path();
  setup.environment = environment;
  return test_support::run_child(command, setup);
}

// The map is taken by value, so no_display keeps its entries and calls can be nested; an existing
// entry is replaced.
Environment with(Environment environment, const std::string& name, const std::string& value) {
  environment[name] = value;
  return environment;
}

}  // namespace

// QFETCH and addColumn need the vector known as a metatype, and the macro has to stand outside any
// namespace, before its first use.
Q_DECLARE_METATYPE(std::vector<std::string>)

class CommandLineRunTest : public QObject {
  Q_OBJECT

 private slots:
  void versionAndHelpAnswerWithoutADisplay() {
    const test_support::ChildOutcome version = run({"--version"}, no_display);
    QVERIFY2(version.started, version.err.c_str());
    // An abort would end the child by a signal, so this is checked apart from the exit status.
    QCOMPARE(version.signal, 0);
    QCOMPARE(version.exit_status, 0);
    // The literals are joined at compile time, so CP_PROJECT_VERSION must itself be a string
    // literal.
    QCOMPARE(version.out, std::string("curva-permanencia " CP_PROJECT_VERSION "\n"));
    QCOMPARE(version.err, std::string());

    const test_support::ChildOutcome help = run({"--help"}, no_display);
    QCOMPARE(help.signal, 0);
    QCOMPARE(help.exit_status, 0);
    QVERIFY2(help.out.starts_with("Uso: curva-permanencia [ARQUIVO]\n"), help.out.c_str());
    QVERIFY(help.out.find("  --version   escreve a versão, como \"curva-permanencia " CP_PROJECT_VERSION "\"\n") !=
            std::string::npos);
    QCOMPARE(help.err, std::string());
  }

  // Qt Test pairs this with the test by the _data suffix; two rows and two environments make four
  // child runs.
  void withoutADisplayTheRunEndsInOneLine_data() {
    QTest::addColumn<std::vector<std::string>>("arguments");
    QTest::newRow("no file") << std::vector<std::string>{};
    QTest::newRow("a file") << std::vector<std::string>{"POSTO.DSC"};
  }

  void withoutADisplayTheRunEndsInOneLine() {
    QFETCH(std::vector<std::string>, arguments);
    // Variables set but empty must give the same answer as variables taken out.
    for (const Environment& environment :
         {no_display, with(with(no_display, "DISPLAY", ""), "WAYLAND_DISPLAY", "")}) {
      const test_support::ChildOutcome outcome = run(arguments, environment);
      QVERIFY2(outcome.started, outcome.err.c_str());
      QCOMPARE(outcome.signal, 0);
      QCOMPARE(outcome.exit_status, 1);
      QCOMPARE(outcome.err, no_display_line);
      QCOMPARE(outcome.out, std::string());
    }
  }

  // A display named that does not answer: Qt cannot start its platform,
  // which would abort the run.
  void aDisplayThatDoesNotAnswerEndsTheRunInOneLine() {
    // Nothing creates no-server in this new folder, so no display can answer there, whatever
    // displays the machine runs.
    const test_support::TempDir folder;
    const std::string display = "unix:" + folder.file("no-server");
    const test_support::ChildOutcome outcome = run({}, with(no_display, "DISPLAY", display));
    QVERIFY2(outcome.started, outcome.err.c_str());
    QCOMPARE(outcome.signal, 0);
    QCOMPARE(outcome.exit_status, 1);
    QCOMPARE(outcome.err, "curva-permanencia: não foi possível abrir a tela (DISPLAY=" + display + ")\n");
  }

  void aWrongCommandLineIsSaidInTwoLines_data() {
    QTest::addColumn<std::vector<std::string>>("arguments");
    QTest::addColumn<QString>("error");
    QTest::newRow("unknown option") << std::vector<std::string>{"--nada"}
                                    << QStringLiteral("opção desconhecida: --nada");
    // Qt's application object would take -platform for itself; here it must be refused like any
    // unknown option.
    QTest::newRow("Qt's own option") << std::vector<std::string>{"-platform", "offscreen"}
                                     << QStringLiteral("opção desconhecida: -platform");
    QTest::newRow("two files") << std::vector<std::string>{"A.DSC", "B.DSC"}
                               << QStringLiteral("argumentos demais: a janela abre um só ARQUIVO (a mais: \"B.DSC\")");
  }

  void aWrongCommandLineIsSaidInTwoLines() {
    QFETCH(std::vector<std::string>, arguments);
    QFETCH(QString, error);
    // With no display either, status 2 rather than 1 shows that the command line is judged first.
    const test_support::ChildOutcome outcome = run(arguments, no_display);
    QVERIFY2(outcome.started, outcome.err.c_str());
    QCOMPARE(outcome.exit_status, 2);
    QCOMPARE(QString::fromStdString(outcome.err),
             QStringLiteral("curva-permanencia: ") + error + QStringLiteral("\nUse --help para ver as opções.\n"));
    QCOMPARE(outcome.out, std::string());
  }
};

// The test process needs no display itself, as this main creates only a QCoreApplication.
QTEST_GUILESS_MAIN(CommandLineRunTest)
#include "command_line_run_test.moc"
