// Grouping of the observations, walked from the largest flow down, into
// classes of equal flow with their counts and their relative and cumulative
// frequencies in percent: the flow-duration curve. Values are compared and
// kept as six-byte reals, computed in the 80-bit extended format.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "platform/table/table.h"

struct FrequencyClass {
  long double vazao;   // flow of the class: its first value in walk order
  std::int32_t nobs;   // observations in the class
  long double frel;    // count x 100 / n, rounded to a six-byte real
  long double facu;    // running sum of frel, rounded to a six-byte real
};

// Feeds values in walk order and hands out each class once it is complete.
// A value within 1e-12 of the current class's first value (after rounding
// to a six-byte real) joins that class; any other value begins a new one.
class FrequencyClasses {
 public:
  using Sink = std::function<void(const FrequencyClass&)>;

  // Requires: `observations` is the number of values that will be fed.
  FrequencyClasses(std::int32_t observations, Sink sink);

  // Raises "Floating point overflow" for a magnitude of 2^127 or more.
  void add(double value) {
    if (class_begun_ && std::bit_cast<std::uint64_t>(value) == last_bits_) {
      ++count_;
      return;
    }
    add_other(value);
  }
  // add() of each of `values` in turn; when one raises, `taken` is the
  // number of values before it.
  void add(std::span<const double> values, std::size_t& taken) {
    for (taken = 0; taken < values.size(); ++taken) add(values[taken]);
  }
  // Hands out the last class, if any value was fed.
  void finish();

 private:
  // add() of a value other than the one fed last.
  void add_other(double value);
  void append_class();

  std::int32_t n_;
  Sink sink_;
  bool class_begun_ = false;
  long double previous_ = 0.0L;
  // The bits of the value fed last: the same value again joins the class
  // without rounding it anew (most values repeat the one before them).
  std::uint64_t last_bits_ = 0;
  std::int32_t count_ = 0;
  long double cumulative_ = 0.0L;
};

// Fills `frequency_table` (vazao, nobs, frel, facu) with the classes of
// `observations`, walked in its current order from its first record: from
// the largest flow down when its index is the descending one on the flow.
// Requires: `frequency_table` open for writing and empty. Raises the table
// layer's errors and "Floating point overflow".
void build_frequency_table(platform::Table& observations, platform::Table& frequency_table);
