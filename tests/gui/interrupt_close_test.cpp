// The desktop program interrupted by a signal while its window is open: the
// window closes as a close from the menu does, its work folder goes, and
// the run ends with 128 + the signal. The real program runs as a child
// process on the offscreen platform.
#include <sys/wait.h>

#include <QTest>
#include <csignal>
#include <filesystem>
#include <string>

#include "support/running_child.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// True once a run in `root` has made both its work tables.
bool window_open_in(const std::string& root) {
  for (const auto& entry : fs::directory_iterator(root))
    if (fs::exists(entry.path() / "arqtmp1.dbf") && fs::exists(entry.path() / "arqtmp2.dbf")) return true;
  return false;
}

}  // namespace

class InterruptCloseTest : public QObject {
  Q_OBJECT

 private slots:
  void eachSignalClosesTheWindowAndEndsTheRunWith128PlusIt_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
  }

  void eachSignalClosesTheWindowAndEndsTheRunWith128PlusIt() {
    QFETCH(int, signal);
    const test_support::TempDir root, runtime;
    test_support::ChildProcess run(CP_GUI_EXECUTABLE, {},
                                   {{"TMPDIR", root.path()},
                                    {"XDG_RUNTIME_DIR", runtime.path()},
                                    {"QT_QPA_PLATFORM", "offscreen"}});
    QVERIFY(test_support::wait_until([&] { return window_open_in(root.path()); }));

    run.send(signal);
    const int status = run.wait();

    QVERIFY2(WIFEXITED(status), qPrintable(QString("wait status %1").arg(status)));
    QCOMPARE(WEXITSTATUS(status), 128 + signal);
    QVERIFY(fs::is_empty(root.path()));
  }
};

QTEST_GUILESS_MAIN(InterruptCloseTest)
#include "interrupt_close_test.moc"
