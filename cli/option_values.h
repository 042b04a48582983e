// The checkers of the batch options' values, one for each kind that options
// share (whole numbers, lists, decimals, days, sizes, names, paths). A row of
// cli/batch_option_table.cpp calls one with its limits and the place its value
// goes: the value is stored there, or refused and the place left as it was.
#pragma once

#include <chrono>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/print_geometry.h"

namespace cp::cli {

// The part of an option's value refused: the whole text, or the one item
// of a list refused; empty when the value was taken.
using Refused = std::optional<std::string>;

// A whole number, digits only, in [least, most].
Refused whole_number(const std::string& text, int least, int most, int& into);
Refused whole_number(const std::string& text, unsigned least, unsigned most, unsigned& into);

// Whole numbers in [least, most] separated by ",", none twice, in their
// order.
Refused whole_numbers(const std::string& list, int least, int most, std::vector<int>& into);

// The numbers 1 to into.size() separated by ",", none twice: into[n - 1] is
// true for each n given and false for the others.
Refused number_set(const std::string& list, std::span<bool> into);

// A decimal number as parse_decimal reads it (cli/decimal_text.h) for which
// `in_range` is true.
Refused decimal(const std::string& text, bool (*in_range)(double), double& into);
Refused decimal(const std::string& text, bool (*in_range)(double), std::optional<double>& into);

// Decimal numbers, each for which `in_range` is true, separated by
// `separator`, in their order; the item refused is the part refused. An
// item that reads as an earlier version's comma-separated pair
// (reads_as_old_list: "7,10") is refused.
Refused decimals(const std::string& list, char separator, bool (*in_range)(double), std::vector<double>& into);

// Return periods: decimals separated by ";" (each with a decimal comma or
// point, as decimal), or by "," when there are two commas or more (each
// with a decimal point); with one comma or none, one decimal, so that
// "2,5" is 2.5. Each for which `in_range` is true; the item refused is the
// part refused.
Refused decimal_list(const std::string& list, bool (*in_range)(double), std::vector<double>& into);

// A day AAAA-MM-DD or DD/MM/AAAA (four, two and two digits) that the
// calendar has.
Refused day(const std::string& text, std::optional<std::chrono::sys_days>& into);

// A width and a height joined by "x" or "X", whole numbers each in
// [least, most].
Refused width_by_height(const std::string& text, int least, int most, int& width, int& height);

// A picture's size as common::parse_print_size reads it: whole pixels each
// in [least, most], millimetres ("160x100mm") or a paper's name ("A4",
// "A4-paisagem"); the pixels of a size in millimetres are checked once the
// resolution is known.
Refused print_size(const std::string& text, int least, int most, common::PrintSize& into);

// Any text, the empty one included.
Refused any_text(const std::string& text, std::optional<std::string>& into);

// The value of the name `text` among `names`.
template <typename Value>
Refused one_of(const std::string& text, std::initializer_list<std::pair<std::string_view, Value>> names, Value& into) {
  for (const auto& [name, value] : names)
    if (text == name) {
      into = value;
      return std::nullopt;
    }
  return text;
}

// Any text, a path or "-": stored as given, never refused.
Refused path(const std::string& text, std::optional<std::string>& into);

}  // namespace cp::cli
