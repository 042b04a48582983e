/*
 * Compares each year's value with every later one, collecting the signs for the Mann-Kendall test
 * and the slopes for Sen's estimate in a single pass. The annual means come from the days grouped
 * by year_flows and can be handed to the test as they are, since they are in year order.
 */
#include "analysis/trend.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <boost/math/distributions/normal.hpp>

#include "analysis/year_flows.h"

namespace cp::analysis::trend {

namespace {

double sign(double difference) { return difference > 0 ? 1 : difference < 0 ? -1 : 0; }

// Takes a copy because nth_element reorders it. Requires at least one value.
double median(std::vector<double> values) {
  const std::size_t middle = values.size() / 2;
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle), values.end());
  const double upper = values[middle];
  if (values.size() % 2 == 1) return upper;
  // After nth_element no value before the middle exceeds it, so the largest of them is the other
  // central value: 1, 2, 3, 4 gives (2 + 3) / 2 = 2.5.
  return (*std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle)) + upper) / 2;
}

// n (n - 1) (2n + 5) / 18, the variance's term of n values or of a tie of n.
double variance_term(double n) { return n * (n - 1) * (2 * n + 5) / 18; }

}  // namespace

std::optional<Trend> trend(std::span<const YearValue> values) {
  if (values.size() < fewest_years) return std::nullopt;
  Trend result;
  std::vector<double> slopes;
  slopes.reserve(values.size() * (values.size() - 1) / 2);
  for (std::size_t i = 0; i < values.size(); ++i)
    for (std::size_t j = i + 1; j < values.size(); ++j) {
      const double difference = values[j].value - values[i].value;
      result.s += sign(difference);
      // Divides by the years elapsed, not by the positions, so gaps in the series count; strictly
      // increasing years keep the divisor above zero.
      slopes.push_back(difference / static_cast<double>(values[j].year - values[i].year));
    }
  std::map<double, std::size_t> ties;
  for (const YearValue& value : values) ++ties[value.value];
  result.variance = variance_term(static_cast<double>(values.size()));
  // A value that occurs once subtracts 0. Four values with one pair tied give 156 / 18 - 1, about
  // 7.67.
  for (const auto& [value, count] : ties) result.variance -= variance_term(static_cast<double>(count));
  // When all values are equal the variance is 0, and z = 0 and p = 1 stay as they were set.
  if (result.variance > 0 && result.s != 0) {
    result.z = (result.s - sign(result.s)) / std::sqrt(result.variance);
    result.p_value = 2 * boost::math::cdf(boost::math::complement(boost::math::normal(), std::abs(result.z)));
  }
  result.sen_slope = median(std::move(slopes));
  return result;
}

std::vector<YearValue> annual_means(const input::dated::DailySeries& series, const day_selection::DayChoices& choices) {
  std::vector<YearValue> means;
  for (const curve_families::YearFlows& year : curve_families::year_flows(series, day_selection::low_flow_choices(choices))) {
    double sum = 0;
    for (const curve_families::DayFlow& day : year.flows) sum += day.flow;
    means.push_back({year.start_year, sum / static_cast<double>(year.flows.size())});
  }
  return means;
}

}  // namespace cp::analysis::trend
