// A program of this build run as a child process that goes on while the
// test acts on it (the tests that interrupt it with signals): its environment is the test's with chosen
// variables set or removed, its standard output and error go to /dev/null.
// A child still running when the object goes is killed and reaped.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace test_support {

class ChildProcess {
 public:
  // `environment`: a value sets the variable, nullopt removes it. Throws
  // std::system_error when the child cannot start.
  ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
               const std::map<std::string, std::optional<std::string>>& environment = {});
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  void send(int signal) const;
  // Stops the child with SIGSTOP: true once it is stopped, false when it
  // had ended before (it is then reaped, and wait() returns its status).
  bool stop();
  // Waits for the child's end and returns its wait status.
  int wait();
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// Checks `condition` every millisecond until it holds (true) or `limit`
// has passed (false). The limit only keeps a broken run from hanging.
bool wait_until(const std::function<bool()>& condition,
                std::chrono::milliseconds limit = std::chrono::seconds(60));

}  // namespace test_support
