#include "platform/numbers/float_text.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <system_error>
#include <type_traits>

#include "common/ascii_digit.h"

namespace cp::platform {
namespace {

// The parts of a number text: what the grammar accepted, not yet a value.
struct NumberParts {
  bool negative = false;
  std::string_view integer_digits;
  std::string_view fraction_digits;
  bool exponent_negative = false;
  std::string_view exponent_digits;
};

using common::is_digit;

// The place reached in a text, and the steps of its grammar that both
// readers below take alike.
class TextCursor {
 protected:
  explicit TextCursor(std::string_view text) : next_(text.data()), end_(next_ + text.size()) {}

  bool take(char c) {
    if (next_ == end_ || *next_ != c) return false;
    ++next_;
    return true;
  }
  void skip_blanks() {
    while (take(' ')) {
    }
  }
  bool take_sign() {  // true for '-'
    if (take('-')) return true;
    take('+');
    return false;
  }

  const char* next_;
  const char* const end_;
};

// Reads a text by the grammar of text_to_double and, in the same pass,
// writes the number in the form std::from_chars reads: a minus sign only,
// a full stop, a 0 when no digit came, a lower-case e only when exponent
// digits came. Never more than one byte longer than the text, so that
// a caller can give a buffer on the stack (the series files convert
// millions of fields).
class Scanner : TextCursor {
 public:
  // Requires: `out` holds text.size() + 1 bytes.
  Scanner(std::string_view text, char* out) : TextCursor(text), out_(out) {}

  // The parts of the number, or nullopt when the text is not one.
  std::optional<NumberParts> parse(char decimal_separator) {
    NumberParts parts;
    skip_blanks();
    parts.negative = take_sign();
    if (parts.negative) put('-');
    parts.integer_digits = copy_digits();
    const bool has_separator = take(decimal_separator);
    put('.');
    if (has_separator) parts.fraction_digits = copy_digits();
    if (parts.integer_digits.empty() && parts.fraction_digits.empty()) {
      if (!has_separator) return std::nullopt;
      put('0');
    }
    char* const before_exponent = out_;
    if (take('E') || take('e')) {
      put('e');
      parts.exponent_negative = take_sign();
      if (parts.exponent_negative) put('-');
      parts.exponent_digits = copy_digits();
      if (parts.exponent_digits.empty()) out_ = before_exponent;
    }
    skip_blanks();
    if (next_ != end_) return std::nullopt;
    return parts;
  }

  // The end of what parse() wrote.
  const char* written_end() const { return out_; }

 private:
  void put(char c) {
    *out_++ = c;
  }
  std::string_view copy_digits() {
    const char* const start = next_;
    while (next_ != end_ && is_digit(*next_)) put(*next_++);
    return {start, static_cast<std::size_t>(next_ - start)};
  }

  char* out_;
};

// The power of ten of the first significant digit, plus one (0.d... x 10^k
// gives k), held within a bound far beyond any double so that a long run of
// exponent digits cannot overflow. Only its sign is used: it tells an
// overflow from an underflow.
long long decimal_scale(const NumberParts& parts) {
  constexpr long long bound = 1'000'000'000;
  long long exponent = 0;
  for (char digit : parts.exponent_digits) {
    exponent = std::min(bound, exponent * 10 + (digit - '0'));
  }
  if (parts.exponent_negative) exponent = -exponent;

  const std::size_t first_integer = parts.integer_digits.find_first_not_of('0');
  if (first_integer != std::string_view::npos) {
    return exponent + static_cast<long long>(parts.integer_digits.size() - first_integer);
  }
  const std::size_t first_fraction = parts.fraction_digits.find_first_not_of('0');
  if (first_fraction == std::string_view::npos) return 0;
  return exponent - static_cast<long long>(first_fraction);
}

// Clinger's exact case. A decimal significand of at most 2^53 and a power
// of ten 10^k with |k| <= 22 are both doubles exactly, so the one IEEE
// product or quotient of the two is the nearest double to the text's
// value, the value std::from_chars gives (a test compares the two bit for
// bit). Every field of the series files is of this kind, so this reading
// takes the text in one pass by the grammar of text_to_double, gathering
// the significand as it goes. Measured with bench/loader_bench ("read +
// text_to_double": lines cut, fields converted, values kept in a vector) on
// the 3.6 million fields of a 10 000-year series: 22 to 24 ns a field,
// against 26 to 28 when the exact case read the parts of a first pass again,
// and 42 with std::from_chars alone.
// False, `value` untouched, when the text is not a number or not of this
// kind; the full reading (from_chars_value) then decides.
static_assert(FLT_EVAL_METHOD == 0, "the exact case needs each operation rounded once, to double");

class ExactReader : TextCursor {
 public:
  explicit ExactReader(std::string_view text) : TextCursor(text) {}

  bool read(char decimal_separator, double& value) {
    static constexpr double powers_of_ten[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                               1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr int largest_power = 22;
    constexpr long most_digits = 19;  // below 2^64 whatever they are
    constexpr std::uint64_t largest_significand = std::uint64_t{1} << 53;
    constexpr long most_exponent_digits = 3;

    skip_blanks();
    const bool negative = take_sign();
    std::uint64_t significand = 0;
    long digits = take_digits(significand);
    long fraction_digits = 0;
    const bool has_separator = take(decimal_separator);
    if (has_separator) fraction_digits = take_digits(significand);
    digits += fraction_digits;
    if (digits == 0 && !has_separator) return false;
    int exponent = 0;
    if (take('E') || take('e')) {
      const bool exponent_negative = take_sign();
      std::uint64_t exponent_value = 0;
      if (take_digits(exponent_value) > most_exponent_digits) return false;
      exponent = exponent_negative ? -static_cast<int>(exponent_value) : static_cast<int>(exponent_value);
    }
    skip_blanks();
    if (next_ != end_ || digits > most_digits || significand > largest_significand) return false;
    exponent -= static_cast<int>(fraction_digits);
    if (exponent < -largest_power || exponent > largest_power) return false;

    const auto exact = static_cast<double>(significand);
    const double magnitude = exponent >= 0 ? exact * powers_of_ten[exponent] : exact / powers_of_ten[-exponent];
    value = negative ? -magnitude : magnitude;
    return true;
  }

 private:
  // Appends the digits that come to `number` (which wraps past 19 of them:
  // the caller refuses so many); returns how many came.
  long take_digits(std::uint64_t& number) {
    const char* const start = next_;
    while (next_ != end_ && is_digit(*next_)) number = number * 10 + static_cast<unsigned>(*next_++ - '0');
    return next_ - start;
  }

};

struct LocaleFree {
  void operator()(locale_t locale) const { freelocale(locale); }
};
using LocaleHandle = std::unique_ptr<std::remove_pointer_t<locale_t>, LocaleFree>;

// The text read by the grammar and written out for std::from_chars; false
// when it is not a number.
bool from_chars_value(std::string_view text, char decimal_separator, double& value) {
  char short_text[64];
  std::string long_text;
  char* normalised = short_text;
  if (text.size() + 1 > sizeof short_text) {
    long_text.resize(text.size() + 1);
    normalised = long_text.data();
  }
  Scanner scanner(text, normalised);
  const auto parts = scanner.parse(decimal_separator);
  if (!parts) return false;
  const char* const end = scanner.written_end();
  const auto [stop, error] = std::from_chars(normalised, end, value);
  if (error == std::errc::result_out_of_range) {
    // Beyond the largest double the text is no value; below the smallest
    // subnormal it reads as zero, as underflow is not an error.
    if (decimal_scale(*parts) > 0) return false;
    value = parts->negative ? -0.0 : 0.0;
    return true;
  }
  return error == std::errc() && stop == end;
}

}  // namespace

// Read once in the exact case; a text outside it (or no number) is read a
// second time, written out for std::from_chars.
bool text_to_double(std::string_view text, char decimal_separator, double& value) {
  if (ExactReader(text).read(decimal_separator, value)) return true;
  return from_chars_value(text, decimal_separator, value);
}

// A locale object of its own is read, never the process's locale, so the C
// library's formatting and parsing elsewhere keep the full stop.
char decimal_separator_from_environment() {
  const LocaleHandle numeric(newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0)));
  if (!numeric) return '.';
  const char* radix = nl_langinfo_l(RADIXCHAR, numeric.get());
  if (radix == nullptr || std::strlen(radix) != 1) return '.';
  return radix[0];
}

}  // namespace cp::platform
