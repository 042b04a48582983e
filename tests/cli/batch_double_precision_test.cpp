// The statistics of a dated series are worked out from its flows as read,
// the nearest doubles of their texts, never from the frequency table's
// six-byte copies: a weibull quantile and a 7-day minimum whose doubles are
// known by hand, in every output that shows them.
#include <gtest/gtest.h>

#include <sstream>

#include "dated_fixtures.h"
#include "support/batch_fixture.h"

using namespace cp;

namespace {

using namespace std::chrono_literals;
using dated_fixtures::KnownSeries;
using std::chrono::sys_days;
using test_support::read_file;
using test_support::write_file;

// Ten days of January 2001, from the largest down 13, 12, ..., 6, 5.2794,
// 5.2754 (the other days missing). Weibull Q90: p = 90 lies at the position
// 0.9 · 11 = 9.9, between x_9 = 5.2794 and x_10 = 5.2754: 5.2794 + 0.9 ·
// (5.2754 − 5.2794) = 5.2758, the double nearest 5.2758. Read off the
// classes' six-byte copies of 5.2794 and 5.2754 it was 5.275799999996.
KnownSeries q90_of_5_2758() {
  KnownSeries series{2001y / 1, 2001y / 1, {}};
  const double flows[] = {13, 12, 11, 10, 9, 8, 7, 6, 5.2794, 5.2754};
  for (unsigned day = 1; day <= 10; ++day) series.flows[sys_days(2001y / 1 / std::chrono::day(day))] = flows[day - 1];
  return series;
}

// A week of February 2001: 3.534 on the 1st, 3.5 on each of the six days
// after (the other days missing). Its 7-day mean sums from the last day
// back, 6 · 3.5 = 21 exactly, then + 3.534: (21 + 3.534) / 7 =
// 3.504857142857143 as a double, whose six-byte real reads 3.504857142856.
KnownSeries minimum_of_3_5048571428571() {
  KnownSeries series{2001y / 2, 2001y / 2, {}};
  series.flows[sys_days(2001y / 2 / 1)] = 3.534;
  for (unsigned day = 2; day <= 7; ++day) series.flows[sys_days(2001y / 2 / std::chrono::day(day))] = 3.5;
  return series;
}

// The fields of a line separated by ";" (no quoting in these lines).
std::vector<std::string> fields_of(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, ';');) fields.push_back(field);
  return fields;
}

class BatchDoublePrecision : public BatchFixture {
 protected:
  // `series` as a CSV of dates and flows; its path.
  std::string csv(const KnownSeries& series, const std::string& name) {
    write_file(temp.file(name), dated_fixtures::date_value_csv_of(series));
    return temp.file(name);
  }
};

TEST_F(BatchDoublePrecision, AWeibullQuantileIsTheDoubleOfTheFlowsAsRead) {
  const std::string input = csv(q90_of_5_2758(), "q90.csv");

  const BatchResult result = run({"--metodo", "weibull", "--quantis", "90", "--resumo", "--csv-resumo",
                                  temp.file("resumo.csv"), "--curvas-mensais", temp.file("mensais.csv"), input});

  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.out.find("vizinhas):\n  Q90: 5.276 m³/s\n"), std::string::npos) << result.out;
  std::istringstream summary(read_file(temp.file("resumo.csv")));
  std::string header, station;
  std::getline(summary, header);
  std::getline(summary, station);
  const std::vector<std::string> names = fields_of(header);
  const std::vector<std::string> values = fields_of(station);
  const auto q90 = std::find(names.begin(), names.end(), "Q90") - names.begin();
  ASSERT_LT(static_cast<std::size_t>(q90), values.size()) << header;
  EXPECT_EQ(values[static_cast<std::size_t>(q90)], "5.2758") << "the summary CSV";
  EXPECT_NE(read_file(temp.file("mensais.csv")).find("\nweibull;1;10;5.2758;\n"), std::string::npos)
      << read_file(temp.file("mensais.csv"));
}

TEST_F(BatchDoublePrecision, AnAnnualMinimumIsTheDoubleOfTheFlowsAsRead) {
  const std::string input = csv(minimum_of_3_5048571428571(), "minima.csv");

  const BatchResult result =
      run({"--minimas-anuais", temp.file("minimas.csv"), "--max-falhas", "100", input});

  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_NE(read_file(temp.file("minimas.csv")).find("\n2001;3.504857142857143;2001-02-07;"), std::string::npos)
      << read_file(temp.file("minimas.csv"));
}

}  // namespace
