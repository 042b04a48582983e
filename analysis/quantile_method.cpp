#include "analysis/quantile_method.h"

#include <algorithm>
#include <functional>

namespace cp::analysis {

std::optional<long double> reference_flow(std::span<const FrequencyClass> classes, double percent) {
  return reference_flow(classes, observation_count(classes), percent);
}

std::optional<long double> reference_flow(std::span<const FrequencyClass> classes, std::int64_t n, double percent) {
  if (n <= 0) return std::nullopt;
  // count x 100 / n >= p - tolerance, kept free of a division.
  const long double needed =
      (static_cast<long double>(percent) - reference_flows::percent_tolerance) * static_cast<long double>(n);
  std::int64_t cumulative = 0;
  for (const FrequencyClass& c : classes) {
    cumulative += c.nobs;
    if (static_cast<long double>(cumulative) * 100.0L >= needed) return c.vazao;
  }
  return std::nullopt;
}

}  // namespace cp::analysis

namespace cp::analysis::quantiles {

namespace {

// The classes of `sorted` (from the largest down), as the frequency table has them.
std::vector<FrequencyClass> classes_of(std::span<const double> sorted) {
  std::vector<FrequencyClass> classes;
  FrequencyClasses grouping(static_cast<std::int32_t>(sorted.size()),
                            [&classes](const FrequencyClass& c) { classes.push_back(c); });
  for (const double value : sorted) grouping.add(value);
  grouping.finish();
  return classes;
}

// The weibull Qp of n values, x_i = `value_at(i)` for i = 1..n from the
// largest down. Requires: n > 0.
template <typename ValueAt>
double weibull_quantile(std::int64_t n, double percent, ValueAt value_at) {
  // p_i = 100 i / (n + 1): the position of p among the i.
  const double position = percent * static_cast<double>(n + 1) / 100;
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
  }
  return "";
}

std::optional<Method> method_named(std::string_view name) {
  for (const Method method : {Method::classes, Method::weibull})
    if (name == method_name(method)) return method;
  return std::nullopt;
}

std::vector<std::optional<double>> quantiles(std::span<const FrequencyClass> classes,
                                             std::span<const double> percents, Method method) {
  std::vector<std::optional<double>> flows(percents.size());
  const std::int64_t n = observation_count(classes);
  if (n <= 0) return flows;
  // through[c]: the values in classes 0..c, so x_i is in the first class with through >= i.
  std::vector<std::int64_t> through;
  if (method == Method::weibull) {
    through.reserve(classes.size());
    std::int64_t sum = 0;
    for (const FrequencyClass& c : classes) through.push_back(sum += c.nobs);
  }
  const auto value_at = [&](std::int64_t i) {
    const auto c = std::lower_bound(through.begin(), through.end(), i) - through.begin();
    return static_cast<double>(classes[static_cast<std::size_t>(c)].vazao);
  };
  for (std::size_t k = 0; k < percents.size(); ++k) {
    if (method == Method::weibull) {
      flows[k] = weibull_quantile(n, percents[k], value_at);
    } else if (const auto class_flow = reference_flow(classes, n, percents[k])) {
      flows[k] = static_cast<double>(*class_flow);
    }
  }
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
  for (std::size_t k = 0; k < percents.size(); ++k) flows[k] = weibull_quantile(n, percents[k], value_at);
  return flows;
}

std::optional<double> quantile(std::span<const double> values, double percent, Method method) {
  return quantiles(values, std::span<const double>(&percent, 1), method).front();
}

}  // namespace cp::analysis::quantiles
