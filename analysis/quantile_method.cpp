#include "analysis/quantile_method.h"

#include <algorithm>
#include <functional>

#include "analysis/frequency_table.h"
#include "analysis/reference_flows.h"

namespace quantiles {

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

// x at exceedance `percent` from `sorted` (from the largest down, not empty).
double weibull_quantile(std::span<const double> sorted, double percent) {
  const std::size_t n = sorted.size();
  // p_i = 100 i / (n + 1): the position of p among the i, counted from 1.
  const double position = percent * static_cast<double>(n + 1) / 100;
  if (position <= 1) return sorted.front();
  if (position >= static_cast<double>(n)) return sorted.back();
  const auto i = static_cast<std::size_t>(position);  // 1 <= i < n: between x_i and x_(i+1)
  const double upper = sorted[i - 1];
  return upper + (position - static_cast<double>(i)) * (sorted[i] - upper);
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

std::vector<std::optional<double>> quantiles(std::span<const double> values, std::span<const double> percents,
                                             Method method) {
  std::vector<std::optional<double>> flows(percents.size());
  if (values.empty()) return flows;
  std::vector<double> sorted(values.begin(), values.end());
  std::sort(sorted.begin(), sorted.end(), std::greater<>());
  if (method == Method::classes) {
    const std::vector<FrequencyClass> classes = classes_of(sorted);
    for (std::size_t k = 0; k < percents.size(); ++k)
      if (const auto flow = reference_flow(classes, percents[k])) flows[k] = static_cast<double>(*flow);
  } else {
    for (std::size_t k = 0; k < percents.size(); ++k) flows[k] = weibull_quantile(sorted, percents[k]);
  }
  return flows;
}

std::optional<double> quantile(std::span<const double> values, double percent, Method method) {
  return quantiles(values, std::span<const double>(&percent, 1), method).front();
}

}  // namespace quantiles
