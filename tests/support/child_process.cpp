/*
 * Turns a list of arguments and a setup into a forked program and a report of its end. `run_child`
 * does everything that may allocate or throw before the fork: it looks up the user, opens the
 * stream files and builds the argument and environment arrays. `become_program` then only rewires
 * descriptors, drops rights, sets limits and calls exec. The two sides share nothing but the exit
 * status and the files in a temporary folder, which the parent reads once the child has been
 * reaped.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "support/temp_dir.h"

extern char** environ;

namespace test_support {
namespace {

// Exit statuses of a child that failed before the program ran.
constexpr int setup_failed = 125;
// `run_child` takes both statuses as "not started", so a program run here must not end with 125 or
// 127 for reasons of its own. A shell that cannot find its command also ends with 127 and is
// reported the same way.
constexpr int exec_failed = 127;

struct User {
  uid_t uid;
  gid_t gid;
};

// Copies the two ids out at once, since getpwnam's entry lives in static storage that a later
// lookup may overwrite. The lookup belongs in the parent: it is not safe between fork and exec.
std::optional<User> unprivileged_user() {
  const passwd* entry = ::getpwnam("nobody");
  if (entry == nullptr) return std::nullopt;
  return User{entry->pw_uid, entry->pw_gid};
}

// The child's side, between fork and exec: only calls safe there.
[[noreturn]] void become_program(char* const* argv, char* const* env, const ChildSetup& setup, int out_fd,
                                 int err_fd, const User* user) {
  // dup2 clears close-on-exec on the copies, so descriptors 0, 1 and 2 survive the exec while the
  // close-on-exec originals vanish with it.
  const int in_fd = ::open("/dev/null", O_RDONLY);
  if (in_fd < 0 || ::dup2(in_fd, 0) < 0 || ::dup2(err_fd, 2) < 0) ::_exit(setup_failed);
  if (setup.output == ChildOutput::closed) {
    ::close(1);
  } else if (::dup2(out_fd, 1) < 0) {
    ::_exit(setup_failed);
  }
  // Groups first, user last: once setuid has given up root, the process may no longer change its
  // groups.
  if (user != nullptr &&
      (::setgroups(0, nullptr) != 0 || ::setgid(user->gid) != 0 || ::setuid(user->uid) != 0))
    ::_exit(setup_failed);
  // After the change of user: a limit met at setuid would fail the exec.
  if (setup.process_limit) {
    const rlimit limit{*setup.process_limit, *setup.process_limit};
    if (::setrlimit(RLIMIT_NPROC, &limit) != 0) ::_exit(setup_failed);
  }
  // Limits survive execve, so the program starts under this one. Soft and hard values are equal,
  // which keeps an unprivileged program from raising its own limit.
  if (setup.address_space_limit) {
    const rlimit limit{*setup.address_space_limit, *setup.address_space_limit};
    if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(setup_failed);
  }
  ::execve(argv[0], argv, env);
  ::_exit(exec_failed);
}

}  // namespace

bool running_as_root() { return ::geteuid() == 0; }

// Changes the owner of `path` alone, not of what it already holds.
void open_to_unprivileged_user(const std::string& path) {
  const std::optional<User> user = running_as_root() ? unprivileged_user() : std::nullopt;
  if (user && ::chown(path.c_str(), user->uid, user->gid) != 0)
    throw std::system_error(errno, std::generic_category(), "chown " + path);
}

ChildOutcome run_child(const std::vector<std::string>& arguments, const ChildSetup& setup) {
  std::optional<User> user;
  if (setup.unprivileged && running_as_root()) {
    user = unprivileged_user();
    if (!user) {
      ChildOutcome outcome;
      outcome.err = "there is no user \"nobody\" to run as";
      return outcome;
    }
  }
  TempDir streams;
  const std::string out_path = streams.file("out");
  const std::string err_path = streams.file("err");
  int out_fd = -1;
  if (setup.output == ChildOutput::full_device) {
    out_fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  } else if (setup.output == ChildOutput::broken_pipe) {
    // The reading end is closed before the fork, so no process holds it and the child's first
    // write meets a broken pipe. If pipe2 fails, `out_fd` stays -1 and the check below throws.
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) == 0) {
      ::close(ends[0]);
      out_fd = ends[1];
    }
  } else {
    // Also taken for `closed`, where the file stays unused and merely gives a valid `out_fd` for
    // the check below.
    out_fd = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  }
  // Opened before the child changes user: "nobody" can write through the inherited descriptor
  // although mode 0600 would refuse it an open.
  const int err_fd = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (out_fd < 0 || err_fd < 0) throw std::system_error(errno, std::generic_category(), "child streams");

  std::vector<std::string> env_texts;
  // Compares the name only: "LANG=C" is cut at index 4 to "LANG". An entry without "=" counts
  // whole as a name.
  const auto changed = [&setup](const char* entry) {
    const std::string name(entry, std::strcspn(entry, "="));
    return name == "TMPDIR" || setup.environment.contains(name);
  };
  for (char** entry = environ; *entry != nullptr; ++entry)
    if (!changed(*entry)) env_texts.emplace_back(*entry);
  env_texts.push_back("TMPDIR=" + setup.temp_dir);
  // `temp_dir` wins over a TMPDIR in `environment`, which is skipped here so that the variable
  // appears once.
  for (const auto& [name, value] : setup.environment)
    if (value && name != "TMPDIR") env_texts.push_back(name + "=" + *value);
  // These arrays borrow the characters of `arguments` and `env_texts`. `env_texts` must be
  // complete by now, because growing it could move its strings and leave the pointers dangling.
  std::vector<char*> argv, env;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  for (const std::string& text : env_texts) env.push_back(const_cast<char*>(text.c_str()));
  env.push_back(nullptr);

  const pid_t pid = ::fork();
  if (pid == 0) become_program(argv.data(), env.data(), setup, out_fd, err_fd, user ? &*user : nullptr);
  ::close(out_fd);
  ::close(err_fd);
  if (pid < 0) throw std::system_error(errno, std::generic_category(), "fork");
  int status = 0;
  // A signal handled by the test can interrupt the wait, which is then simply repeated.
  while (::waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) throw std::system_error(errno, std::generic_category(), "waitpid");

  ChildOutcome outcome;
  outcome.err = read_file(err_path);
  if (setup.output == ChildOutput::captured) outcome.out = read_file(out_path);
  // A death by signal counts as started and leaves `exit_status` at -1; an abort, for instance,
  // gives `signal` 6.
  if (WIFSIGNALED(status)) {
    outcome.started = true;
    outcome.signal = WTERMSIG(status);
    return outcome;
  }
  outcome.exit_status = WEXITSTATUS(status);
  outcome.started = outcome.exit_status != setup_failed && outcome.exit_status != exec_failed;
  if (!outcome.started) outcome.err += "the child could not be set up as asked";
  return outcome;
}

}  // namespace test_support
