// Runs a program as a child process the way a user's shell would, with
// limits a test sets (a process limit, little address space), standard
// output sent to a file, to /dev/full, to a pipe nobody reads or left
// closed, and optionally as an unprivileged user (root is not held to the
// process limit). What it wrote and how it ended come back to the test.
#pragma once

#include <sys/resource.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace test_support {

enum class ChildOutput {
  captured,
  full_device,
  closed,
  broken_pipe,  // a pipe whose reader has gone, as after `| head` ends
};

struct ChildSetup {
  std::string temp_dir;                       // TMPDIR of the child
  // Changes to the test's environment for the child: a value sets the
  // variable, nullopt removes it.
  std::map<std::string, std::optional<std::string>> environment;
  ChildOutput output = ChildOutput::captured;
  bool unprivileged = false;                  // run as "nobody" when the test runs as root
  std::optional<rlim_t> process_limit;        // RLIMIT_NPROC
  std::optional<rlim_t> address_space_limit;  // RLIMIT_AS, in bytes
};

struct ChildOutcome {
  bool started = false;  // false: it could not be set up as asked (see `err`)
  int exit_status = -1;  // -1 when a signal ended it
  int signal = 0;
  std::string out;  // standard output, when captured
  std::string err;  // standard error
};

// Runs `arguments` (the program's path first) and waits for it. Standard
// input is /dev/null. Requires: for an unprivileged run as root, every path
// the child uses is open to "nobody" (see open_to_unprivileged_user).
ChildOutcome run_child(const std::vector<std::string>& arguments, const ChildSetup& setup);

// Whether this process runs as root, and so an unprivileged child runs as
// "nobody".
bool running_as_root();

// Gives `path` to the user an unprivileged child runs as, when running as
// root (a temporary folder of the test's own); nothing when there is no
// such user. Throws std::system_error when it cannot.
void open_to_unprivileged_user(const std::string& path);

}  // namespace test_support
