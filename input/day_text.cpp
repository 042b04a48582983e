#include "input/day_text.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/ascii_digit.h"
#include "input/dated_error.h"

namespace cp::input::dated {

namespace {

using common::is_digit;

// A flow of at most 19 digits, at most 2^53 without its mark and with fewer
// than 23 decimals is read without from_chars: the integer of its digits
// and the power of ten are exact doubles, so one division rounds it as
// from_chars does. Nearly every flow of an agency's file is one: on
// bench/run_station_cpu_bench.sh the run went from 4.4 to 3.8 ms of CPU a
// station. The tests compare it with from_chars.
constexpr int max_exact_digits = 19;
constexpr std::uint64_t exact_integers = std::uint64_t{1} << 53;
constexpr std::size_t exact_powers_of_ten = 23;
constexpr std::array<double, exact_powers_of_ten> powers_of_ten = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The number of `width` digits at `text`'s start, or -1.
int digits_at(std::string_view text, std::size_t start, std::size_t width) {
  // Reads `width` characters from `start` without a bounds check, so callers first make sure of
  // the text's length.
  int value = 0;
  for (std::size_t i = start; i < start + width; ++i) {
    if (!is_digit(text[i])) return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

std::optional<std::chrono::year_month_day> calendar_day(int year, int month, int day) {
  // A -1 from digits_at must stop here, before the casts to unsigned.
  if (year < 0 || month < 0 || day < 0) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                         std::chrono::day(static_cast<unsigned>(day))};
  // Refuses days the calendar lacks, like 2023-02-29 or 2023-04-31.
  if (!date.ok()) return std::nullopt;
  return date;
}

// parse_flow() past the mantissa that ends at `i` of `text` (the flow
// without its sign; its decimal mark at `mark`, or npos): an exponent, then
// from_chars. Apart, so that the common flow's call keeps no string's room.
[[gnu::noinline]] std::optional<double> flow_with_exponent(std::string_view text, std::size_t i, std::size_t mark,
                                                           bool negative) {
  // The exponent: e or E, an optional sign, at least one digit.
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    const std::size_t exponent_start = i;
    while (i < text.size() && is_digit(text[i])) ++i;
    if (i == exponent_start) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  // from_chars reads the text checked above once its mark is a full stop
  // (a short flow's copy stays in the string's own buffer).
  std::string number(text);
  if (mark != std::string_view::npos) number[mark] = '.';
  double value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
  return negative ? -value : value;
}

}  // namespace

std::optional<std::chrono::year_month_day> parse_iso_date(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  return calendar_day(digits_at(text, 0, 4), digits_at(text, 5, 2), digits_at(text, 8, 2));
}

std::optional<std::chrono::year_month_day> parse_brazilian_date(std::string_view text) {
  if (text.size() != 10 || text[2] != '/' || text[5] != '/') return std::nullopt;
  return calendar_day(digits_at(text, 6, 4), digits_at(text, 3, 2), digits_at(text, 0, 2));
}

std::string iso_date_text(std::chrono::sys_days day) {
  const std::chrono::year_month_day date{day};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

std::optional<double> parse_flow(std::string_view text, char decimal_mark) {
  text = trim_blanks(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // The mantissa: digits with at most one decimal mark, at least one digit,
  // taken into an integer on the way (exact for the first 19 digits; the
  // integer of more is not used). With no count in the loop, one test a
  // digit and the exponent's path apart, a Hidroweb flow went from 173 to
  // 140 instructions (bench/run_station_cpu_bench.sh).
  std::size_t i = 0;
  std::uint64_t mantissa = 0;
  const auto take_digits = [&] {
    const std::size_t start = i;
    for (; i < text.size(); ++i) {
      const unsigned digit = static_cast<unsigned char>(text[i]) - unsigned{'0'};
      if (digit > 9) break;
      mantissa = mantissa * 10 + digit;
    }
    return i - start;
  };
  std::size_t digits = take_digits();
  std::size_t mark = std::string_view::npos;
  std::size_t decimals = 0;
  if (i < text.size() && text[i] == decimal_mark) {
    mark = i++;
    decimals = take_digits();
    digits += decimals;
  }
  if (digits == 0) return std::nullopt;
  if (i == text.size() && digits <= max_exact_digits && mantissa <= exact_integers && decimals < exact_powers_of_ten) {
    // Both exact doubles: their quotient, rounded once, is the nearest
    // double to the decimal, as from_chars gives it.
    const double value = static_cast<double>(mantissa) / powers_of_ten[decimals];
    return negative ? -value : value;
  }
  return flow_with_exponent(text, i, mark, negative);
}

bool Lines::next(std::string_view& line) {
  // Bytes ending in LF give no extra empty line after it, and a last line without LF is still
  // returned. Blank lines are returned and counted, so the numbers match the file.
  if (rest_.empty()) return false;
  const std::size_t end = rest_.find('\n');
  line = rest_.substr(0, end);
  rest_ = end == std::string_view::npos ? std::string_view() : rest_.substr(end + 1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  ++number_;
  return true;
}

void split_fields(std::string_view line, char separator, std::vector<std::string_view>& fields) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  fields.clear();
  // Eight bytes at a time: the separators of a word are the bits of one
  // mask, taken lowest first. A Hidroweb row went from 3 400 to 2 160
  // instructions (bench/run_station_cpu_bench.sh); a search call for each
  // field costs more than the few bytes it passes over.
  constexpr std::uint64_t low_bits = 0x7f7f7f7f7f7f7f7fULL;
  const std::uint64_t pattern = 0x0101010101010101ULL * static_cast<unsigned char>(separator);
  const char* const bytes = line.data();
  std::size_t start = 0;
  std::size_t i = 0;
  for (; i + 8 <= line.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes + i, sizeof word);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    const std::uint64_t x = word ^ pattern;
    // The high bit of each byte of x that is zero, with no carry between bytes.
    std::uint64_t found = ~(((x & low_bits) + low_bits) | x | low_bits);
    while (found != 0) {
      const std::size_t at = i + static_cast<std::size_t>(std::countr_zero(found)) / 8;
      fields.emplace_back(bytes + start, at - start);
      start = at + 1;
      found &= found - 1;
    }
  }
  for (; i < line.size(); ++i) {
    if (bytes[i] != separator) continue;
    fields.emplace_back(bytes + start, i - start);
    start = i + 1;
  }
  fields.emplace_back(bytes + start, line.size() - start);
}

std::vector<std::string_view> split_fields(std::string_view line, char separator) {
  std::vector<std::string_view> fields;
  split_fields(line, separator, fields);
  return fields;
}

void fail_unstorable_flow(std::string_view file, std::size_t line, std::string_view text) {
  fail_at_line(file, line,
               "Floating point overflow: vazão \"" + std::string(text) + "\" (a maior que o programa guarda é 1,7e38)");
}

}  // namespace cp::input::dated
