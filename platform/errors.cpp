/*
 * Builds the fixed English message of each platform exception from its code or kind before handing
 * it to the base class. The constructors work the text out in their initialiser lists, through
 * helpers that use only their arguments, and keep the code, kind, folder or cause beside it as
 * separate fields.
 */
#include "platform/errors.h"

#include <cstdio>
#include <utility>

namespace cp::platform {
namespace {

// Keeps the low 16 bits as at least four lowercase hex digits: 10 gives "000a", -1 gives "ffff".
std::string hex4(int code) {
  char text[16];
  std::snprintf(text, sizeof text, "%.4x", static_cast<unsigned>(code) & 0xFFFFu);
  return text;
}

// The code shows only when there are no texts; otherwise they are joined in order, so "A" and "B"
// give "A. B".
std::string join_texts(int code, const std::vector<std::string>& texts) {
  if (texts.empty()) return "Engine error $" + hex4(code);
  std::string message = texts.front();
  for (std::size_t i = 1; i < texts.size(); ++i) message += ". " + texts[i];
  return message;
}

const char* floating_point_message(FloatingPointError::Kind kind) {
  switch (kind) {
    case FloatingPointError::Kind::invalid_operation:
      return "Invalid floating point operation";
    case FloatingPointError::Kind::division_by_zero:
      return "Floating point division by zero";
    case FloatingPointError::Kind::overflow:
      return "Floating point overflow";
  }
  // Reached only by a kind without a case above.
  return "Invalid floating point operation";
}

}  // namespace

std::string InOutError::message_for(int code) {
  switch (code) {
    case io_code::file_not_found: return "File not found";
    case io_code::invalid_filename: return "Invalid filename";
    case io_code::too_many_open_files: return "Too many open files";
    case io_code::access_denied: return "File access denied";
    case io_code::invalid_drive: return "Invalid drive";
    case io_code::read_beyond_eof: return "Read beyond end of file";
    case io_code::disk_full: return "Disk full";
    case io_code::invalid_numeric_input: return "Invalid numeric input";
    default: return "I/O error " + std::to_string(code);
  }
}

InOutError::InOutError(int code) : Error(message_for(code)), code_(code) {}

RangeError::RangeError() : Error("Range check error") {}

FloatingPointError::FloatingPointError(Kind kind)
    : Error(floating_point_message(kind)), kind_(kind) {}

EngineError::EngineError(int code, const std::vector<std::string>& texts)
    : DatabaseError(join_texts(code, texts)), code_(code) {}

// The message carries only the code; the folder and cause must be read from their fields.
EngineInitError::EngineInitError(int code, std::string folder, int cause)
    : Error("An error occurred while attempting to initialize the database engine (error $" +
            hex4(code) + ")"),
      folder_(std::move(folder)),
      cause_(cause) {}

}  // namespace cp::platform
