// The flow-duration curve at a glance, read from the frequency table: the
// reference flows Qp (the largest flow equalled or exceeded at least p% of
// the time, without interpolation) and a summary of the series. Pure data,
// no window: the batch front end prints it and a plot is drawn from it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "analysis/frequency_table.h"
#include "analysis/import_facts.h"
#include "analysis/quantile_method.h"
#include "platform/table/table.h"

namespace cp::analysis::reference_flows {

// Shown wherever reference flows appear.
inline constexpr const char* rule_text =
    "sem interpolação: vazão da primeira classe com frequência acumulada ≥ p%";

inline constexpr std::array<double, 6> default_percents = {5, 10, 50, 90, 95, 98};

}  // namespace cp::analysis::reference_flows

namespace cp::analysis {

// The classes of `frequency_table`, in its record order
// (from the largest flow down after "&Frequência"), each field widened
// exactly from the table's value. Raises "Cannot perform this operation on
// a closed dataset" when the table is closed and "Field '%s' not found"
// when it lacks one of vazao, nobs, frel, facu.
std::vector<FrequencyClass> read_frequency_classes(const platform::Table& frequency_table);

struct ReferenceFlow {
  double percent;
  std::optional<long double> vazao;  // empty without observations
};

// Figures of a series that has at least one observation.
struct FlowStatistics {
  long double largest;
  long double smallest;
  long double mean;            // weighted by the classes' counts
  long double zero_share;      // percent of the observations whose flow is exactly 0
  long double negative_share;  // percent of the observations below 0
};

// What one value of the series stands for: a day or a month.
enum class ValueStep { daily, monthly };

struct CurveSummary {
  std::int64_t observations = 0;  // the sum of the counts
  std::int64_t classes = 0;
  std::optional<FlowStatistics> flows;        // empty without observations
  std::optional<std::int64_t> missing_slots;  // station files only
  // Daily station loads only: of the missing slots, those of days every
  // year has and those of the 29th of February (the others are no day).
  std::optional<std::int64_t> missing_calendar_days;
  std::optional<std::int64_t> missing_february_29;
  std::optional<ImportFacts> import;  // imports only: what was read and counted
  // What the load read: a station file's daily or monthly values, a text
  // series' or an import's daily ones; empty when the loader did not say.
  std::optional<ValueStep> values;
};

CurveSummary summarize_curve(std::span<const FrequencyClass> classes,
                             std::optional<std::int64_t> missing_slots);

// Everything a plot or a printed summary needs: the classes (the curve's
// steps), the reference flows asked for, the summary and the flows' unit.
struct FlowDurationCurve {
  std::vector<FrequencyClass> classes;
  std::vector<ReferenceFlow> reference_flows;
  CurveSummary summary;
  std::string unit;  // UTF-8 ("m³/s" for an import); empty when the input does not say (the legacy files)
  // A dated series' counted flows as read, in any order, which the
  // plotting-position methods (weibull, tipo7, hazen) read in place of the classes' six-byte flows; empty for
  // a legacy input, whose values are six-byte reals already.
  std::vector<double> values{};
};

// Requires: every percent in (0, 100].
FlowDurationCurve describe_curve(std::vector<FrequencyClass> classes, std::span<const double> percents,
                                 std::optional<std::int64_t> missing_slots);

// Qp of `curve` at each of `percents` by `method`: quantiles::quantiles of
// its classes, but for the plotting-position methods (every one but
// classe) of its values when it has them. Requires:
// every percent in (0, 100].
std::vector<std::optional<double>> curve_quantiles(const FlowDurationCurve& curve, std::span<const double> percents,
                                                   quantiles::Method method);

// The reference flows of `curve` read by `method`: its own for classe;
// for the others, at the same percents, curve_quantiles.
std::vector<ReferenceFlow> reference_flows_by(const FlowDurationCurve& curve, quantiles::Method method);

}  // namespace cp::analysis
