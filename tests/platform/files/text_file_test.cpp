/*
 * Tests the reader and writer of CR LF text files. Reading is checked by tables of primitive steps
 * that run_steps plays on one reader, where a step starts at the byte the one before left; the
 * tables are repeated with tiny buffers, since the rules must not depend on where a refill falls.
 * Writing is checked by the bytes that reach the file, which lag behind the calls until the buffer
 * is sent or the writer closed. FaultyFileSystem wraps the real file system to fail at a chosen
 * point, which shows which call raises an error and what later calls do.
 */
#include "platform/files/text_file.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "support/expect_error.h"
#include "support/faulty_file_system.h"
#include "support/temp_dir.h"

using namespace cp;

namespace {

using platform::InOutError;
using platform::PosixFileSystem;
using platform::TextReader;
using platform::TextWriter;
using test_support::FaultyFileSystem;
using test_support::read_file;
using test_support::TempDir;
using test_support::write_file;

// One primitive read and what it must give.
struct Step {
  // Selects the call to make and which fields count: max_chars and text for text, character for
  // character, at_end for eof. skip has no result, so the steps after it show what it consumed.
  enum class Kind { eof, text, character, skip } kind;
  std::size_t max_chars = 0;
  std::string text;                // read_text's result
  std::optional<char> character;   // read_char's result
  bool at_end = false;             // eof's result
};

Step Eof(bool at_end) { return {Step::Kind::eof, 0, {}, {}, at_end}; }
Step Text(std::size_t max_chars, std::string text) {
  return {Step::Kind::text, max_chars, std::move(text), {}, false};
}
Step Char(char c) { return {Step::Kind::character, 0, {}, c, false}; }
Step NoChar() { return {Step::Kind::character, 0, {}, std::nullopt, false}; }
Step Skip() { return {Step::Kind::skip, 0, {}, {}, false}; }

struct ReadCase {
  const char* name;
  // Some literals break after \x1A because a hex escape takes all hex digits that follow: in one
  // piece, \x1Acd would be a single escape. Bytes with a zero inside need the constructor that
  // takes a length, or the string would stop at the zero.
  std::string bytes;
  std::vector<Step> steps;
};

// Runs `steps`, the texts through read_text or, with `as_views`, through
// read_text_view.
void run_steps(TextReader& reader, const std::vector<Step>& steps, bool as_views = false) {
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i + 1));
    const Step& step = steps[i];
    switch (step.kind) {
      case Step::Kind::eof: EXPECT_EQ(reader.eof(), step.at_end); break;
      case Step::Kind::text:
        if (as_views) {
          // The view is compared before the next step, which may overwrite what it points to.
          EXPECT_EQ(reader.read_text_view(step.max_chars), step.text);
        } else {
          EXPECT_EQ(reader.read_text(step.max_chars), step.text);
        }
        break;
      case Step::Kind::character: EXPECT_EQ(reader.read_char(), step.character); break;
      case Step::Kind::skip: reader.skip_line(); break;
    }
  }
}

const std::vector<ReadCase>& reading_rule_cases() {
  // In the first case Text(5) stops after 2 characters, before the CR. The CR is still next, so a
  // second Text(5) gives nothing while eof stays false, and Skip takes CR and LF together. In the
  // separator case Char takes just the CR, so the next text begins with the LF: LF, 4, 5, space
  // and d make its 5 characters.
  static const std::vector<ReadCase> cases = {
      {"CR LF ends a line; a text stops before the CR",
       "ab\r\ncd\r\n",
       {Text(5, "ab"), Text(5, ""), Eof(false), Skip(), Text(5, "cd"), Skip(), Eof(true)}},
      {"a CR alone ends a line",
       "head\rxy\r",
       {Skip(), Text(5, "xy"), Skip(), Eof(true)}},
      {"a LF alone is an ordinary character",
       "a\nb\r\nc",
       {Text(5, "a\nb"), Skip(), Text(5, "c"), Eof(true)}},
      {"lines ended by LF alone: skipping the first runs to the end",
       "head\n  1.5\n",
       {Skip(), Eof(true), Text(5, ""), NoChar()}},
      {"read_char takes the CR but not the LF after it",
       "ab\r\ncd",
       {Text(2, "ab"), Char('\r'), Text(5, "\ncd"), Eof(true)}},
      {"a text stops at its length, then at the CR",
       "abcdefg\r\n",
       {Text(2, "ab"), Text(5, "cdefg"), Text(5, ""), Char('\r'), Char('\n'), Eof(true)}},
      {"skipping takes one CR and one LF right after it",
       "a\r\n\nb\r\rc",
       {Skip(), Text(5, "\nb"), Skip(), Eof(false), Text(5, ""), Skip(), Text(5, "c")}},
      {"Ctrl-Z ends the data in mid-line",
       "ab\x1A" "cd\r\n",
       {Text(5, "ab"), Eof(true), Text(5, ""), Skip(), Eof(true), Char('\x1A')}},
      {"Ctrl-Z at the start of a line",
       "head\r\n\x1A" "  1.5\r\n",
       {Eof(false), Skip(), Eof(true), Skip(), Eof(true), Text(5, ""), Char('\x1A')}},
      {"Ctrl-Z as the first byte",
       "\x1A" "head\r\n",
       {Eof(true), Skip(), Eof(true)}},
      {"an empty file",
       "",
       {Eof(true), Text(5, ""), NoChar(), Skip(), Eof(true)}},
      {"the last line without a line end",
       "ab",
       {Eof(false), Text(5, "ab"), Eof(true), Text(5, ""), NoChar(), Skip(), Eof(true)}},
      {"skipping a last line without a line end stops at the end",
       "abc",
       {Skip(), Eof(true), NoChar()}},
      {"a separator at the line end consumes the CR, the value starts with the LF",
       "12 abc\r\n45 def\r\n",
       {Text(2, "12"), Char(' '), Text(5, "abc"), Char('\r'), Text(5, "\n45 d"), Skip(),
        Eof(true)}},
      {"every byte but CR and Ctrl-Z is text, high bytes included",
       std::string("\t\xE3\xFA\x00\n", 5) + "\r",
       {Text(9, std::string("\t\xE3\xFA\x00\n", 5)), Char('\r'), Eof(true)}},
  };
  return cases;
}

// Each case is run with buffers of 1 to 6 bytes as well as the default, so
// every byte of it, a CR LF pair included, falls once on a buffer boundary.
TEST(TextReader, ReadingRulesWithEveryBufferBoundary) {
  TempDir dir;
  PosixFileSystem files;
  const std::vector<std::size_t> buffer_sizes = {1, 2, 3, 4, 5, 6,
                                                 TextReader::default_buffer_size};
  for (const ReadCase& c : reading_rule_cases()) {
    const std::string path = dir.file("series.des");
    write_file(path, c.bytes);
    for (const std::size_t buffer_size : buffer_sizes) {
      SCOPED_TRACE(std::string(c.name) + ", buffer of " + std::to_string(buffer_size));
      // A new reader per run starts at byte 0; strings and views must give the same answers.
      for (const bool as_views : {false, true}) {
        SCOPED_TRACE(as_views ? "as views" : "as strings");
        TextReader reader(files, path, buffer_size);
        run_steps(reader, c.steps, as_views);
        reader.close();
      }
    }
  }
}

// A view holds its text until the next call, also when the text was read
// across a refill of the buffer.
TEST(TextReader, ViewsOfTextsWithinAndAcrossTheBuffer) {
  TempDir dir;
  PosixFileSystem files;
  const std::string path = dir.file("series.des");
  write_file(path, "0102 12.5 7777\r\n");
  TextReader reader(files, path, 6);  // "0102 1" | "2.5 77" | "77\r\n"
  EXPECT_EQ(reader.read_text_view(4), "0102");
  EXPECT_EQ(reader.read_char(), ' ');
  // The first fill ends after the 1 and 2.5 comes from the next, yet the view must show the four
  // characters in one piece.
  const std::string_view across = reader.read_text_view(4);
  EXPECT_EQ(across, "12.5");
  EXPECT_EQ(reader.read_char(), ' ');
  EXPECT_EQ(reader.read_text_view(9), "7777");
  EXPECT_EQ(reader.read_text_view(9), "");
  reader.skip_line();
  EXPECT_TRUE(reader.eof());
}

// A peeked line is the text up to the next CR or Ctrl-Z when the buffer
// holds it and its end, else nothing; it takes nothing, and skip_peeked
// takes part of it.
TEST(TextReader, PeekedLineWithEveryBufferSize) {
  struct Case {
    const char* name;
    std::string bytes;
    // Nothing here means that the bytes hold no line end; an empty string is a line of length 0.
    std::optional<std::string> line;
  };
  const Case cases[] = {
      {"up to the CR", "ab\r\ncd\r\n", "ab"},
      {"up to a Ctrl-Z before the CR", "ab\x1A" "cd\r\n", "ab"},
      {"a LF alone is text", "a\nb\rc", "a\nb"},
      {"an empty line", "\r\nab\r\n", ""},
      {"no line end in the file", "abc", std::nullopt},
      {"an empty file", "", std::nullopt},
  };
  TempDir dir;
  PosixFileSystem files;
  const std::string path = dir.file("series.des");
  const std::vector<std::size_t> buffer_sizes = {1, 2, 3, 4, 5, TextReader::default_buffer_size};
  for (const Case& c : cases) {
    write_file(path, c.bytes);
    for (const std::size_t buffer_size : buffer_sizes) {
      SCOPED_TRACE(std::string(c.name) + ", buffer of " + std::to_string(buffer_size));
      TextReader reader(files, path, buffer_size);
      // The line and its end mark must both fit: ab needs 3 bytes, so buffers of 1 and 2 give
      // nothing and 3 or more give ab.
      const bool held = c.line && c.line->size() < buffer_size;
      EXPECT_EQ(reader.peek_line_view(), held ? c.line : std::nullopt);
      // The full text still comes back after the peek, which shows that nothing was taken. When
      // the file has no line end, this is all its bytes.
      const std::string rest = reader.read_text(9);
      EXPECT_EQ(rest, c.line.value_or(c.bytes));
      if (held && !c.line->empty()) {
        // The first reader has moved on, so skipping needs a fresh one: after 1 character of ab is
        // skipped, b remains.
        TextReader again(files, path, buffer_size);
        EXPECT_EQ(again.peek_line_view(), c.line);
        again.skip_peeked(1);
        EXPECT_EQ(again.read_text(9), c.line->substr(1));
      }
    }
  }
}

TEST(TextReader, CrLfSplitAcrossTheBufferBoundary) {
  TempDir dir;
  PosixFileSystem files;
  const std::string path = dir.file("series.des");
  write_file(path, "abc\r\nde\r\n");
  TextReader reader(files, path, 4);  // "abc\r" | "\nde\r" | "\n"
  // The CR is the last byte of the first fill. The skip has to fetch the next fill to find its LF;
  // otherwise the next text would be LF, d, e.
  reader.skip_line();
  EXPECT_EQ(reader.read_text(5), "de");
  reader.skip_line();
  EXPECT_TRUE(reader.eof());
}

TEST(TextReader, OpenFailuresCarryTheirMessage) {
  TempDir dir;
  PosixFileSystem files;
  EXPECT_THROW_MSG(TextReader(files, dir.file("missing.des")), InOutError, "File not found");
  EXPECT_THROW_MSG(TextReader(files, dir.file("no/such/dir.des")), InOutError,
                   "Invalid filename");
  EXPECT_THROW_MSG(TextReader(files, dir.path()), InOutError, "File access denied");
}

TEST(TextReader, ReadErrorOfTheMediumRaisedByTheOperationThatMeetsIt) {
  TempDir dir;
  PosixFileSystem files;
  const std::string path = dir.file("series.des");
  write_file(path, "head\r\n  1.5\r\n");
  FaultyFileSystem faulty(files);
  // Code 23 comes after 8 good bytes, which are two fills of 4; the third fill, wanted by
  // read_text(3), is the one that fails.
  faulty.fail_reads_after(8, 23);
  TextReader reader(faulty, path, 4);
  reader.skip_line();  // reads "head" and "\r\n  "
  EXPECT_EQ(reader.read_text(2), "  ");
  EXPECT_THROW_MSG(reader.read_text(3), InOutError, "I/O error 23");
  // The error stays with the reader: asking for the end meets it again.
  EXPECT_THROW_MSG(reader.eof(), InOutError, "I/O error 23");
}

TEST(TextReader, ReadErrorAtTheFirstEndOfFileTest) {
  TempDir dir;
  PosixFileSystem files;
  const std::string path = dir.file("series.des");
  write_file(path, "head\r\n");
  FaultyFileSystem faulty(files);
  faulty.fail_reads_after(0, 154);
  TextReader reader(faulty, path);
  // Opening raised nothing; eof has to look for a byte, so it is the first call to meet the error.
  EXPECT_THROW_MSG(reader.eof(), InOutError, "I/O error 154");
}

TEST(TextReader, CloseFailureAndUseAfterClose) {
  TempDir dir;
  PosixFileSystem files;
  const std::string path = dir.file("series.des");
  write_file(path, "ab");
  FaultyFileSystem faulty(files);
  faulty.fail_close(23);
  TextReader reader(faulty, path);
  EXPECT_THROW_MSG(reader.close(), InOutError, "I/O error 23");
  // The failed close still leaves the reader closed: a second close does nothing, and reading
  // reports code 103 as it does after a close that succeeded.
  EXPECT_NO_THROW(reader.close());
  EXPECT_THROW_MSG(reader.read_char(), InOutError, "I/O error 103");
}

// The bytes left in the buffer are gone with the close.
TEST(TextReader, NothingIsReadAfterClose) {
  TempDir dir;
  PosixFileSystem files;
  const std::string path = dir.file("series.des");
  write_file(path, "abcdef\r\n");
  TextReader reader(files, path);
  EXPECT_EQ(reader.read_text_view(2), "ab");
  reader.close();
  EXPECT_THROW_MSG(reader.read_text_view(2), InOutError, "I/O error 103");
  EXPECT_THROW_MSG(reader.read_text(2), InOutError, "I/O error 103");
  EXPECT_THROW_MSG(reader.read_char(), InOutError, "I/O error 103");
  EXPECT_THROW_MSG(reader.eof(), InOutError, "I/O error 103");
  EXPECT_THROW_MSG(reader.peek_line_view(), InOutError, "I/O error 103");
}

// The lines to write, and the file's bytes as the format gives them.
struct WriteCase {
  const char* name;
  std::vector<std::string> lines;  // each is written then ended
  std::string unended;             // written after the lines, not ended
  std::string bytes;
};

TEST(TextWriter, EveryLineEndsWithCrLfAndNothingFollowsTheLast) {
  const WriteCase cases[] = {
      {"no line", {}, "", ""},
      {"one empty line", {""}, "", "\r\n"},
      {"lines with an empty one",
       {"Arquivo de Entrada: ", "", "N\xFAmero de classes: 0"},
       "",
       "Arquivo de Entrada: \r\n\r\nN\xFAmero de classes: 0\r\n"},
      {"text after the last line end is written as it is", {"a"}, "bc", "a\r\nbc"},
  };
  TempDir dir;
  PosixFileSystem files;
  for (const WriteCase& c : cases) {
    // A buffer of 1 cannot hold CR and LF together and one of 3 splits them in places, so the pair
    // must survive being sent in parts.
    for (const std::size_t buffer_size : {std::size_t{1}, std::size_t{3},
                                          TextWriter::default_buffer_size}) {
      SCOPED_TRACE(std::string(c.name) + ", buffer of " + std::to_string(buffer_size));
      const std::string path = dir.file("report.txt");
      TextWriter writer(files, path, buffer_size);
      for (const std::string& line : c.lines) {
        writer.write(line);
        writer.end_line();
      }
      // For cases without a tail this writes an empty text, which must add nothing, not even a
      // line end.
      writer.write(c.unended);
      writer.close();
      EXPECT_EQ(read_file(path), c.bytes);
    }
  }
}

TEST(TextWriter, PiecesOfALineAreJoined) {
  TempDir dir;
  PosixFileSystem files;
  const std::string path = dir.file("report.txt");
  // The first piece alone has 8 characters, twice the buffer, so a piece may be sent in parts and
  // must still join the next one without a gap.
  TextWriter writer(files, path, 4);
  writer.write("  123.40");
  writer.write("       ");
  writer.write("");
  writer.write("  5");
  writer.end_line();
  writer.close();
  EXPECT_EQ(read_file(path), "  123.40         5\r\n");
}

TEST(TextWriter, CreatingReplacesAnExistingFile) {
  TempDir dir;
  PosixFileSystem files;
  const std::string path = dir.file("report.txt");
  write_file(path, "an older and much longer report\r\n");
  TextWriter writer(files, path);
  writer.write("new");
  writer.end_line();
  writer.close();
  EXPECT_EQ(read_file(path), "new\r\n");
}

TEST(TextWriter, CreatedFileIsEmptyUntilTheBufferIsWritten) {
  TempDir dir;
  PosixFileSystem files;
  const std::string path = dir.file("report.txt");
  write_file(path, "old");
  {
    TextWriter writer(files, path);
    writer.write("kept in the buffer");
    writer.end_line();
    // The old text is already gone though the new line is still in memory: the writer empties the
    // target when it is made and does not keep the old file until the close.
    EXPECT_EQ(read_file(path), "");
  }
  EXPECT_EQ(read_file(path), "kept in the buffer\r\n");  // the destructor closed it
}

TEST(TextWriter, CreateFailuresCarryTheirMessage) {
  TempDir dir;
  PosixFileSystem files;
  EXPECT_THROW_MSG(TextWriter(files, dir.file("no/such/dir.txt")), InOutError,
                   "Invalid filename");
  EXPECT_THROW_MSG(TextWriter(files, dir.path()), InOutError, "File access denied");
  FaultyFileSystem faulty(files);
  faulty.fail_open(platform::io_code::too_many_open_files);
  EXPECT_THROW_MSG(TextWriter(faulty, dir.file("report.txt")), InOutError,
                   "Too many open files");
}

// With a buffer of 8 bytes and room for 4 on the disk: the first line stays
// in the buffer; the second line's first byte fills it, the next one sends it
// to the disk, which takes "1234" and is full. The rest of the line is not
// written and its end reports the error.
TEST(TextWriter, DiskFullInALineIsRaisedAtItsEnd) {
  TempDir dir;
  PosixFileSystem files;
  FaultyFileSystem faulty(files);
  faulty.fail_writes_after(4, platform::io_code::disk_full);
  const std::string path = dir.file("report.txt");
  TextWriter writer(faulty, path, 8);
  writer.write("12345");
  EXPECT_NO_THROW(writer.end_line());
  // 12345 with CR and LF makes 7 bytes waiting, a is the 8th and b forces the send. The failure is
  // kept inside the writer: write stays silent and end_line is the call that throws.
  EXPECT_NO_THROW(writer.write("abc"));
  EXPECT_NO_THROW(writer.write("def"));
  EXPECT_THROW_MSG(writer.end_line(), InOutError, "Disk full");
  EXPECT_EQ(read_file(path), "1234");
}

TEST(TextWriter, DiskFullAtTheCloseWhenTheBufferHeldEverything) {
  TempDir dir;
  PosixFileSystem files;
  FaultyFileSystem faulty(files);
  faulty.fail_writes_after(3, platform::io_code::disk_full);
  const std::string path = dir.file("report.txt");
  TextWriter writer(faulty, path);
  writer.write("line");
  // All 6 bytes fit in the buffer, so the disk has not been asked yet and the line end succeeds.
  // The close sends them, 3 get through, and the error is raised there.
  EXPECT_NO_THROW(writer.end_line());
  EXPECT_THROW_MSG(writer.close(), InOutError, "Disk full");
  EXPECT_EQ(read_file(path), "lin");
  EXPECT_NO_THROW(writer.close());
}

TEST(TextWriter, OtherWriteCodesAndCloseFailures) {
  TempDir dir;
  PosixFileSystem files;
  {
    FaultyFileSystem faulty(files);
    faulty.fail_writes_after(0, 29);
    // With one byte of room, x fills the buffer and the CR pushes it out, so the error comes up in
    // end_line.
    TextWriter writer(faulty, dir.file("a.txt"), 1);
    writer.write("x");
    EXPECT_THROW_MSG(writer.end_line(), InOutError, "I/O error 29");
  }
  {
    FaultyFileSystem faulty(files);
    faulty.fail_close(23);
    const std::string path = dir.file("b.txt");
    TextWriter writer(faulty, path);
    writer.write("x");
    writer.end_line();
    EXPECT_THROW_MSG(writer.close(), InOutError, "I/O error 23");
    // The bytes were sent before the close failed, so the content is complete.
    EXPECT_EQ(read_file(path), "x\r\n");
    // Using a closed writer is reported by write itself, whereas a disk error waits for end_line.
    EXPECT_THROW_MSG(writer.write("y"), InOutError, "I/O error 103");
  }
}

}  // namespace
