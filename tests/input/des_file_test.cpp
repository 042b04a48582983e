#include "input/des_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/design.h"
#include "app/principal.h"
#include "platform/table/engine.h"
#include "platform/files/file_system.h"
#include "platform/files/text_file.h"
#include "support/bare_tables.h"
#include "support/scripted_host.h"
#include "support/temp_dir.h"

using namespace cp;

namespace {

using test_support::TempDir;
using test_support::write_file;

struct DesLoad {
  std::vector<double> values;  // as the grid shows them, largest first
  std::string error;           // the error box's text, empty if none
  std::string caption;
};

// Loads a text series whose bytes are `contents`, with the decimal separator
// `separator`, through the open command of a window of its own.
DesLoad load_des(const std::string& contents, char separator = '.') {
  TempDir temp;
  platform::PosixFileSystem files;
  platform::Engine engine(files, separator, temp.path());
  ScriptedHost host;
  app::Application application(host);
  application.set_title(app::design::application_title);
  app::TPrincipal window(host, engine);
  application.create_main_window(window);
  write_file(temp.file("SERIE.DES"), contents);
  host.open_answers.push_back(temp.file("SERIE.DES"));
  application.run([&] { window.Abrir1Click(); });

  DesLoad result;
  for (std::int64_t row = 0; row < window.Frequencia.record_count(); ++row)
    result.values.push_back(window.Frequencia.float_at(row, 0));
  if (!host.errors.empty()) result.error = host.errors.front().text;
  result.caption = host.caption();
  window.Close();
  return result;
}

// A data line: leading fields "010101", then each value after a blank
// separator. Values are given as their exact texts (five characters for a
// complete field).
std::string data_line(const std::vector<std::string>& values) {
  std::string line = "010101";
  for (const std::string& value : values) line += " " + value;
  return line;
}

const std::string blank5 = "     ";

std::string complete_line(const std::string& first, const std::string& second) {
  std::vector<std::string> values(11, blank5);
  values[0] = first;
  values[1] = second;
  return data_line(values);
}

const std::string heading = "POSTO 123 - VAZOES DIARIAS";

TEST(DesFile, LineEndsAndEndOfData) {
  const std::string line = complete_line("  1.5", "   12");
  ASSERT_EQ(line.size(), 72u);
  struct Case {
    const char* name;
    std::string contents;
    std::vector<double> values;
  };
  const Case cases[] = {
      {"CR LF", heading + "\r\n" + line + "\r\n", {12, 1.5}},
      {"CR alone", heading + "\r" + line + "\r", {12, 1.5}},
      {"LF alone is no line end", heading + "\n" + line + "\n", {}},
      {"Ctrl-Z ends the data", heading + "\r\n" + line + "\r\n\x1A" + line + "\r\n", {12, 1.5}},
      {"Ctrl-Z first", "\x1A" + heading + "\r\n" + line + "\r\n", {}},
      {"empty file", "", {}},
      {"heading only", heading, {}},
      {"last line without its end", heading + "\r\n" + line, {12, 1.5}},
      {"text past column 72 is ignored", heading + "\r\n" + line + " 999.9 obs\r\n", {12, 1.5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DesLoad load = load_des(c.contents);
    EXPECT_EQ(load.error, "");
    EXPECT_EQ(load.values, c.values);
    EXPECT_EQ(load.caption, "Cálculo da Curva de Permanência diária - Arquivo SERIE.DES");
  }
}

// Value 11 ends the line, so texts shorter than five characters stand for
// the short lines of 67 to 71 characters.
TEST(DesFile, ValueTextsAndShortLines) {
  struct Case {
    std::string value11;
    char separator;
    std::vector<double> values;
    std::string error;
  };
  const std::string not_a_number = " is not a valid floating point value for field 'vazao'.";
  const Case cases[] = {
      {"    0", '.', {2, 0}, ""},
      {"-12.5", '.', {2, -12.5}, ""},
      {" 7777", '.', {7777, 2}, ""},
      {"1.5E2", '.', {150, 2}, ""},
      {"    .", '.', {2, 0}, ""},
      {"12,50", '.', {}, "'12,50'" + not_a_number},
      {"12,50", ',', {12.5, 2}, ""},
      {"12.50", ',', {}, "'12.50'" + not_a_number},
      {"5", '.', {5, 2}, ""},          // a line of 68 characters
      {" ", '.', {2}, ""},             // 68 characters, value 11 blank
      {"12", '.', {12, 2}, ""},        // 69 to 71 characters
      {"  ", '.', {}, "'  '" + not_a_number},
      {"   ", '.', {}, "'   '" + not_a_number},
      {"", '.', {}, "Field 'vazao' must have a value."},  // 67 characters
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("value 11 '" + c.value11 + "'");
    std::vector<std::string> values(11, blank5);
    values[0] = "    2";
    values[10] = c.value11;
    const std::string next = complete_line(blank5, blank5);
    const DesLoad load = load_des(heading + "\r\n" + data_line(values) + "\r\n" + next + "\r\n", c.separator);
    EXPECT_EQ(load.error, c.error);
    EXPECT_EQ(load.values, c.values);
  }
}

TEST(DesFile, ALineCutBeforeItsLastSeparator) {
  std::vector<std::string> nine(9, "    3");
  const std::string cut = data_line(nine);  // 60 characters
  const std::string next = complete_line("  1.5", blank5);

  // The separator of value 10 takes the carriage return; value 10 begins
  // with the line feed and fails.
  const DesLoad crlf = load_des(heading + "\r\n" + cut + "\r\n" + next + "\r\n");
  EXPECT_EQ(crlf.error, "'\n0101' is not a valid floating point value for field 'vazao'.");
  EXPECT_EQ(crlf.values, std::vector<double>{});

  // With carriage returns alone, values 10 and 11 are "01010" and "   1."
  // from the first columns of the next line, whose rest is skipped.
  const DesLoad cr = load_des(heading + "\r" + cut + "\r" + next + "\r");
  EXPECT_EQ(cr.error, "");
  std::vector<double> expected{1010};
  expected.insert(expected.end(), 9, 3.0);
  expected.push_back(1);
  EXPECT_EQ(cr.values, expected);
}

// A value of NUL bytes (or other control bytes) is shown whole in the
// message, each such byte as an escape; nothing after it is lost.
TEST(DesFile, AValueOfControlBytesIsShownWholeInTheMessage) {
  struct Case {
    std::string value;
    std::string shown;
  };
  const Case cases[] = {
      {std::string(5, '\0'), "\\0\\0\\0\\0\\0"},
      {std::string("1\0" "2.5", 5), "1\\02.5"},
      {"\x1B[2J ", "\\x1B[2J "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    const DesLoad load = load_des(heading + "\r\n" + complete_line("    2", c.value) + "\r\n");
    EXPECT_EQ(load.error, "'" + c.shown + "' is not a valid floating point value for field 'vazao'.");
  }
}

TEST(DesFile, EndingsThatStopTheLoad) {
  const std::string line = complete_line("  1.5", "   12");
  // An empty line after the last: its first value text is the line feed.
  EXPECT_EQ(load_des(heading + "\r\n" + line + "\r\n\r\n").error,
            "'\n' is not a valid floating point value for field 'vazao'.");
  // A last line without its end and with fewer than eleven values.
  const DesLoad short_last = load_des(heading + "\r\n" + line + "\r\n" + data_line({"    4"}));
  EXPECT_EQ(short_last.error, "Field 'vazao' must have a value.");
  EXPECT_EQ(short_last.values, std::vector<double>{});
  EXPECT_EQ(short_last.caption, "");
}

// The reader on its own: a table and a path, no window.
class TextSeriesIntoATable : public BareTables {};

TEST_F(TextSeriesIntoATable, AppendsTheValuesThatAreNotBlankInFileOrder) {
  write_file(temp.file("SERIE.DES"), heading + "\r\n" + complete_line("  1.5", "   12") + "\r\n" +
                                         complete_line("    4", "  0.5") + "\r\n");
  input::des::load_text_series(files, temp.file("SERIE.DES"), engine.decimal_separator(), observations);
  EXPECT_EQ(column(observations, 0), (std::vector<double>{1.5, 12, 4, 0.5}));
}

// Lines that the reader's buffer holds whole are cut in place, the others
// read field by field: a refill of the buffer that falls in the leading
// fields, on a separator, in a value, on the carriage return or between it
// and the line feed loses or repeats no field.
TEST_F(TextSeriesIntoATable, ALineAcrossARefillOfTheReadersBuffer) {
  constexpr std::size_t line_bytes = 74;  // 72 columns, CR LF
  const std::size_t buffer = platform::TextReader::default_buffer_size;
  const std::size_t lines = buffer / line_bytes + 2;
  for (const std::size_t refill_column : {1, 6, 9, 72, 73}) {
    SCOPED_TRACE("refill at column " + std::to_string(refill_column));
    // The heading's length puts the end of the buffer at that column of a line.
    std::string contents((buffer - 2 - refill_column) % line_bytes, 'H');
    contents += "\r\n";
    std::vector<double> expected;
    char text[8];
    for (std::size_t line = 0; line < lines; ++line) {
      std::vector<std::string> values;
      for (int i = 0; i < input::des::values_per_line; ++i) {
        const int value = static_cast<int>((line * input::des::values_per_line + i) % 99991);
        std::snprintf(text, sizeof text, "%5d", value);
        values.push_back(text);
        expected.push_back(value);
      }
      contents += data_line(values) + "\r\n";
    }
    write_file(temp.file("SERIE.DES"), contents);
    observations.empty_table();
    input::des::load_text_series(files, temp.file("SERIE.DES"), engine.decimal_separator(), observations);
    EXPECT_EQ(column(observations, 0), expected);
  }
}

// The first value too large for the six-byte reals (2^127 ≈ 1.7014e38 and
// above, either sign), found on the line the loader reads it from: lines
// end at a carriage return, with or without a line feed; the decimal
// separator is the table's. None in a series that holds none.
TEST(TextSeriesLargeValue, IsFoundOnItsLine) {
  TempDir folder;
  platform::PosixFileSystem files;
  const struct {
    std::string text;
    char separator;
    std::optional<input::des::LargeValue> expected;
  } cases[] = {
      {"T\r\n" + complete_line("  1.5", " 1E39") + "\r\n", '.', input::des::LargeValue{2, 1e39}},
      {"T\r" + complete_line("    1", "    2") + "\r" + complete_line("-2E38", "  1E9") + "\r", '.',
       input::des::LargeValue{3, -2e38}},
      {"T\r\n" + complete_line("17E37", "  1,5") + "\r\n" + complete_line("  1,5", " 2E38") + "\r\n", ',',
       input::des::LargeValue{3, 2e38}},
      {"T\r\n" + complete_line("17E37", "-1E30") + "\r\n", '.', std::nullopt},
      {"T\n" + complete_line(" 1E39", "    2") + "\n", '.', std::nullopt},  // LF alone: all one heading
  };
  for (const auto& large_case : cases) {
    SCOPED_TRACE(large_case.text);
    write_file(folder.file("S.DES"), large_case.text);
    const std::optional<input::des::LargeValue> found =
        input::des::first_large_value(files, folder.file("S.DES"), large_case.separator);
    ASSERT_EQ(found.has_value(), large_case.expected.has_value());
    if (!found) continue;
    EXPECT_EQ(found->line, large_case.expected->line);
    EXPECT_EQ(found->value, large_case.expected->value);
  }
}

}  // namespace
