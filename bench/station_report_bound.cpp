// The lower bound of the batch run `curva-permanencia-cli -o REPORT
// STATION.DSC`: only the work that job cannot do without, in plain code and
// none of the program's own layers but the six-byte codec (common/real48.h).
// It reads the station file in large pieces, takes each present day's
// six-byte real as the loader does (docs/station_record.md), counts the
// distinct flows in an open-addressing table, sorts them from the largest
// down, makes the classes and their frequencies with the six-byte
// arithmetic, formats the report's lines (docs/report_layout.md) with
// std::to_chars and writes the report whole, in one write to a new file
// that then takes the report's name. bench/run_batch_comparison.sh times it
// beside the program and checks that the two reports are the same bytes.
// Usage: station_report_bound STATION.DSC REPORT
// (the report's first line names STATION.DSC as given: pass the absolute
// path the program writes there).
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/latin1_text.h"
#include "common/real48.h"

using namespace cp;

namespace {

constexpr std::size_t record_size = 2570;
constexpr std::size_t records_per_read = 408;  // about 1 MiB
constexpr double missing_marker = 7777;
constexpr double offset_limit = 1000000;

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "station_report_bound: %s\n", what.c_str());
  std::exit(1);
}

// The distinct flows and how often each occurs: linear probing over the
// bits of the doubles, from the top bits of their product with 2^64 / phi
// (the low bits of a six-byte real's double are zeros), doubled when half
// full.
class FlowCounts {
 public:
  void add(double flow) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(flow);
    std::size_t slot = slot_of(bits);
    while (slots_[slot].count != 0 && slots_[slot].bits != bits) slot = (slot + 1) & mask_;
    if (slots_[slot].count == 0) {
      slots_[slot].bits = bits;
      if (++distinct_ * 2 > slots_.size()) {
        ++slots_[slot].count;
        grow();
        return;
      }
    }
    ++slots_[slot].count;
  }

  // The flows and their counts, in no order.
  std::vector<std::pair<double, std::int64_t>> flows() const {
    std::vector<std::pair<double, std::int64_t>> found;
    found.reserve(distinct_);
    for (const Slot& s : slots_)
      if (s.count != 0) found.emplace_back(std::bit_cast<double>(s.bits), s.count);
    return found;
  }

 private:
  struct Slot {
    std::uint64_t bits = 0;
    std::int64_t count = 0;
  };

  std::size_t slot_of(std::uint64_t bits) const {
    return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15u) >> shift_);
  }

  void grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    mask_ = slots_.size() - 1;
    --shift_;
    for (const Slot& s : old) {
      if (s.count == 0) continue;
      std::size_t slot = slot_of(s.bits);
      while (slots_[slot].count != 0) slot = (slot + 1) & mask_;
      slots_[slot] = s;
    }
  }

  std::vector<Slot> slots_ = std::vector<Slot>(1024);
  std::size_t mask_ = 1023;
  int shift_ = 64 - 10;
  std::size_t distinct_ = 0;
};

// The loader's rules for a present day: a negative flow by its magnitude,
// one above 1 000 000 less 1 000 000, each stored as a six-byte real.
double taken_flow(double flow) {
  if (flow < 0) flow = -flow;
  if (flow > offset_limit) flow = static_cast<double>(*common::round_to_real48(flow - 1000000.0L));
  return flow;
}

// Reads the station file at `path` and counts its present days' flows;
// returns the number of them.
std::int64_t count_station_flows(const char* path, FlowCounts& counts) {
  const int file = open(path, O_RDONLY);
  if (file < 0) fail(std::string(path) + ": " + std::strerror(errno));
  const auto buffer = std::make_unique_for_overwrite<std::uint8_t[]>(records_per_read * record_size);
  std::int64_t present = 0;
  std::size_t held = 0;
  while (true) {
    const ssize_t got = read(file, buffer.get() + held, records_per_read * record_size - held);
    if (got < 0) fail(std::string(path) + ": " + std::strerror(errno));
    held += static_cast<std::size_t>(got);
    const std::size_t records = held / record_size;
    for (std::size_t r = 0; r < records; ++r) {
      const std::uint8_t* record = buffer.get() + r * record_size;
      for (std::size_t slot = 14; slot < 14 + 12 * 31 * 6; slot += 6) {
        const double flow = common::real48_to_double(record + slot);
        if (flow == missing_marker) continue;
        counts.add(flow < 0 || flow > offset_limit ? taken_flow(flow) : flow);
        ++present;
      }
    }
    std::memmove(buffer.get(), buffer.get() + records * record_size, held - records * record_size);
    held -= records * record_size;
    if (got == 0) break;
  }
  close(file);
  if (held != 0) fail(std::string(path) + ": Read beyond end of file");
  return present;
}

// `text` preceded by blanks up to `width` characters.
void put_padded(std::string& out, const char* text, std::size_t length, std::size_t width) {
  if (length < width) out.append(width - length, ' ');
  out.append(text, length);
}

// The report's real of `width` with `decimals` decimals: the value reduced
// to 18 significant digits (std::to_chars rounds to nearest, a tie to the
// even digit), then rounded to `decimals` by its first dropped digit.
void put_real(std::string& out, double value, std::size_t width, int decimals) {
  char reduced[32];
  const char* end = std::to_chars(reduced, reduced + sizeof reduced, std::fabs(value), std::chars_format::scientific, 17).ptr;
  char digits[18];
  digits[0] = reduced[0];
  std::memcpy(digits + 1, reduced + 2, 17);
  int exponent = 0;
  std::from_chars(reduced + 20 + (reduced[20] == '+' ? 1 : 0), end, exponent);
  char text[64];
  std::size_t length = 0;
  if (exponent >= 36) {
    length = static_cast<std::size_t>(std::snprintf(text, sizeof text, "%c%c.%.17sE%c%04d", value < 0 ? '-' : ' ',
                                                    digits[0], digits + 1, exponent < 0 ? '-' : '+', std::abs(exponent)));
    put_padded(out, text, length, width);
    return;
  }
  // The kept digits, units of 10^-decimals: the 18 digits and zeros after them.
  const int kept = exponent + 1 + decimals;
  char whole[64];
  int count = 0;
  whole[count++] = '0';  // room for a carry
  for (int i = 0; i < kept; ++i) whole[count++] = i < 18 ? digits[i] : '0';
  if (kept >= 0 && kept < 18 && digits[kept] >= '5') {
    int i = count - 1;
    while (whole[i] == '9') whole[i--] = '0';
    ++whole[i];
  }
  // whole[0, count) holds the magnitude in units of 10^-decimals.
  int first = 0;
  while (first < count - decimals - 1 && whole[first] == '0') ++first;
  if (value < 0) text[length++] = '-';
  const int point = count - decimals;
  for (int i = first; i < point; ++i) text[length++] = whole[i];
  if (point <= first) text[length++] = '0';
  text[length++] = '.';
  for (int i = 0; i < decimals; ++i) text[length++] = point + i >= 0 && point + i < count ? whole[point + i] : '0';
  put_padded(out, text, length, width);
}

void put_integer(std::string& out, std::int64_t value, std::size_t width) {
  char text[24];
  const char* end = std::to_chars(text, text + sizeof text, value).ptr;
  put_padded(out, text, static_cast<std::size_t>(end - text), width);
}

// The report of the counted flows of `path`.
std::string report_of(const std::string& path, FlowCounts& counts, std::int64_t observations) {
  std::vector<std::pair<double, std::int64_t>> flows = counts.flows();
  std::sort(flows.begin(), flows.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::string out;
  out.reserve(flows.size() * 60 + path.size() + 200);
  out += "Arquivo de Entrada: ";
  out += common::latin1_from_utf8(path);
  out += "\r\n\r\n  Vaz\xE3o    N\xFAmero de Obs.  Freq. Relativa  Freq. Acumulada\r\n";
  std::int64_t classes = 0;
  long double cumulative = 0;
  const auto put_class = [&](long double flow, std::int64_t count) {
    const long double relative = *common::round_to_real48(static_cast<long double>(count * 100) / observations);
    cumulative = *common::round_to_real48(cumulative + relative);
    put_real(out, static_cast<double>(flow), 8, 2);
    out.append(7, ' ');
    put_integer(out, count, 3);
    out.append(12, ' ');
    put_real(out, static_cast<double>(relative), 8, 4);
    out.append(8, ' ');
    put_real(out, static_cast<double>(cumulative), 8, 4);
    out += "\r\n";
    ++classes;
  };
  // A flow within 1e-12 of its class's first flow joins that class.
  long double first = 0;
  std::int64_t count = 0;
  for (const auto& [flow, times] : flows) {
    if (count != 0 && std::fabs(static_cast<long double>(flow) - first) < 1e-12L) {
      count += times;
      continue;
    }
    if (count != 0) put_class(first, count);
    first = flow;
    count = times;
  }
  if (count != 0) put_class(first, count);
  out += "\r\nN\xFAmero de classes: ";
  put_integer(out, classes, 0);
  out += "\r\nN\xFAmero de dados analisados: ";
  put_integer(out, observations, 0);
  out += "\r\n";
  return out;
}

// Writes `text` to a new file beside `path`, which then takes its name.
void write_whole(const std::string& path, const std::string& text) {
  const std::string temporary = path + ".bound-" + std::to_string(getpid());
  const int file = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  if (file < 0) fail(temporary + ": " + std::strerror(errno));
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t put = write(file, text.data() + written, text.size() - written);
    if (put < 0) fail(temporary + ": " + std::strerror(errno));
    written += static_cast<std::size_t>(put);
  }
  if (close(file) != 0 || rename(temporary.c_str(), path.c_str()) != 0) fail(path + ": " + std::strerror(errno));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) fail("usage: station_report_bound STATION.DSC REPORT");
  FlowCounts counts;
  const std::int64_t observations = count_station_flows(argv[1], counts);
  write_whole(argv[2], report_of(argv[1], counts, observations));
  return 0;
}
