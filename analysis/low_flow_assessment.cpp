#include "analysis/low_flow_assessment.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

#include "analysis/bootstrap.h"
#include "analysis/distributions.h"
#include "analysis/fit_tests.h"
#include "analysis/frequency_factor_interval.h"
#include "analysis/l_moment_check.h"
#include "analysis/tabulated_quantile.h"

namespace cp::analysis::low_flow_assessment {

namespace {

using low_flows::LowFlow;

void add_note(LowFlow& flow, const std::string& note) {
  if (note.empty()) return;
  if (!flow.interval_note.empty()) flow.interval_note += " / ";
  flow.interval_note += note;
}

// The bootstrap's interval of `flow`, its resamples drawn from the fitted
// distribution and fitted again by `flow`'s method and `settings`.
void bootstrap_interval(LowFlow& flow, std::size_t count, double return_period,
                        const low_flows::LowFlowSettings& settings) {
  const bootstrap::TabulatedQuantile positive(*flow.fitted);
  const double p0 = flow.zero_share;
  const auto draw = [&positive, p0](double u) { return u <= p0 ? 0.0 : positive((u - p0) / (1 - p0)); };
  const low_flows::Method method = flow.method;
  const auto refit = [method, return_period, &settings](std::span<double> sample, double) {
    return low_flows::low_flow(sample, return_period, method, settings).flow;
  };
  const bootstrap::Interval interval = bootstrap::interval(count, draw, refit, 1 / return_period, settings.interval);
  flow.bounds = interval.bounds;
  add_note(flow, interval.reason);
}

// The frequency-factor interval of log-Pearson III by moments, at the
// positive minima's conditional probability for a mixed distribution.
void frequency_factor_interval(LowFlow& flow, std::size_t positive_count, double return_period,
                               const low_flows::LowFlowSettings& settings) {
  const double f = 1 / return_period;
  const double p0 = flow.zero_share;
  if (!(f > p0)) {
    flow.frequency_factor_bounds = bootstrap::Bounds{0, 0};
    return;
  }
  const frequency_factor::Interval interval = frequency_factor::interval(
      *flow.fitted, positive_count, (f - p0) / (1 - p0), settings.interval.confidence);
  if (interval.bounds) flow.frequency_factor_bounds = bootstrap::Bounds{interval.bounds->lower, interval.bounds->upper};
  add_note(flow, interval.reason);
}

// x(F) of a fitted distribution whose zero minima have the share p0.
double mixed_quantile(const distributions::Fitted& fitted, double p0, double probability) {
  return probability <= p0 ? 0.0 : distributions::quantile(fitted, (probability - p0) / (1 - p0));
}

}  // namespace

std::optional<Band> band(const LowFlow& flow, std::span<const double> minima, std::span<const double> probabilities,
                         const low_flows::LowFlowSettings& settings) {
  if (!flow.fitted) return std::nullopt;
  const bootstrap::TabulatedQuantile positive(*flow.fitted);
  const double p0 = flow.zero_share;
  low_flows::LowFlowSettings refit = settings;
  refit.assess = false;
  bootstrap::Uniforms uniforms(settings.interval.seed);
  std::vector<double> sample(minima.size());
  std::vector<std::vector<double>> flows(probabilities.size());
  std::size_t failed = 0;
  for (std::size_t r = 0; r < settings.interval.resamples; ++r) {
    for (double& value : sample) {
      const double u = uniforms.next();
      value = u <= p0 ? 0.0 : positive((u - p0) / (1 - p0));
    }
    const LowFlow again = low_flows::low_flow(sample, 2, flow.method, refit);
    if (!again.fitted) {
      ++failed;
      continue;
    }
    for (std::size_t i = 0; i < probabilities.size(); ++i)
      flows[i].push_back(mixed_quantile(*again.fitted, again.zero_share, probabilities[i]));
  }
  if (2 * failed > settings.interval.resamples) return std::nullopt;
  const double tail = (1 - settings.interval.confidence) / 2;
  Band result;
  for (std::vector<double>& at : flows) {
    std::sort(at.begin(), at.end());
    result.lower.push_back(bootstrap::linear_quantile(at, tail));
    result.upper.push_back(bootstrap::linear_quantile(at, 1 - tail));
  }
  return result;
}

void assess(std::vector<LowFlow>& flows, std::span<const double> minima, double return_period,
            const low_flows::LowFlowSettings& settings) {
  std::vector<double> positive;
  std::copy_if(minima.begin(), minima.end(), std::back_inserter(positive), [](double x) { return x != 0; });
  std::vector<std::optional<fit_tests::FitStatistics>> statistics(flows.size());
  for (std::size_t i = 0; i < flows.size(); ++i) {
    LowFlow& flow = flows[i];
    if (!flow.fitted) continue;
    const std::span<const double> fitted_to = flow.zero_share > 0 ? std::span<const double>(positive) : minima;
    flow.statistics = fit_tests::fit_statistics(fitted_to, *flow.fitted);
    if (const auto check = l_moments::ratio_check(flow.fitted->distribution, fitted_to))
      flow.ratio_distance = check->distance;
    bootstrap_interval(flow, minima.size(), return_period, settings);
    if (flow.method == low_flows::Method::log_pearson3 && settings.fit == low_flows::FitMethod::moments)
      frequency_factor_interval(flow, fitted_to.size(), return_period, settings);
    statistics[i] = flow.statistics;
  }
  const std::vector<std::size_t> order = fit_tests::ranking(statistics);
  for (std::size_t place = 0; place < order.size(); ++place) flows[order[place]].rank = place + 1;
}

}  // namespace cp::analysis::low_flow_assessment
