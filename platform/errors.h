// The errors of the old runtime, class library and database engine, each
// carrying the exact text the user sees (the default exception handler adds
// the final full stop). Every error of this layer derives from
// platform::Error so a front end catches one type.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace cp::platform {

// The message of a command that ran out of memory (std::bad_alloc), before
// the full stop the default exception handler adds.
inline constexpr const char* out_of_memory_text = "Memória insuficiente para concluir o comando";

class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Input/output error of the runtime: the operating-system code (or 100 for a
// short read) and its message: 2 "File not found", 3 "Invalid filename",
// 4 "Too many open files", 5 "File access denied", 15 "Invalid drive",
// 100 "Read beyond end of file", 101 "Disk full", 106 "Invalid numeric
// input", any other code "I/O error <code>".
class InOutError : public Error {
 public:
  explicit InOutError(int code);
  int code() const { return code_; }
  static std::string message_for(int code);

 private:
  int code_;
};

// Well-known input/output codes.
namespace io_code {
inline constexpr int file_not_found = 2;
inline constexpr int invalid_filename = 3;
inline constexpr int too_many_open_files = 4;
inline constexpr int access_denied = 5;
inline constexpr int invalid_drive = 15;
inline constexpr int read_beyond_eof = 100;
inline constexpr int disk_full = 101;
inline constexpr int file_not_open = 103;
inline constexpr int invalid_numeric_input = 106;
}  // namespace io_code

// "Range check error": a count outside the range of its integer type.
class RangeError : public Error {
 public:
  RangeError();
};

// Floating-point exceptions of the 80-bit unit.
class FloatingPointError : public Error {
 public:
  enum class Kind { invalid_operation, division_by_zero, overflow };
  explicit FloatingPointError(Kind kind);
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

// Errors of the table component (class library), such as
// "Cannot perform this operation on a closed dataset".
class DatabaseError : public Error {
 public:
  using Error::Error;
};

// Errors of the database engine: the engine's texts for one failure joined
// by ". ", or "Engine error $XXXX" when the engine has no text.
class EngineError : public DatabaseError {
 public:
  EngineError(int code, const std::vector<std::string>& texts);
  int code() const { return code_; }

 private:
  int code_;
};

// The engine could not start: "An error occurred while attempting to
// initialize the database engine (error $XXXX)". Fatal at start-up. It
// keeps the temporary folder it could not use (empty when the system named
// none) and the input/output code of that failure (0 when there was none),
// for a front end to name the real problem.
class EngineInitError : public Error {
 public:
  explicit EngineInitError(int code, std::string folder = {}, int cause = 0);
  const std::string& folder() const { return folder_; }
  int cause() const { return cause_; }

 private:
  std::string folder_;
  int cause_;
};

// A text that does not convert to a field's type, such as
// "'12,5' is not a valid floating point value for field 'vazao'".
class ConversionError : public Error {
 public:
  using Error::Error;
};

}  // namespace cp::platform
