// The interrupt watch, in a child process of its own (what it does ends the
// process): each interrupting signal removes the registered paths and ends
// the process by that signal; with a handler set, the first signal goes to
// the handler and a second one ends the run.
#include "platform/interrupts/interrupt_watch.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>

#include "platform/interrupts/interrupt_removals.h"
#include "support/temp_dir.h"

using namespace cp;

namespace {

namespace fs = std::filesystem;
using test_support::TempDir;

// Runs `body` in a child process and returns its wait status. The child
// leaves by _exit(0) when `body` returns.
int in_child(const std::function<void()>& body) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    body();
    ::_exit(0);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
  }
  return status;
}

// Waits, blocked in the calling thread, for the watch to end the process.
void wait_for_the_end() {
  for (;;) ::pause();
}

TEST(InterruptWatch, EachSignalRemovesTheRegisteredPathsAndEndsTheRunByIt) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    const TempDir temp;
    fs::create_directory(temp.file("pasta"));
    test_support::write_file(temp.file("pasta/arqtmp1.dbf"), "tabela");

    const int status = in_child([&] {
      const platform::InterruptWatch watch;
      if (!watch.watching()) ::_exit(3);
      const platform::RemoveOnInterrupt folder(temp.file("pasta").c_str(), platform::RemovalKind::folder);
      ::kill(::getpid(), signal);
      wait_for_the_end();
    });

    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "wait status " << status;
    EXPECT_FALSE(fs::exists(temp.file("pasta")));
  }
}

TEST(InterruptWatch, AHandlerTakesTheFirstSignalAndASecondEndsTheRun) {
  const TempDir temp;
  test_support::write_file(temp.file("parte"), "r");
  int seen[2];
  ASSERT_EQ(::pipe(seen), 0);

  const int status = in_child([&] {
    platform::InterruptWatch watch;
    const platform::RemoveOnInterrupt file(temp.file("parte").c_str(), platform::RemovalKind::file);
    watch.set_handler([&](int signal) {
      const char byte = static_cast<char>(signal);
      if (::write(seen[1], &byte, 1) != 1) ::_exit(4);
    });
    ::kill(::getpid(), SIGHUP);
    char byte = 0;
    if (::read(seen[0], &byte, 1) != 1 || byte != SIGHUP) ::_exit(5);
    if (!fs::exists(temp.file("parte"))) ::_exit(6);
    ::kill(::getpid(), SIGTERM);
    wait_for_the_end();
  });

  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "wait status " << status;
  EXPECT_FALSE(fs::exists(temp.file("parte")));
}

TEST(InterruptWatch, OnceGoneItLeavesTheSignalsAsTheyWere) {
  const int status = in_child([] {
    { const platform::InterruptWatch watch; }
    sigset_t blocked;
    pthread_sigmask(SIG_SETMASK, nullptr, &blocked);
    if (sigismember(&blocked, SIGTERM)) ::_exit(7);
  });

  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
}

}  // namespace
