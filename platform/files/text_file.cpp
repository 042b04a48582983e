/*
 * Moves text between callers and a File through a buffer. On the reading side peek() is the one
 * place that refills, and only once buffer_next_ has caught up with buffer_end_; the other methods
 * work on the bytes between the two. On the writing side bytes collect in the buffer, and flush()
 * turns a failed write into pending_code_, which end_line() or close() later throws.
 */
#include "platform/files/text_file.h"

#include <algorithm>
#include <cstring>

#include "platform/errors.h"

namespace cp::platform {
namespace {

constexpr char carriage_return = '\r';
constexpr char line_feed = '\n';
constexpr char end_of_data = '\x1A';  // Ctrl-Z

bool is_line_or_data_end(char c) { return c == carriage_return || c == end_of_data; }

void require_open(const File* file) {
  if (!file) throw InOutError(io_code::file_not_open);
}

}  // namespace

TextReader::TextReader(FileSystem& files, const std::string& path, std::size_t buffer_size)
    : file_(files.open(path, OpenMode::read)), buffer_(buffer_size) {}

TextReader::~TextReader() {
  try {
    close();
  } catch (const Error&) {
    // A destructor cannot report; a caller who cares closes explicitly.
  }
}

bool TextReader::eof() {
  const auto next = peek();
  return !next || *next == end_of_data;
}

std::string TextReader::read_text(std::size_t max_chars) { return std::string(read_text_view(max_chars)); }

// A closed reader's buffer is empty, so this way raises "I/O error 103".
std::string_view TextReader::gather_text(std::size_t max_chars) {
  // With a buffer of 4 and "ABCDEF" before a carriage return, a call for 10 characters takes
  // "ABCD", refills, then takes "EF" and stops.
  spanning_text_.clear();
  while (spanning_text_.size() < max_chars && peek()) {
    const char* begin = buffer_.data() + buffer_next_;
    const std::size_t wanted = std::min(max_chars - spanning_text_.size(), buffer_end_ - buffer_next_);
    const char* stop = std::find_if(begin, begin + wanted, is_line_or_data_end);
    spanning_text_.append(begin, stop);
    buffer_next_ += static_cast<std::size_t>(stop - begin);
    // The byte that ends the text stays unread, so without this break peek() would keep returning
    // it and the loop would never finish.
    if (stop != begin + wanted) break;
  }
  return spanning_text_;
}

std::optional<std::string_view> TextReader::peek_line_view() {
  if (!peek()) return std::nullopt;
  const char* const begin = buffer_.data() + buffer_next_;
  const std::size_t held = buffer_end_ - buffer_next_;
  const auto* const line_end = static_cast<const char*>(std::memchr(begin, carriage_return, held));
  const std::size_t before_line_end = line_end ? static_cast<std::size_t>(line_end - begin) : held;
  // Only the part before the carriage return is searched, since a Ctrl-Z after it belongs to a
  // later line.
  const auto* const data_end = static_cast<const char*>(std::memchr(begin, end_of_data, before_line_end));
  if (data_end) return std::string_view(begin, static_cast<std::size_t>(data_end - begin));
  // The line may go on in the next refill, and refilling here would overwrite the part already
  // held.
  if (!line_end) return std::nullopt;
  return std::string_view(begin, before_line_end);
}

void TextReader::skip_line() {
  while (const auto next = peek()) {
    // Nothing steps over a Ctrl-Z, so going on would loop forever.
    if (*next == end_of_data) return;
    const char* begin = buffer_.data() + buffer_next_;
    const char* end = buffer_.data() + buffer_end_;
    const char* stop = std::find_if(begin, end, is_line_or_data_end);
    buffer_next_ += static_cast<std::size_t>(stop - begin);
    if (stop != end && *stop == carriage_return) {
      ++buffer_next_;
      // The carriage return may have been the buffer's last byte; peek() then refills, so the line
      // feed is still found. At the end of the file the comparison is simply false.
      if (peek() == line_feed) ++buffer_next_;
      return;
    }
  }
}

void TextReader::close() {
  if (!file_) return;
  buffer_next_ = buffer_end_ = 0;
  // Moved out first, so the reader counts as closed even when the close below throws.
  const auto file = std::move(file_);
  file->close();
}

std::optional<char> TextReader::peek() {
  require_open(file_.get());
  if (buffer_next_ == buffer_end_) {
    // Emptied before the read, so a read that throws leaves no old bytes to be served again.
    buffer_next_ = buffer_end_ = 0;
    buffer_end_ = file_->read(buffer_.data(), buffer_.size());
    if (buffer_end_ == 0) return std::nullopt;
  }
  return buffer_[buffer_next_];
}

TextWriter::TextWriter(FileSystem& files, const std::string& path, std::size_t buffer_size)
    : owned_(files.open(path, OpenMode::create)), file_(owned_.get()), buffer_(buffer_size) {}

TextWriter::TextWriter(File& file, std::size_t buffer_size) : file_(&file), buffer_(buffer_size) {}

TextWriter::~TextWriter() {
  try {
    close();
  } catch (const Error&) {
    // A destructor cannot report; a caller who cares closes explicitly.
  }
}

void TextWriter::write(std::string_view bytes) {
  require_open(file_);
  // With a buffer of 4, ten bytes go out as 4 and 4, and the last 2 wait for a later flush.
  while (!bytes.empty() && !pending_code_) {
    if (buffer_used_ == buffer_.size()) flush();
    const std::size_t step = std::min(bytes.size(), buffer_.size() - buffer_used_);
    std::memcpy(buffer_.data() + buffer_used_, bytes.data(), step);
    buffer_used_ += step;
    bytes.remove_prefix(step);
  }
}

void TextWriter::end_line() {
  write("\r\n");
  raise_pending();
}

void TextWriter::close() {
  if (!file_) return;
  // Another flush could overwrite the pending code, and the first failure is the one to report.
  if (!pending_code_) flush();
  file_ = nullptr;
  const auto owned = std::move(owned_);
  try {
    if (owned) owned->close();
  } catch (const InOutError& error) {
    // An earlier write failure wins over that of the close.
    if (!pending_code_) pending_code_ = error.code();
  }
  raise_pending();
}

// What the buffer held is gone after a failure too, as it is when a disk
// takes only part of it; the code stays pending for the next check.
void TextWriter::flush() {
  if (buffer_used_ == 0) return;
  const std::size_t used = buffer_used_;
  buffer_used_ = 0;
  try {
    file_->write(buffer_.data(), used);
  } catch (const InOutError& error) {
    pending_code_ = error.code();
  }
}

void TextWriter::raise_pending() {
  if (!pending_code_) return;
  const int code = *pending_code_;
  // Cleared before the throw, so the writer can be used again and the same failure is not raised
  // twice.
  pending_code_.reset();
  throw InOutError(code);
}

}  // namespace cp::platform
