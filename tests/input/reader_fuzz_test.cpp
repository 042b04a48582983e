// Random and mutated station files and text series, fed through the open
// command with a fixed seed: every load either completes or ends with a
// message, and never leaves a partial series behind.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "support/station_file.h"
#include "support/window_fixture.h"

using namespace cp;

namespace {

using test_support::write_file;

std::string random_bytes(std::mt19937& random, std::size_t size) {
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
  return bytes;
}

// A valid-looking file with a few bytes changed, cut or repeated.
std::string mutated(std::mt19937& random, std::string bytes) {
  // One to eight changes are made. The loop also stops once the text is empty, because the modulo
  // by bytes.size() would then divide by zero.
  const int changes = 1 + static_cast<int>(random() % 8);
  for (int i = 0; i < changes && !bytes.empty(); ++i) {
    const std::size_t at = random() % bytes.size();
    switch (random() % 4) {
      case 0: bytes[at] = static_cast<char>(random() & 0xFF); break;
      case 1: bytes.resize(at); break;
      // substr clips at the end and copies before the insert, so up to 79 bytes from `at` are
      // doubled in place.
      case 2: bytes.insert(at, bytes.substr(at, random() % 80)); break;
      // The literal's explicit \0 is index 4, so the five picks are CR, LF, 0x1A, space and NUL.
      default: bytes[at] = "\r\n\x1A \0"[random() % 5]; break;
    }
  }
  return bytes;
}

std::string sample_text_series() {
  std::string text = "CABECALHO\r\n";
  for (int line = 0; line < 4; ++line) {
    text += "710101";
    for (int value = 0; value < 11; ++value) text += " 12.34";
    text += "\r\n";
  }
  return text;
}

class ReaderFuzz : public WindowFixture {
 protected:
  ReaderFuzz() { application.create_main_window(window); }

  // The answers are queued before choose runs the command that needs them. One window serves all
  // rounds of a test, so a load starts from what the previous one left; errors accumulate too,
  // hence the count taken beforehand. A failed ASSERT leaves this helper but not the caller's
  // loop.
  void load(const std::string& name, const std::string& bytes) {
    write_file(fixture(name), bytes);
    host.open_answers.push_back(fixture(name));
    host.box_answers.push_back(platform::Button::yes);
    const std::size_t errors_before = host.errors.size();
    const bool completed = choose(window.Abrir1);
    if (!completed) {
      ASSERT_EQ(host.errors.size(), errors_before + 1);
      EXPECT_EQ(window.Frequencia.record_count(), 0);
    }
    EXPECT_EQ(window.Frequencia.controls_disabled_count(), 0);
    EXPECT_EQ(host.cursor(), platform::Cursor::normal);
  }
};

TEST_F(ReaderFuzz, StationFiles) {
  std::mt19937 random(20261222);
  StationRecord record;
  // The month follows from the day (1 gives February, 12 January, 31 August), and all 31 pairs are
  // real dates.
  for (int day = 1; day <= 31; ++day) record.set_daily(1 + day % 12, day, day * 1.25);
  const std::string valid = record.bytes() + record.bytes();
  for (int round = 0; round < 150; ++round) {
    SCOPED_TRACE(round);
    load("F.DSC", round % 3 == 0 ? random_bytes(random, random() % 6000) : mutated(random, valid));
  }
}

TEST_F(ReaderFuzz, TextSeries) {
  std::mt19937 random(19710101);
  const std::string valid = sample_text_series();
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    load("F.DES", round % 3 == 0 ? random_bytes(random, random() % 2000) : mutated(random, valid));
  }
  // A header followed by 1 MiB of digits with no line end, then 65536 line feeds with no text at
  // all.
  load("LONGA.DES", "CABECALHO\r\n" + std::string(1 << 20, '7'));
  load("SEMFIM.DES", std::string(1 << 16, '\n'));
}

}  // namespace
