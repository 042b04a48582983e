/*
 * Checks that a double is written with the fewest digits that read back as the same value, without
 * trailing zeros, and with an exponent when very small or large.
 */
#include "common/number_text.h"

#include <gtest/gtest.h>

using namespace cp;

namespace {

TEST(NumberText, NumbersInTheirShortestRoundTripForm) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {0, "0"},          {100, "100"},     {12.5, "12.5"},
      {-1, "-1"},        {0.1, "0.1"},     {1.0 / 3, "0.3333333333333333"},
      {1e-7, "1e-07"},   {1e21, "1e+21"},  {28.571428571420256, "28.571428571420256"},
      {123456789, "123456789"},
  };
  for (const Case& c : cases) EXPECT_EQ(common::number_text(c.value), c.text) << c.text;
}

}  // namespace
