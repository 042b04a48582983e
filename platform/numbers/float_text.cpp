#include "platform/numbers/float_text.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <memory>
#include <string>
#include <system_error>
#include <type_traits>

namespace platform {
namespace {

// The parts of a number text: what the grammar accepted, not yet a value.
struct NumberParts {
  bool negative = false;
  std::string_view integer_digits;
  std::string_view fraction_digits;
  bool exponent_negative = false;
  std::string_view exponent_digits;
};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  bool at_end() const { return position_ == text_.size(); }
  bool take(char c) {
    if (at_end() || text_[position_] != c) return false;
    ++position_;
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
  std::string_view take_digits() {
    const std::size_t start = position_;
    while (!at_end() && is_digit(text_[position_])) ++position_;
    return text_.substr(start, position_ - start);
  }

 private:
  std::string_view text_;
  std::size_t position_ = 0;
};

std::optional<NumberParts> parse_number(std::string_view text, char decimal_separator) {
  NumberParts parts;
  Scanner scanner(text);
  scanner.skip_blanks();
  parts.negative = scanner.take_sign();
  parts.integer_digits = scanner.take_digits();
  const bool has_separator = scanner.take(decimal_separator);
  if (has_separator) parts.fraction_digits = scanner.take_digits();
  if (parts.integer_digits.empty() && parts.fraction_digits.empty() && !has_separator) {
    return std::nullopt;
  }
  if (scanner.take('E') || scanner.take('e')) {
    parts.exponent_negative = scanner.take_sign();
    parts.exponent_digits = scanner.take_digits();
  }
  scanner.skip_blanks();
  if (!scanner.at_end()) return std::nullopt;
  return parts;
}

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

struct LocaleFree {
  void operator()(locale_t locale) const { freelocale(locale); }
};
using LocaleHandle = std::unique_ptr<std::remove_pointer_t<locale_t>, LocaleFree>;

}  // namespace

std::optional<double> text_to_double(std::string_view text, char decimal_separator) {
  const auto parts = parse_number(text, decimal_separator);
  if (!parts) return std::nullopt;

  std::string normalised = parts->negative ? "-" : "";
  normalised += parts->integer_digits;
  normalised += '.';
  normalised += parts->fraction_digits;
  if (parts->integer_digits.empty() && parts->fraction_digits.empty()) normalised += '0';
  if (!parts->exponent_digits.empty()) {
    normalised += parts->exponent_negative ? "e-" : "e";
    normalised += parts->exponent_digits;
  }

  double value = 0.0;
  const char* const end = normalised.data() + normalised.size();
  const auto [stop, error] = std::from_chars(normalised.data(), end, value);
  if (error == std::errc::result_out_of_range) {
    // Beyond the largest double the text is no value; below the smallest
    // subnormal it reads as zero, as underflow is not an error.
    if (decimal_scale(*parts) > 0) return std::nullopt;
    return parts->negative ? -0.0 : 0.0;
  }
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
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

}  // namespace platform
