#include "analysis/frequency_classes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <span>
#include <vector>

#include "common/real48.h"
#include "platform/errors.h"
#include "support/expect_error.h"

using namespace cp;

namespace {

// The classes of `walk` fed one value at a time, or in blocks of `block`
// values (the frequency command's walk).
std::vector<analysis::FrequencyClass> classes_of(const std::vector<double>& walk, std::size_t block = 0) {
  std::vector<analysis::FrequencyClass> found;
  analysis::FrequencyClasses classes(static_cast<std::int32_t>(walk.size()),
                                     [&](const analysis::FrequencyClass& c) { found.push_back(c); });
  if (block == 0) {
    for (double value : walk) classes.add(value);
  } else {
    for (std::size_t first = 0; first < walk.size(); first += block) {
      std::size_t taken = 0;
      classes.add(std::span<const double>(walk).subspan(first, std::min(block, walk.size() - first)), taken);
    }
  }
  classes.finish();
  return found;
}

// Every way of feeding `walk` gives the same classes.
std::vector<analysis::FrequencyClass> classes_every_way(const std::vector<double>& walk) {
  const std::vector<analysis::FrequencyClass> one_by_one = classes_of(walk);
  for (std::size_t block : {1u, 3u, 1024u}) {
    const std::vector<analysis::FrequencyClass> in_blocks = classes_of(walk, block);
    EXPECT_EQ(in_blocks.size(), one_by_one.size()) << "blocks of " << block;
    for (std::size_t i = 0; i < std::min(in_blocks.size(), one_by_one.size()); ++i) {
      EXPECT_EQ(in_blocks[i].vazao, one_by_one[i].vazao) << "blocks of " << block << ", class " << i;
      EXPECT_EQ(in_blocks[i].nobs, one_by_one[i].nobs) << "blocks of " << block << ", class " << i;
      EXPECT_EQ(in_blocks[i].frel, one_by_one[i].frel) << "blocks of " << block << ", class " << i;
      EXPECT_EQ(in_blocks[i].facu, one_by_one[i].facu) << "blocks of " << block << ", class " << i;
    }
  }
  return one_by_one;
}

bool is_six_byte_real(long double x) { return common::round_to_real48(x) == x; }

struct Expected {
  long double vazao;
  std::int32_t nobs;
  long double frel;
  long double facu;
};

void expect_classes(const std::vector<analysis::FrequencyClass>& found, const std::vector<Expected>& expected) {
  ASSERT_EQ(found.size(), expected.size());
  for (std::size_t i = 0; i < found.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(found[i].vazao, expected[i].vazao);
    EXPECT_EQ(found[i].nobs, expected[i].nobs);
    EXPECT_NEAR(static_cast<double>(found[i].frel), static_cast<double>(expected[i].frel), 1e-9);
    EXPECT_NEAR(static_cast<double>(found[i].facu), static_cast<double>(expected[i].facu), 1e-9);
    EXPECT_TRUE(is_six_byte_real(found[i].frel));
    EXPECT_TRUE(is_six_byte_real(found[i].facu));
  }
}

TEST(FrequencyClasses, WorkedExampleWithSixByteFrequencies) {
  const auto found = classes_every_way({5, 5, 3, 2, 2, 2, 0});
  expect_classes(found, {{5, 2, 200.0L / 7, 200.0L / 7},
                         {3, 1, 100.0L / 7, 300.0L / 7},
                         {2, 3, 300.0L / 7, 600.0L / 7},
                         {0, 1, 100.0L / 7, 100}});
  EXPECT_EQ(static_cast<double>(found[0].frel), 28.571428571420256);
  EXPECT_EQ(found[3].facu, 100.0L);
}

TEST(FrequencyClasses, SmallTablesWrittenByHand) {
  struct Case {
    const char* name;
    std::vector<double> walk;
    std::vector<Expected> classes;
  };
  const Case cases[] = {
      {"one observation", {7.25}, {{7.25, 1, 100, 100}}},
      {"all equal", {3, 3, 3, 3}, {{3, 4, 100, 100}}},
      {"all zero", {0, 0, 0}, {{0, 3, 100, 100}}},
      {"zeros before negative flows are kept", {3, 0, 0, -1},
       {{3, 1, 25, 25}, {0, 2, 50, 75}, {-1, 1, 25, 100}}},
      {"no observations", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expect_classes(classes_every_way(c.walk), c.classes);
  }
}

TEST(FrequencyClasses, LargeClassesNeedNoSixteenBitCounts) {
  std::vector<double> half(1000, 1.0);
  for (int i = 0; i < 500; ++i) half[static_cast<std::size_t>(i)] = 2.0;
  const auto found = classes_every_way(half);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].frel, 50.0L);

  expect_classes(classes_every_way(std::vector<double>(40000, 12.5)), {{12.5, 40000, 100, 100}});
}

TEST(FrequencyClasses, ValuesDriftingAwayFromTheClassesFirstValueBeginANewClass) {
  // Near 1e-3 a six-byte real resolves about 2e-15, so these stay distinct:
  // the second lies 0.6e-12 below the first, the third 1.2e-12.
  const double first = 1e-3;
  const auto found = classes_every_way({first, first - 0.6e-12, first - 1.2e-12});
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].nobs, 2);
  EXPECT_EQ(found[1].nobs, 1);
  EXPECT_NEAR(static_cast<double>(found[1].vazao), first - 1.2e-12, 2e-15);
}

TEST(FrequencyClasses, FlowsTooLargeForASixByteRealOverflow) {
  EXPECT_THROW_MSG(classes_of({std::ldexp(1.0, 127)}), platform::FloatingPointError,
                   "Floating point overflow");
  // Fed in a block, the values before the one that overflows count as taken.
  const std::vector<double> walk = {5, 5, std::ldexp(1.0, 128), 1};
  analysis::FrequencyClasses classes(4, [](const analysis::FrequencyClass&) {});
  std::size_t taken = 99;
  EXPECT_THROW_MSG(classes.add(walk, taken), platform::FloatingPointError, "Floating point overflow");
  EXPECT_EQ(taken, 2u);
}


TEST(FrequencyClassesOfValues, AnyOrderIsWalkedFromTheLargestDown) {
  // The worked example's values, shuffled: the same four classes.
  const std::vector<double> values = {2, 0, 5, 2, 3, 5, 2};
  expect_classes(analysis::frequency_classes(values), {{5, 2, 200.0L / 7, 200.0L / 7},
                                                       {3, 1, 100.0L / 7, 300.0L / 7},
                                                       {2, 3, 300.0L / 7, 600.0L / 7},
                                                       {0, 1, 100.0L / 7, 100}});
  EXPECT_TRUE(analysis::frequency_classes(std::vector<double>{}).empty());
}

TEST(FrequencyClassesOfValues, FewOrManyDistinctValuesGiveTheClassesOfTheSortedWalk) {
  // Few distinct values (they are counted) and all distinct (they are
  // sorted whole), each with zeros of both signs, negatives and two values
  // closer than the class tolerance.
  std::vector<double> few, many;
  for (int i = 0; i < 5000; ++i) {
    few.push_back(i % 7 == 0 ? -0.0 : i % 5 == 0 ? 0.0 : static_cast<double>(i % 40) / 8 - 1);
    many.push_back(static_cast<double>((i * 7919) % 5000) / 3 - 100);
  }
  for (std::vector<double>* values : {&few, &many}) {
    values->insert(values->end(), {1e-3, 1e-3 - 0.6e-12, -0.0, 0.0});
    std::vector<double> walk = *values;
    std::sort(walk.begin(), walk.end(), std::greater<>());
    const std::vector<analysis::FrequencyClass> sorted = analysis::frequency_classes_in_order(walk);
    const std::vector<analysis::FrequencyClass> found = analysis::frequency_classes(*values);
    ASSERT_EQ(found.size(), sorted.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(found[i].vazao, sorted[i].vazao);
      EXPECT_EQ(found[i].nobs, sorted[i].nobs);
      EXPECT_EQ(found[i].frel, sorted[i].frel);
      EXPECT_EQ(found[i].facu, sorted[i].facu);
    }
  }
  // The 32 flows (k / 8 - 1 for k = 1..39 not a multiple of 5; 0 among
  // them, with -0 and the zeros) and 1e-3 with its neighbour.
  EXPECT_EQ(analysis::frequency_classes(few).size(), 33u);
}

// The classes of the sorted walk of `values`, against which the tally's are checked.
void expect_classes_of_sorted_walk(const std::vector<analysis::FrequencyClass>& found, std::vector<double> values) {
  std::sort(values.begin(), values.end(), std::greater<>());
  const std::vector<analysis::FrequencyClass> sorted = analysis::frequency_classes_in_order(values);
  ASSERT_EQ(found.size(), sorted.size());
  for (std::size_t i = 0; i < found.size(); ++i) {
    EXPECT_EQ(found[i].vazao, sorted[i].vazao) << "class " << i;
    EXPECT_EQ(found[i].nobs, sorted[i].nobs) << "class " << i;
    EXPECT_EQ(found[i].frel, sorted[i].frel) << "class " << i;
    EXPECT_EQ(found[i].facu, sorted[i].facu) << "class " << i;
  }
}

TEST(FlowTally, FedInBlocksGivesTheClassesOfTheSortedWalk) {
  // A reader's blocks (one a record: up to 372 values, some empty) of
  // values that repeat: a station file's daily flows with two decimals.
  std::vector<double> flows;
  analysis::FlowTally tally;
  std::size_t fed = 0;
  for (int record = 0; record < 300; ++record) {
    const std::size_t block = static_cast<std::size_t>(record % 7 == 0 ? 0 : 372 - record % 5);
    for (std::size_t i = 0; i < block; ++i)
      flows.push_back(static_cast<double>(common::round_to_real48(((record * 31 + i * 17) % 4000) / 100.0L).value()));
    tally.add(std::span<const double>(flows).subspan(fed));
    fed = flows.size();
  }
  EXPECT_EQ(tally.count(), static_cast<std::int64_t>(flows.size()));
  expect_classes_of_sorted_walk(analysis::frequency_classes(std::move(tally)), flows);
}

TEST(FlowTally, CountedValuesOfBothSignsGiveTheClassesOfTheSortedWalk) {
  // Few distinct values, so the tally counts them: negatives, zeros of both
  // signs and positives, each many times, sorted from the largest down with
  // their counts.
  std::vector<double> values;
  for (int i = 0; i < 3000; ++i) values.push_back(static_cast<double>((i * 37) % 200) / 8 - 10);
  values.insert(values.end(), {-0.0, 0.0, -0.0, -1e30, 1e30, -1e-30, 1e-30});
  analysis::FlowTally tally;
  tally.add(values);
  expect_classes_of_sorted_walk(analysis::frequency_classes(std::move(tally)), values);
}

TEST(FlowTally, ValuesPastTheTablesLimitAreKeptWholeAndGiveTheSameClasses) {
  // More distinct values than the table takes, and more than one in 16 of
  // those fed: the tally keeps them whole from there on, with the counts
  // of the values before; a value of the table repeated after the switch
  // joins its class.
  const std::size_t distinct = analysis::FlowTally::table_distinct_limit + 5000;
  std::vector<double> values;
  for (std::size_t i = 0; i < distinct; ++i) values.push_back(static_cast<double>((i * 7919) % distinct) / 4 - 50);
  values.insert(values.end(), {-0.0, 0.0, values[3], values[3], values[distinct - 1]});
  analysis::FlowTally tally;
  for (std::size_t first = 0; first < values.size(); first += 1000)
    tally.add(std::span<const double>(values).subspan(first, std::min<std::size_t>(1000, values.size() - first)));
  EXPECT_EQ(tally.count(), static_cast<std::int64_t>(values.size()));
  expect_classes_of_sorted_walk(analysis::frequency_classes(std::move(tally)), values);
  expect_classes_of_sorted_walk(analysis::frequency_classes(values), values);
}

TEST(FrequencyClassesOfValues, InOrderGroupsTheWalkAsGiven) {
  // Taken as given, not sorted: 1 then 3 then 1 again are three classes.
  expect_classes(analysis::frequency_classes_in_order(std::vector<double>{1, 3, 1}),
                 {{1, 1, 100.0L / 3, 100.0L / 3}, {3, 1, 100.0L / 3, 200.0L / 3}, {1, 1, 100.0L / 3, 100}});
  EXPECT_THROW_MSG(analysis::frequency_classes(std::vector<double>{1, std::ldexp(1.0, 127)}),
                   platform::FloatingPointError, "Floating point overflow");
}

}  // namespace
