// A fresh directory for one test, removed with all it holds when the test
// ends, and whole-file helpers to build fixtures from bytes and to read back
// what the code under test wrote.
#pragma once

#include <string>
#include <string_view>

namespace test_support {

class TempDir {
 public:
  // Creates a new directory under the system's temporary directory; throws
  // std::system_error when it cannot.
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // The path of `name` inside the directory (nothing is created).
  std::string file(std::string_view name) const;

 private:
  std::string path_;
};

// Replaces the file at `path` by exactly `bytes`; throws std::runtime_error
// when it cannot.
void write_file(const std::string& path, std::string_view bytes);

// Every byte of the file at `path`; throws std::runtime_error when it cannot
// be read.
std::string read_file(const std::string& path);

}  // namespace test_support
