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

namespace cp::analysis {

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

// The values of a series fed one at a time or a block at a time, in any
// order, as frequency_classes() takes them: a reader's loop feeds it, so a
// long station file is never held whole. A series of flows repeats few
// values (a 10 000-year station file: 3.6 million values, 21 000 distinct),
// so the distinct values are counted in an open-addressing table of their
// bits (-0 taken as 0, one class with it), placed by the top bits of their
// product with 2^64 / phi (a six-byte real's double ends in 13 zero bits,
// which the low bits of the product keep) and doubled when half full, so
// that it stays the size of the distinct values. Once more than
// table_distinct_limit values are distinct and more than one in 16 of
// those fed, the values are kept whole instead, for one std::sort.
class FlowTally {
 public:
  static constexpr std::size_t table_distinct_limit = std::size_t{1} << 16;

  // `expected`, when known, is the number of values that will be fed: the
  // room the values take if they are kept whole.
  explicit FlowTally(std::size_t expected = 0);

  // Feeds `value`. Requires: not a NaN (no reader gives one).
  void add(double value) {
    ++count_;
    if (whole_) {
      values_.push_back(value);
      return;
    }
    const std::uint64_t bits = value == 0 ? 0 : std::bit_cast<std::uint64_t>(value);
    for (std::size_t slot = static_cast<std::size_t>((bits * fibonacci) >> shift_);;
         slot = (slot + 1) & (slots_.size() - 1)) {
      if (slots_[slot].bits == bits) {
        ++slots_[slot].count;
        return;
      }
      if (slots_[slot].bits == empty) {
        add_distinct(slot, bits);
        return;
      }
    }
  }
  // Feeds each of `values` in turn.
  void add(std::span<const double> values) {
    for (const double value : values) add(value);
  }

  // The number of values fed.
  std::int64_t count() const { return count_; }

 private:
  friend std::vector<FrequencyClass> frequency_classes(FlowTally tally);

  static constexpr std::uint64_t empty = 0x7FF8DEADBEEF0001u;  // a NaN no reader gives
  static constexpr std::uint64_t fibonacci = 0x9E3779B97F4A7C15u;
  struct Slot {
    std::uint64_t bits;
    std::int32_t count;
  };

  // Takes the new distinct value `bits` into the empty `slot`: the table
  // doubled when half full, or the values kept whole from then on.
  void add_distinct(std::size_t slot, std::uint64_t bits);

  std::size_t expected_;
  std::int64_t count_ = 0;
  std::size_t distinct_ = 0;
  int shift_;
  std::vector<Slot> slots_;
  bool whole_ = false;
  std::vector<double> values_;  // once whole_: every value fed
};

// The classes of the values fed to `tally`, walked from the largest flow
// down and grouped as frequency_classes_in_order does; the same classes,
// byte for byte, as "&Frequência" gives for those values loaded in the
// window. Requires: at most 2^31 - 1 values fed. Raises "Floating point
// overflow" for a magnitude of 2^127 or more.
std::vector<FrequencyClass> frequency_classes(FlowTally tally);

// The classes of `values` in any order: frequency_classes of a FlowTally
// fed with them. Requires and raises as that.
//
// On the 10 000-year file of bench/run_batch_comparison.sh the whole batch
// run took 0.41 s (0.33 s of CPU) sorting the values whole, 0.21 s (0.21 s)
// counting them in a table sized for one value in 16 and placed by the low
// bits of the product (17 probes a value), 0.16 s (0.13 s) in the table
// above with the values held whole, 0.07 s (0.06 s) with the station file
// fed to it as read. Held whole, the values are sorted by a radix sort of
// their bits (frequency_classes.cpp gives its figures). The tests compare the table and the values kept whole
// with frequency_classes_in_order of the sorted values.
std::vector<FrequencyClass> frequency_classes(std::span<const double> values);

}  // namespace cp::analysis
