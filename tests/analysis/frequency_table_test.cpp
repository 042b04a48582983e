#include "analysis/frequency_table.h"

#include <gtest/gtest.h>

#include <vector>

#include "analysis/reference_flows.h"
#include "support/bare_tables.h"
#include "support/window_fixture.h"

using namespace cp;

namespace {

using TabFrequencia = WindowFixture;

// The values are appended out of order, 2 5 2, and the command still puts 5 in the first row and
// joins the two 2s in the second.
TEST_F(TabFrequencia, WalksTheObservationsFromTheLargestDownEvenBeforeALoad) {
  application.create_main_window(window);
  for (double value : {2.0, 5.0, 2.0}) window.Frequencia.append_record({value});

  ASSERT_TRUE(choose(window.Frequncia1));

  ASSERT_EQ(window.resultado.record_count(), 2);
  EXPECT_EQ(window.resultado.float_at(0, 0), 5.0);
  EXPECT_EQ(window.resultado.integer_at(1, 1), 2);
  EXPECT_TRUE(window.resultado.read_only());
}

TEST_F(TabFrequencia, TheTableHoldsTheClassesOfTheValuesByteForByte) {
  // Values in no order, with zeros of both signs, negatives, repeats and two
  // values 0.6e-12 apart that share a class: the window's table and the
  // classes of the values alone are the same reals.
  const std::vector<double> values = {0.5,  7.25,  -1.0, 0.0, 1e-3, 7.25, -0.0, 1e-3 - 0.6e-12, 3.1,
                                      -1.0, 123.4, 0.5,  2.0, 0.0,  1e-3, 514.42, 3.1, 0.1};
  application.create_main_window(window);
  for (double value : values) window.Frequencia.append_record({value});

  ASSERT_TRUE(choose(window.Frequncia1));

  const std::vector<analysis::FrequencyClass> table = analysis::read_frequency_classes(window.resultado);
  const std::vector<analysis::FrequencyClass> core = analysis::frequency_classes(values);
  ASSERT_EQ(table.size(), core.size());
  for (std::size_t i = 0; i < core.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(table[i].vazao, core[i].vazao);
    EXPECT_EQ(table[i].nobs, core[i].nobs);
    EXPECT_EQ(table[i].frel, core[i].frel);
    EXPECT_EQ(table[i].facu, core[i].facu);
  }
}

TEST_F(TabFrequencia, AnEmptyObservationsTableGivesAnEmptyFrequencyTable) {
  application.create_main_window(window);

  // Chosen twice, so the second run also has to cope with the table left by the first.
  ASSERT_TRUE(choose(window.Frequncia1));
  ASSERT_TRUE(choose(window.Frequncia1));

  EXPECT_TRUE(host.errors.empty());
  EXPECT_EQ(window.resultado.record_count(), 0);
  // The data source points to the frequency table even when that has no rows.
  EXPECT_EQ(window.fonte.data_set(), &window.resultado);
}

// The command on its own: two tables, no window. The observations are
// walked in the order they were appended.
class FrequencyTableOfTables : public BareTables {};

TEST_F(FrequencyTableOfTables, GroupsTheWalkIntoClassesWithTheirFrequencies) {
  for (double value : {8.0, 8.0, 8.0, 2.0}) observations.append_record({value});

  analysis::build_frequency_table(observations, frequency_table);

  EXPECT_EQ(column(frequency_table, 0), (std::vector<double>{8, 2}));
  EXPECT_EQ(frequency_table.integer_at(0, 1), 3);
  EXPECT_EQ(frequency_table.integer_at(1, 1), 1);
  EXPECT_EQ(column(frequency_table, 2), (std::vector<double>{75, 25}));
  EXPECT_EQ(column(frequency_table, 3), (std::vector<double>{75, 100}));
}

}  // namespace
