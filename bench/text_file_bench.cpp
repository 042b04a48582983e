// Reads a series-sized text file of 100 000 lines of 72 characters through
// TextReader the way the series loader cuts a line (three texts of 2, eleven
// separators and texts of 5, the rest of the line skipped), then writes as
// many report lines through TextWriter; reports the time of each.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files/file_system.h"
#include "platform/files/text_file.h"

using namespace cp;

namespace {

// The steady clock never goes backwards, so a change of the system time during a run cannot
// distort the figure.
double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
  constexpr int lines = 100'000;
  const auto directory = std::filesystem::temp_directory_path();
  const std::string input = (directory / "text_file_bench.des").string();
  const std::string output = (directory / "text_file_bench.txt").string();
  {
    // The stream lives only in this block: its destructor flushes and closes the file before the
    // reader opens it, so no buffered lines are missing from the input.
    std::ofstream out(input, std::ios::binary | std::ios::trunc);
    out << "heading\r\n";
    // Six characters for the three texts of 2, then eleven groups of six, each a blank separator
    // and the text " 12.5": 6 + 11 * 6 = 72.
    std::string line = "010203";
    for (int k = 0; k < 11; ++k) line += "  12.5";
    for (int i = 0; i < lines; ++i) out << line << "\r\n";
  }

  platform::PosixFileSystem files;
  auto start = std::chrono::steady_clock::now();
  std::size_t characters = 0;
  int read_lines = 0;
  {
    platform::TextReader reader(files, input);
    // The heading is passed over here and not counted, so that read_lines can be compared with
    // `lines` at the end.
    if (!reader.eof()) reader.skip_line();
    while (!reader.eof()) {
      // Full-width texts add 3 * 2 + 11 * 5 = 61 characters a line; the separators are read but
      // not counted.
      for (int f = 0; f < 3; ++f) characters += reader.read_text(2).size();
      for (int k = 0; k < 11; ++k) {
        reader.read_char();
        characters += reader.read_text(5).size();
      }
      // The eleven groups use up the line's 72 characters, so this passes the line end; without it
      // the next line's first text would begin there.
      reader.skip_line();
      ++read_lines;
    }
    reader.close();
  }
  const double read_seconds = seconds_since(start);

  start = std::chrono::steady_clock::now();
  {
    platform::TextWriter writer(files, output);
    for (int i = 0; i < lines; ++i) {
      // The seven pieces have the widths 8, 7, 3, 12, 8, 8 and 8, 54 characters before the line
      // end, written separately so that the cost of many short writes is measured.
      writer.write("  123.40");
      writer.write("       ");
      writer.write("  5");
      writer.write("            ");
      writer.write("  1.2346");
      writer.write("        ");
      writer.write(" 12.5000");
      writer.end_line();
    }
    // Closing comes before the time is taken and before the size is asked for, so both cover the
    // finished file.
    writer.close();
  }
  const double write_seconds = seconds_since(start);
  const auto written = std::filesystem::file_size(output);
  std::filesystem::remove(input);
  std::filesystem::remove(output);

  std::printf("read %d lines (%zu characters) in %.1f ms\n", read_lines, characters,
              read_seconds * 1e3);
  std::printf("wrote %d lines (%ju bytes) in %.1f ms\n", lines, static_cast<std::uintmax_t>(written),
              write_seconds * 1e3);
  return read_lines == lines ? 0 : 1;
}
