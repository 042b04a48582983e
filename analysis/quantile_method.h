// Qp, the flow equalled or exceeded p% of the time, from plain values or
// from the frequency table's classes, by one of four methods: `classe`,
// the rule of the frequency table (no interpolation), and `weibull`,
// `tipo7` and `hazen`, plotting positions with linear interpolation. The
// definitions are written up in docs/low_flows.md.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "analysis/frequency_table.h"

namespace cp::analysis::reference_flows {

// A class's cumulative frequency counts as reaching p when it is at least
// p - 1e-9 percent, so that a p written in decimals (0.1, 7.3) matches the
// class that reaches it exactly.
inline constexpr long double percent_tolerance = 1e-9L;

}  // namespace cp::analysis::reference_flows

namespace cp::analysis {

// Qp: the flow of the first class, in table order, whose cumulative
// frequency is at least `percent` (within percent_tolerance). The
// cumulative frequency used is the exact one, 100 x (the counts of this
// class and all before it) / (all counts), not the stored facu: facu is
// rounded to a six-byte real at each step, so the last class may hold
// 99.99999999997, and over thousands of classes the drift grows past any
// fixed tolerance. Q100 is thus always the last class. Empty when the table
// has no observations. Requires: 0 < percent <= 100.
std::optional<long double> reference_flow(std::span<const FrequencyClass> classes, double percent);

// reference_flow() at each of `percents` (in any order), for a caller that
// knows the classes' `observations`: one walk of the classes for all the
// percents, taken from the smallest up, as the cumulative frequency only
// grows. Requires: observations == observation_count(classes), each
// percent as for reference_flow().
std::vector<std::optional<long double>> reference_flows_at(std::span<const FrequencyClass> classes,
                                                           std::int64_t observations, std::span<const double> percents);

}  // namespace cp::analysis

namespace cp::analysis::quantiles {

enum class Method {
  classes,  // "classe": the flow of the first class, from the largest down, whose cumulative frequency reaches p
  weibull,  // "weibull": p_i = 100 i / (n + 1) on the values from the largest, linear between neighbours
  tipo7,    // "tipo7": p_i = 100 (i - 1) / (n - 1), R's type 7 and numpy's "linear"
  hazen,    // "hazen": p_i = 100 (i - 0.5) / n, R's type 5 and numpy's "hazen"
};

// Every method, in the order the outputs and the window list them.
inline constexpr std::array<Method, 4> methods = {Method::classes, Method::weibull, Method::tipo7, Method::hazen};

// The method's name in the outputs and on the command line: "classe",
// "weibull", "tipo7", "hazen".
const char* method_name(Method method);

// The percent of time p_i at which a plotting-position method (any but
// `classes`) places x_i, the i-th of n values from the largest: 100 i /
// (n + 1), 100 (i - 1) / (n - 1) (0 when n is 1) or 100 (i - 0.5) / n.
// Requires: 1 <= i <= n, method != Method::classes.
double plotting_percent(Method method, std::int64_t i, std::int64_t n);

// The method of that name, or empty for any other text.
std::optional<Method> method_named(std::string_view name);

// Qp of `values` at each of `percents`, in order; every entry empty when
// there are no values. `classes`: the values grouped as the frequency table
// groups them (each rounded to a six-byte real, a value within 1e-12 of a
// class's first one joining it), Qp the flow of the first class whose
// cumulative frequency, exact from the counts, is at least p within
// reference_flows::percent_tolerance. `weibull`, `tipo7`, `hazen`: the
// values as given, sorted from the largest, x_i at plotting_percent(i, n),
// linear between neighbours, x_1 below p_1 and x_n above p_n. Since each
// rule's positions are symmetric (p_(n+1-i) = 100 - p_i), Qp is the
// non-exceedance quantile at 1 - p/100 of R's type 6, 7 and 5. Requires: every percent in
// (0, 100], every value finite. Raises "Floating point overflow" for
// `classes` with a value of magnitude 2^127 or more.
std::vector<std::optional<double>> quantiles(std::span<const double> values, std::span<const double> percents,
                                             Method method);

// The same from classes such as the frequency table's (from the largest
// flow down, each `nobs` values at `vazao`): the whole-period curve read by
// any method without its values. `classes`: reference_flow() at each p;
// the others: x_i is the flow of the class holding the i-th value. Every
// entry empty without observations. Requires: every percent in (0, 100].
std::vector<std::optional<double>> quantiles(std::span<const FrequencyClass> classes,
                                             std::span<const double> percents, Method method);

// quantiles() of `values` at one percent.
std::optional<double> quantile(std::span<const double> values, double percent, Method method);

}  // namespace cp::analysis::quantiles
