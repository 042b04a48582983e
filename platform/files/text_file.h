// Text files of single-byte characters. TextReader follows the old reading
// rules: only a carriage return ends a line (a line feed right after it
// belongs to the line end, a line feed alone is an ordinary character) and a
// Ctrl-Z byte ends the data. TextWriter ends every line with CR LF and writes
// nothing after the last one. Both go through a large buffer and own their
// file (a TextWriter may borrow one instead); their destructors close it
// without raising.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_system.h"

namespace cp::platform {

class TextReader {
 public:
  static constexpr std::size_t default_buffer_size = std::size_t{1} << 20;

  // Opens the existing file at `path` for reading only. `files` must
  // outlive this object. Throws InOutError with the file system's code.
  // Requires: buffer_size > 0.
  TextReader(FileSystem& files, const std::string& path,
             std::size_t buffer_size = default_buffer_size);
  ~TextReader();
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  // True when no byte is left or the next byte is a Ctrl-Z.
  bool eof();

  // Takes characters until `max_chars` are taken or the next one is a
  // carriage return or a Ctrl-Z, which stays unread; empty at a line end and
  // at the end of the file.
  std::string read_text(std::size_t max_chars);

  // The same text without a string of its own: a view into the reader's
  // buffer, valid until the next call on this reader. Inline when the
  // buffer holds the text (a series file cuts millions of fields this way).
  std::string_view read_text_view(std::size_t max_chars) {
    if (buffer_end_ - buffer_next_ >= max_chars) {
      const char* const begin = buffer_.data() + buffer_next_;
      std::size_t length = 0;
      while (length < max_chars && begin[length] != '\r' && begin[length] != '\x1A') ++length;
      buffer_next_ += length;
      return {begin, length};
    }
    return gather_text(max_chars);
  }

  // Takes the next character whatever it is, a carriage return or a Ctrl-Z
  // too; nullopt, with nothing consumed, when no byte is left.
  std::optional<char> read_char() {
    if (buffer_next_ != buffer_end_) return buffer_[buffer_next_++];
    const auto next = peek();
    if (next) ++buffer_next_;
    return next;
  }

  // The text from here up to the next carriage return or Ctrl-Z, taking
  // none of it: a view into the reader's buffer, valid until the next call
  // on this reader, when the buffer holds that text and the byte that ends
  // it; nullopt when the text may reach past the buffer and at the end of
  // the file. Lets a caller cut a whole line at fixed columns.
  std::optional<std::string_view> peek_line_view();

  // Takes the first `count` characters of the last peek_line_view(), with
  // no call on this reader in between. Requires: count <= its size.
  void skip_peeked(std::size_t count) { buffer_next_ += count; }

  // Skips up to and including the next carriage return and a line feed
  // right after it; stops before a Ctrl-Z and at the end of the file.
  void skip_line();

  // Closes the file; closing a closed file does nothing.
  void close();

  // Every operation above but skip_peeked and close throws InOutError with
  // the medium's code when a read fails, and "I/O error 103" after close.

 private:
  // The next byte without taking it; nullopt when no byte is left.
  std::optional<char> peek();
  // read_text_view when the text may reach past the buffer: gathered
  // across its refills.
  std::string_view gather_text(std::size_t max_chars);

  std::unique_ptr<File> file_;
  std::vector<char> buffer_;
  std::size_t buffer_next_ = 0;
  std::size_t buffer_end_ = 0;  // both 0 once closed, so the inline ways raise too
  std::string spanning_text_;   // a text read across a refill of the buffer
};

class TextWriter {
 public:
  static constexpr std::size_t default_buffer_size = std::size_t{64} << 10;

  // Creates the file at `path`, replacing (truncating) an existing one.
  // `files` must outlive this object. Throws InOutError with the file
  // system's code. Requires: buffer_size > 0.
  TextWriter(FileSystem& files, const std::string& path,
             std::size_t buffer_size = default_buffer_size);
  // Writes into `file` at its position; the caller owns the file, which
  // must outlive this object, and closes it (close() here only writes out
  // the buffer). Requires: buffer_size > 0.
  TextWriter(File& file, std::size_t buffer_size = default_buffer_size);
  ~TextWriter();
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  // Adds `bytes` to the line. Raises nothing: a failure of the medium while
  // the buffer is written out is kept pending, the rest of the line is not
  // written, and end_line() or close() raises it.
  void write(std::string_view bytes);

  // Ends the line with CR LF, then raises the pending error, if any, as
  // InOutError ("Disk full" and the like) and clears it.
  void end_line();

  // Writes out what the buffer holds and closes the file; closing a closed
  // file does nothing. Throws InOutError: the pending error, else the
  // failure of the last write or of the close. The file is closed even
  // then.
  void close();

  // write() and end_line() throw InOutError "I/O error 103" after close.

 private:
  // Writes the buffer out; a failure becomes the pending code.
  void flush();
  // Throws the pending code as InOutError, clearing it; nothing if none.
  void raise_pending();

  std::unique_ptr<File> owned_;
  File* file_;  // owned_, or the caller's file; null once closed
  std::vector<char> buffer_;
  std::size_t buffer_used_ = 0;
  std::optional<int> pending_code_;
};

}  // namespace cp::platform
