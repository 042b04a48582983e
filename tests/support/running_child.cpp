/*
 * Starts a program with posix_spawn and follows it until it is reaped. The methods share status_:
 * it is empty until stop or wait learns of the child's end, and once it is set nothing signals or
 * waits for pid_ again, since the system may have given that number to another process. wait_until
 * is independent of the class and polls a condition.
 */
#include "support/running_child.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>

extern char** environ;

namespace test_support {

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const std::map<std::string, std::optional<std::string>>& environment) {
  std::vector<std::string> variables;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string variable = *entry;
    // Drops each variable named in `environment`, whether it is to be set or removed; those with a
    // value are added again below, so none appears twice.
    if (!environment.contains(variable.substr(0, variable.find('=')))) variables.push_back(variable);
  }
  for (const auto& [name, value] : environment)
    if (value) variables.push_back(name + "=" + *value);
  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());

  // Filled only when words and variables are complete, because growing those could move the
  // strings pointed to.
  std::vector<char*> argv, envp;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const int error = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns its error number, so errno is not consulted.
  if (error != 0) throw std::system_error(error, std::generic_category(), "posix_spawn " + program);
}

ChildProcess::~ChildProcess() {
  if (status_) return;
  ::kill(pid_, SIGKILL);
  // SIGKILL also ends a stopped child, so this does not hang after stop().
  wait();
}

void ChildProcess::send(int signal) const {
  if (!status_) ::kill(pid_, signal);
}

bool ChildProcess::stop() {
  if (status_) return false;
  ::kill(pid_, SIGSTOP);
  int status = 0;
  // WUNTRACED makes the call return for a stop as well as for an end.
  while (::waitpid(pid_, &status, WUNTRACED) < 0 && errno == EINTR) {
  }
  if (WIFSTOPPED(status)) return true;
  status_ = status;
  return false;
}

int ChildProcess::wait() {
  while (!status_) {
    int status = 0;
    if (::waitpid(pid_, &status, 0) == pid_) {
      if (!WIFSTOPPED(status) && !WIFCONTINUED(status)) status_ = status;
    } else if (errno != EINTR) {
      // There is no child left to wait for; -1 ends the loop and keeps later calls from waiting
      // again.
      status_ = -1;
    }
  }
  return *status_;
}

bool wait_until(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    // The condition is tested before the clock, so one that already holds gives true even with a
    // limit of zero.
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace test_support
