// Numbers for people: 4 significant digits correctly rounded, significant
// zeros kept, no exponent, the thousands grouped by a blank, the decimal
// separator given; flows with their unit.
#include "output/people_text.h"

#include <gtest/gtest.h>

#include <limits>

using namespace cp;

namespace {

TEST(PeopleText, NumbersHaveFourSignificantDigits) {
  struct Case {
    double value;
    const char* full_stop;
    const char* comma;
  };
  for (const Case c : {
           Case{0.885714, "0.8857", "0,8857"},      // rounded down
           Case{12.3456, "12.35", "12,35"},         // rounded up
           Case{3, "3.000", "3,000"},               // significant zeros kept
           Case{0.5, "0.5000", "0,5000"},
           Case{999.96, "1 000", "1 000"},          // rounded into the next power of ten, grouped
           Case{9.99951, "10.00", "10,00"},
           Case{1234.6, "1 235", "1 235"},          // 1 000 and more: grouped by threes
           Case{12346, "12 350", "12 350"},
           Case{1234567, "1 235 000", "1 235 000"},
           Case{6.02e23, "602 000 000 000 000 000 000 000", "602 000 000 000 000 000 000 000"},
           Case{0.00123456, "0.001235", "0,001235"},  // small flows: no exponent
           Case{1.5e-7, "0.0000001500", "0,0000001500"},
           Case{-2.5, "-2.500", "-2,500"},
           Case{-1234.6, "-1 235", "-1 235"},
           Case{0, "0", "0"},
           Case{-0.0, "0", "0"},
       }) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(output::people_text::number_text(c.value, '.'), c.full_stop);
    EXPECT_EQ(output::people_text::number_text(c.value, ','), c.comma);
  }
  EXPECT_EQ(output::people_text::number_text(std::numeric_limits<double>::infinity(), ','), "inf");
}

TEST(PeopleText, AnImportsFlowHasItsUnitALegacyFlowItsSixByteText) {
  EXPECT_EQ(output::people_text::flow_text(0.88571, ',', "m³/s"), "0,8857 m³/s");
  EXPECT_EQ(output::people_text::flow_text(5.2758, '.', "m³/s"), "5.276 m³/s");
  // A legacy series' flow, without a unit, keeps its six-byte text.
  EXPECT_EQ(output::people_text::flow_text(12.3456, '.', ""), "12.3456");
  EXPECT_EQ(output::people_text::flow_text(12.3456, ',', ""), "12,3456");
}

}  // namespace
