/*
 * Reads option values from text into numbers, days, sizes and strings. A checker that can refuse
 * parses into locals and writes to the caller's place only after the last check, so a refusal
 * leaves the earlier value, such as a default, as it was. Whole numbers all pass through one
 * parser, decimals through parse_decimal and the caller's range test, and lists through one
 * splitter whose items are then checked singly.
 */
#include "cli/option_values.h"

#include <algorithm>
#include <charconv>

#include "cli/decimal_text.h"
#include "input/day_text.h"

namespace cp::cli {

namespace {

// The whole number `text`, digits only, in [least, most]; empty when it is
// not that.
template <typename Whole>
std::optional<Whole> whole_in(std::string_view text, Whole least, Whole most) {
  // from_chars skips no spaces and takes no "+", and reports an overflow as an error; `stop` must
  // reach the end, so "12x" is refused. For a signed type it does read a "-", so it is `least`
  // that keeps negative numbers out.
  Whole number{};
  const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || stop != text.data() + text.size() || number < least || number > most)
    return std::nullopt;
  return number;
}

// Whole is deduced from the limits and the destination alike, so all three must have the same
// type.
template <typename Whole>
Refused take_whole(const std::string& text, Whole least, Whole most, Whole& into) {
  const std::optional<Whole> number = whole_in(std::string_view(text), least, most);
  if (!number) return text;
  into = *number;
  return std::nullopt;
}

// The items of `list` between `separator`s, empty ones included.
std::vector<std::string_view> items(std::string_view list, char separator) {
  // "7,,30" gives "7", "" and "30", "7," gives "7" and "", and an empty list gives one empty item;
  // whole_in then refuses the empty ones. The views point into `list`, which must outlive them.
  std::vector<std::string_view> found;
  std::size_t start = 0;
  while (true) {
    // find gives npos after the last separator; min brings it down to the list's size, which is
    // also the sign to stop.
    const std::size_t end = std::min(list.find(separator, start), list.size());
    found.push_back(list.substr(start, end - start));
    if (end == list.size()) return found;
    start = end + 1;
  }
}

}  // namespace

Refused whole_number(const std::string& text, int least, int most, int& into) {
  return take_whole(text, least, most, into);
}

Refused whole_number(const std::string& text, unsigned least, unsigned most, unsigned& into) {
  return take_whole(text, least, most, into);
}

Refused whole_numbers(const std::string& list, int least, int most, std::vector<int>& into) {
  std::vector<int> numbers;
  for (const std::string_view item : items(list, ',')) {
    const std::optional<int> number = whole_in(item, least, most);
    // Repeats are found by value, not by spelling: "7,07" is refused. The whole list is handed
    // back, not the item at fault.
    if (!number || std::find(numbers.begin(), numbers.end(), *number) != numbers.end()) return list;
    numbers.push_back(*number);
  }
  into = std::move(numbers);
  return std::nullopt;
}

Refused number_set(const std::string& list, std::span<bool> into) {
  std::vector<int> numbers;
  // The limits 1 to into.size() keep `number - 1` inside the span below. The old flags are cleared
  // only once the list is accepted: "1,3" then sets indices 0 and 2 alone.
  if (auto refused = whole_numbers(list, 1, static_cast<int>(into.size()), numbers)) return refused;
  std::fill(into.begin(), into.end(), false);
  for (const int number : numbers) into[static_cast<std::size_t>(number - 1)] = true;
  return std::nullopt;
}

Refused decimal(const std::string& text, bool (*in_range)(double), double& into) {
  const std::optional<double> number = parse_decimal(text);
  if (!number || !in_range(*number)) return text;
  into = *number;
  return std::nullopt;
}

Refused decimal(const std::string& text, bool (*in_range)(double), std::optional<double>& into) {
  // A local takes the number so that a refusal leaves the optional as it was, empty or not.
  double number = 0;
  const Refused refused = decimal(text, in_range, number);
  if (!refused) into = number;
  return refused;
}

Refused decimals(const std::string& list, char separator, bool (*in_range)(double), std::vector<double>& into) {
  std::vector<double> numbers;
  for (const std::string_view item : items(list, separator)) {
    const std::optional<double> number = parse_decimal(item);
    if (!number || !in_range(*number) || reads_as_old_list(item)) return std::string(item);
    numbers.push_back(*number);
  }
  into = std::move(numbers);
  return std::nullopt;
}

Refused decimal_list(const std::string& list, bool (*in_range)(double), std::vector<double>& into) {
  if (list.find(';') != std::string::npos) return decimals(list, ';', in_range, into);
  // One comma may be a decimal comma, so "2,5" is the single number 2.5, while "2,5,10" has two
  // commas and gives 2, 5 and 10. A ";" anywhere has already sent the list to decimals.
  if (std::count(list.begin(), list.end(), ',') < 2) {
    double number = 0;
    if (Refused refused = decimal(list, in_range, number)) return refused;
    into = {number};
    return std::nullopt;
  }
  std::vector<double> numbers;
  for (const std::string_view item : items(list, ',')) {
    const std::optional<double> number = parse_decimal(item);
    if (!number || !in_range(*number)) return std::string(item);
    numbers.push_back(*number);
  }
  into = std::move(numbers);
  return std::nullopt;
}

Refused day(const std::string& text, std::optional<std::chrono::sys_days>& into) {
  auto date = input::dated::parse_iso_date(text);
  if (!date) date = input::dated::parse_brazilian_date(text);
  if (!date) return text;
  into = std::chrono::sys_days(*date);
  return std::nullopt;
}

Refused width_by_height(const std::string& text, int least, int most, int& width, int& height) {
  const std::string_view whole(text);
  // The split is at the first "x", so a second one falls in the height and fails there:
  // "800x600x2" is refused, as are "800x" and "x600" for their empty half. Both halves are checked
  // before either is stored.
  const std::size_t by = whole.find_first_of("xX");
  if (by == std::string_view::npos) return text;
  const std::optional<int> across = whole_in(whole.substr(0, by), least, most);
  const std::optional<int> up = whole_in(whole.substr(by + 1), least, most);
  if (!across || !up) return text;
  width = *across;
  height = *up;
  return std::nullopt;
}

Refused print_size(const std::string& text, int least, int most, common::PrintSize& into) {
  const std::optional<common::PrintSize> size = common::parse_print_size(text);
  if (!size) return text;
  // The limits count pixels, so they are not applied to a size in another unit.
  if (size->unit == common::SizeUnit::pixels &&
      (size->width < least || size->width > most || size->height < least || size->height > most))
    return text;
  into = *size;
  return std::nullopt;
}

Refused any_text(const std::string& text, std::optional<std::string>& into) {
  into = text;
  return std::nullopt;
}

Refused path(const std::string& text, std::optional<std::string>& into) {
  into = text;
  return std::nullopt;
}

}  // namespace cp::cli
