#include "analysis/quantile_method.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace cp::analysis {

std::optional<long double> reference_flow(std::span<const FrequencyClass> classes, double percent) {
  return reference_flows_at(classes, observation_count(classes), std::span<const double>(&percent, 1)).front();
}

namespace {

// The smallest count c >= 0 with c x 100 / n >= p - tolerance for `percent`
// (kept free of a division): the walk of the classes then compares counts.
std::int64_t count_reaching(double percent, std::int64_t n) {
  const long double needed =
      (static_cast<long double>(percent) - reference_flows::percent_tolerance) * static_cast<long double>(n);
  const auto reaches = [needed](std::int64_t count) { return static_cast<long double>(count) * 100.0L >= needed; };
  if (reaches(0)) return 0;
  auto count = static_cast<std::int64_t>(std::ceil(needed / 100.0L));
  while (count > 0 && reaches(count - 1)) --count;
  while (!reaches(count)) ++count;
  return count;
}

}  // namespace

// One walk, comparing whole counts, where a batch run's curve and summary
// made one a percent comparing long doubles: their walks of some 14 000
// classes went from 0.91 to 0.41 million instructions a station
// (bench/run_station_cpu_bench.sh).
std::vector<std::optional<long double>> reference_flows_at(std::span<const FrequencyClass> classes, std::int64_t n,
                                                           std::span<const double> percents) {
  std::vector<std::optional<long double>> flows(percents.size());
  if (n <= 0) return flows;
  std::vector<std::pair<std::int64_t, std::size_t>> reaching;  // the count each percent needs, and its place
  reaching.reserve(percents.size());
  for (std::size_t k = 0; k < percents.size(); ++k) reaching.emplace_back(count_reaching(percents[k], n), k);
  std::sort(reaching.begin(), reaching.end());
  std::size_t next = 0;
  std::int64_t cumulative = 0;
  for (const FrequencyClass& c : classes) {
    if (next == reaching.size()) break;
    cumulative += c.nobs;
    for (; next < reaching.size() && cumulative >= reaching[next].first; ++next) flows[reaching[next].second] = c.vazao;
  }
  return flows;
}

}  // namespace cp::analysis

namespace cp::analysis::quantiles {

namespace {

// The classes of `sorted` (from the largest down), as the frequency table has them.
std::vector<FrequencyClass> classes_of(std::span<const double> sorted) {
  std::vector<FrequencyClass> classes;
  // The callback collects the classes as the grouping hands them over, so the vector is read only
  // after finish().
  FrequencyClasses grouping(static_cast<std::int32_t>(sorted.size()),
                            [&classes](const FrequencyClass& c) { classes.push_back(c); });
  for (const double value : sorted) grouping.add(value);
  grouping.finish();
  return classes;
}

// Where p falls among the positions i = 1..n of `method`'s p_i, as a real
// i (the inverse of plotting_percent()). Requires: n > 0, method != classes.
double position_of(Method method, std::int64_t n, double percent) {
  switch (method) {
    case Method::tipo7: return 1 + static_cast<double>(n - 1) * percent / 100;
    case Method::hazen: return static_cast<double>(n) * percent / 100 + 0.5;
    case Method::classes:
    case Method::weibull: break;
  }
  return percent * static_cast<double>(n + 1) / 100;
}

// The Qp of n values by a plotting-position `method`, x_i = `value_at(i)`
// for i = 1..n from the largest down. Requires: n > 0.
template <typename ValueAt>
double interpolated_quantile(Method method, std::int64_t n, double percent, ValueAt value_at) {
  const double position = position_of(method, n, percent);
  if (position <= 1) return value_at(1);
  if (position >= static_cast<double>(n)) return value_at(n);
  const auto i = static_cast<std::int64_t>(position);  // 1 <= i < n: between x_i and x_(i+1)
  const double upper = value_at(i);
  return upper + (position - static_cast<double>(i)) * (value_at(i + 1) - upper);
}

}  // namespace

const char* method_name(Method method) {
  switch (method) {
    case Method::classes: return "classe";
    case Method::weibull: return "weibull";
    case Method::tipo7: return "tipo7";
    case Method::hazen: return "hazen";
  }
  return "";
}

std::optional<Method> method_named(std::string_view name) {
  for (const Method method : methods)
    if (name == method_name(method)) return method;
  return std::nullopt;
}

double plotting_percent(Method method, std::int64_t i, std::int64_t n) {
  const auto at = static_cast<double>(i);
  switch (method) {
    case Method::tipo7: return n == 1 ? 0 : 100 * (at - 1) / static_cast<double>(n - 1);
    case Method::hazen: return 100 * (at - 0.5) / static_cast<double>(n);
    case Method::classes:
    case Method::weibull: break;
  }
  return 100 * at / static_cast<double>(n + 1);
}

std::vector<std::optional<double>> quantiles(std::span<const FrequencyClass> classes,
                                             std::span<const double> percents, Method method) {
  std::vector<std::optional<double>> flows(percents.size());
  const std::int64_t n = observation_count(classes);
  if (n <= 0) return flows;
  // through[c]: the values in classes 0..c, so x_i is in the first class with through >= i.
  std::vector<std::int64_t> through;
  if (method != Method::classes) {
    through.reserve(classes.size());
    std::int64_t sum = 0;
    for (const FrequencyClass& c : classes) through.push_back(sum += c.nobs);
  }
  const auto value_at = [&](std::int64_t i) {
    const auto c = std::lower_bound(through.begin(), through.end(), i) - through.begin();
    return static_cast<double>(classes[static_cast<std::size_t>(c)].vazao);
  };
  if (method == Method::classes) {
    const std::vector<std::optional<long double>> class_flows = reference_flows_at(classes, n, percents);
    for (std::size_t k = 0; k < percents.size(); ++k)
      if (class_flows[k]) flows[k] = static_cast<double>(*class_flows[k]);
    return flows;
  }
  for (std::size_t k = 0; k < percents.size(); ++k) flows[k] = interpolated_quantile(method, n, percents[k], value_at);
  return flows;
}

std::vector<std::optional<double>> quantiles(std::span<const double> values, std::span<const double> percents,
                                             Method method) {
  std::vector<double> sorted(values.begin(), values.end());
  std::sort(sorted.begin(), sorted.end(), std::greater<>());
  if (method == Method::classes) return quantiles(classes_of(sorted), percents, method);
  std::vector<std::optional<double>> flows(percents.size());
  if (sorted.empty()) return flows;
  const auto n = static_cast<std::int64_t>(sorted.size());
  const auto value_at = [&sorted](std::int64_t i) { return sorted[static_cast<std::size_t>(i - 1)]; };
  for (std::size_t k = 0; k < percents.size(); ++k) flows[k] = interpolated_quantile(method, n, percents[k], value_at);
  return flows;
}

// The result has one entry even without values, so front() is valid.
std::optional<double> quantile(std::span<const double> values, double percent, Method method) {
  return quantiles(values, std::span<const double>(&percent, 1), method).front();
}

}  // namespace cp::analysis::quantiles
