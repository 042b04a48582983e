// The classes of equal flow of a series, walked from the largest flow down,
// with their counts and their relative and cumulative frequencies in percent:
// the flow-duration curve. Values are compared and kept as six-byte reals,
// computed in the 80-bit extended format. No table: the window's frequency
// table and the batch front end's report are both made from these classes.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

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
  // add() of `value` `count` times. Requires: count >= 1.
  void add(double value, std::int32_t count) {
    add(value);
    count_ += count - 1;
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
  double cumulative_ = 0.0;  // a six-byte real, which a double holds exactly
  std::int32_t relative_count_ = 0;  // the count of the class whose frel relative_ is; 0: none yet
  double relative_ = 0.0;            // a six-byte real
};

// The observations the classes count: the sum of their nobs.
std::int64_t observation_count(std::span<const FrequencyClass> classes);

// The classes of `walk`, taken in the order given, as FrequencyClasses
// groups them. Requires: `walk` from the largest flow down (the order the
// window's "vazaoindex" walks) and at most 2^31 - 1 values. Raises
// "Floating point overflow" for a magnitude of 2^127 or more.
std::vector<FrequencyClass> frequency_classes_in_order(std::span<const double> walk);

// The classes of `values` in any order: walked from the largest flow down
// and grouped as frequency_classes_in_order does; the same classes, byte
// for byte, as "&Frequência" gives for those values loaded in the window.
// Requires and raises as frequency_classes_in_order.
//
// A series of flows repeats few values (a 10 000-year station file: 3.6
// million values, 21 000 distinct), so the distinct values are counted in a
// table of their bits and only those are sorted; with more than one
// distinct value in 16 the values are sorted whole instead (a radix sort). On
// the 10 000-year file of bench/run_batch_comparison.sh the whole batch run
// took 0.41 s (0.33 s of CPU) sorting whole, 0.21 s (0.21 s) counting; on
// 3.7 million distinct values counting gave up for the whole sort. The
// tests compare both ways with frequency_classes_in_order of the sorted
// values.
std::vector<FrequencyClass> frequency_classes(std::span<const double> values);
