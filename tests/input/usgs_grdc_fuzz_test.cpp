// Mutated USGS RDB and GRDC day files, with a fixed seed, fed to their
// readers: every read either gives a series or raises platform::Error with
// a message, never another exception, a crash or a hang.
#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <random>
#include <string>
#include <string_view>

#include "input/daily_series.h"
#include "input/grdc_file.h"
#include "input/usgs_rdb_file.h"
#include "platform/errors.h"

using namespace cp;

namespace {

using Reader = std::function<input::dated::DailySeries(std::string_view, std::string_view)>;

// A valid-looking file with a few bytes changed (often to one of the
// format's own marks in `marks`), cut or repeated.
std::string mutated(std::mt19937& random, std::string bytes, std::string_view marks) {
  // One to eight changes, drawn from the shared generator: adding or removing a draw anywhere
  // shifts the inputs of the later rounds for the same seed.
  const int changes = 1 + static_cast<int>(random() % 8);
  for (int i = 0; i < changes && !bytes.empty(); ++i) {
    const std::size_t at = random() % bytes.size();
    switch (random() % 5) {
      case 0: bytes[at] = static_cast<char>(random() & 0xFF); break;
      // A cut at 0 empties the text, which is why the loop tests for empty before taking the next
      // modulo.
      case 1: bytes.resize(at); break;
      case 2: bytes.insert(at, bytes.substr(at, random() % 80)); break;
      // `marks` must not be empty, or this modulo divides by zero.
      case 3: bytes[at] = marks[random() % marks.size()]; break;
      default: bytes.erase(at, random() % 12); break;
    }
  }
  return bytes;
}

// What reading `bytes` came to.
struct Outcomes {
  int series = 0;
  int errors = 0;
};

// Adds one to the outcome the read came to. A series counts only if it has at least one day, and
// its unit must be m³/s whatever unit the file was in. The ASSERT returns from this function
// alone, so the caller has to look for the fatal failure itself; an unexpected exception is a
// non-fatal failure and lets the rounds go on.
void read_once(const Reader& read, const std::string& bytes, Outcomes& outcomes) {
  try {
    const input::dated::DailySeries series = read(bytes, "f.txt");
    ASSERT_FALSE(series.flows.empty());
    EXPECT_EQ(series.unit, "m³/s");
    ++outcomes.series;
  } catch (const platform::Error& error) {
    EXPECT_NE(std::string(error.what()), "");
    ++outcomes.errors;
  } catch (const std::exception& error) {
    ADD_FAILURE() << "another exception: " << error.what();
  }
}

void fuzz(const Reader& read, const std::function<bool(std::string_view)>& looks_like, const std::string& valid,
          std::string_view marks, unsigned seed) {
  std::mt19937 random(seed);
  Outcomes outcomes;
  for (int round = 0; round < 3000; ++round) {
    SCOPED_TRACE(round);
    const std::string bytes = mutated(random, valid, marks);
    // The answer is dropped, since a mutated file may or may not still be recognised. The call
    // stands outside any try, so an exception from it ends the test.
    looks_like(bytes);
    read_once(read, bytes, outcomes);
    // Stops at the first fatal failure raised inside read_once, instead of repeating it for up to
    // 3000 rounds.
    if (::testing::Test::HasFatalFailure()) return;
  }
  // Both ends are reached: the mutations do not all break the file.
  EXPECT_GT(outcomes.series, 0);
  EXPECT_GT(outcomes.errors, 0);
  // Three oversized inputs: a last line of 1 MiB of digits, 65536 blank lines, and one comment
  // line of 65536 marks. They come after the two counts are checked, so they cannot satisfy those
  // checks.
  read_once(read, valid + std::string(1 << 20, '7'), outcomes);
  read_once(read, std::string(1 << 16, '\n'), outcomes);
  read_once(read, std::string(1 << 16, '#'), outcomes);
}

// Days 7, 14, 21 and 28 hold "Ice" and days 9, 18 and 27 have no line, which leaves 25 data lines,
// 21 of them numeric. The heading ends its lines in LF and the data in CRLF, so both endings are
// present before any mutation.
std::string sample_rdb() {
  std::string file =
      "# U.S. Geological Survey\n"
      "#    USGS 01646500 POTOMAC RIVER NEAR WASH, DC LITTLE FALLS PUMP STA\n"
      "#\n"
      "agency_cd\tsite_no\tdatetime\t148114_00060_00003\t148114_00060_00003_cd\n"
      "5s\t15s\t20d\t14n\t10s\n";
  for (int day = 1; day <= 28; ++day) {
    const std::string date = "2020-02-" + std::string(day < 10 ? "0" : "") + std::to_string(day);
    const std::string value = day % 7 == 0 ? "Ice" : std::to_string(day * 125) + ".5";
    if (day % 9 != 0) file += "USGS\t01646500\t" + date + "\t" + value + "\tA\r\n";
  }
  return file;
}

// Has the same gaps as the RDB sample: -999.000 on each seventh day, no line on days 9, 18 and 27.
// The \xB3 is a single ISO 8859-1 byte, so the unit line is not valid UTF-8.
std::string sample_grdc() {
  std::string file =
      "# Title:                 GRDC STATION DATA FILE\n"
      "# GRDC-No.:              3629000\n"
      "# River:                 AMAZON RIVER\n"
      "# Station:               OBIDOS - PORTO\n"
      "# Unit of measure:                  m\xB3/s\n"
      "# DATA\n"
      "YYYY-MM-DD;hh:mm;Original;Calculated;Flag\n";
  for (int day = 1; day <= 28; ++day) {
    const std::string date = "1968-02-" + std::string(day < 10 ? "0" : "") + std::to_string(day);
    const std::string value = day % 7 == 0 ? "-999.000" : std::to_string(day * 1000) + ".000";
    if (day % 9 != 0) file += date + ";--:--;  " + value + ";  " + value + ";  1\r\n";
  }
  return file;
}

TEST(UsgsGrdcFuzz, UsgsRdbFiles) {
  // Besides separators and digits, the marks hold the s, d and n of the formats line and the
  // letters of "Ice", so a change often yields a nearly valid field.
  fuzz(input::usgs_rdb::read_usgs_rdb, input::usgs_rdb::looks_like_usgs_rdb, sample_rdb(), "\t\n\r#-.0123456789sdnIce ",
       20261224);
}

TEST(UsgsGrdcFuzz, GrdcFiles) {
  fuzz(input::grdc::read_grdc, input::grdc::looks_like_grdc, sample_grdc(), ";\n\r#-.:0123456789 9", 36290000);
}

}  // namespace
