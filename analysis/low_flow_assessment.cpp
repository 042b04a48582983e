/*
 * Completes flows that are already fitted with their test statistics, L-moment distance, intervals
 * and rank, and builds a confidence band over many probabilities. Zero minima make a mixture: the
 * fitted distribution describes the positive ones and zero_share is the probability of a zero, so
 * resamples are drawn from both together. Fits are assessed in parallel and ranked once they have
 * all finished, because a rank compares their statistics. Flows without a fit are neither assessed
 * nor given a band.
 */
#include "analysis/low_flow_assessment.h"

#include <algorithm>
#include <functional>
#include <future>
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

// Joins reasons with a slash, so that the bootstrap's note survives when the frequency-factor
// interval adds its own.
void add_note(LowFlow& flow, const std::string& note) {
  if (note.empty()) return;
  if (!flow.interval_note.empty()) flow.interval_note += " / ";
  flow.interval_note += note;
}

// x(F) of a distribution whose zero minima have the share p0, the positive
// ones' x(F) being `positive`.
template <typename Quantile>
double mixed_quantile(const Quantile& positive, double p0, double probability) {
  // With p0 = 0.2, a probability of 0.1 gives 0 and one of 0.6 gives the positive quantile at
  // 0.4/0.8 = 0.5. The first branch also keeps p0 = 1 from dividing by zero.
  return probability <= p0 ? 0.0 : positive((probability - p0) / (1 - p0));
}

// The bootstrap's interval of `flow`, its resamples drawn from the fitted
// distribution and fitted again by `flow`'s method and `settings`.
void bootstrap_interval(LowFlow& flow, std::size_t count, double return_period,
                        const low_flows::LowFlowSettings& settings) {
  const bootstrap::TabulatedQuantile positive(*flow.fitted);
  const double p0 = flow.zero_share;
  const auto draw = [&positive, p0](double u) { return mixed_quantile(positive, p0, u); };
  const low_flows::Method method = flow.method;
  // The probability argument is ignored because the refit works from return_period; the 1 /
  // return_period passed below must therefore stay in step with it.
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
  // At or below p0 the mixture's quantile is 0, so both bounds are 0 and no conditional
  // probability exists. For a return period of 10, p0 = 0.15 ends here, while p0 = 0.05 goes on
  // with 0.05/0.95 = 0.053.
  if (!(f > p0)) {
    flow.frequency_factor_bounds = bootstrap::Bounds{0, 0};
    return;
  }
  const frequency_factor::Interval interval = frequency_factor::interval(
      *flow.fitted, positive_count, (f - p0) / (1 - p0), settings.interval.confidence);
  if (interval.bounds) flow.frequency_factor_bounds = bootstrap::Bounds{interval.bounds->lower, interval.bounds->upper};
  add_note(flow, interval.reason);
}

}  // namespace

std::optional<Band> band(const LowFlow& flow, std::span<const double> minima, std::span<const double> probabilities,
                         const low_flows::LowFlowSettings& settings) {
  if (!flow.fitted) return std::nullopt;
  const bootstrap::TabulatedQuantile positive(*flow.fitted);
  const double p0 = flow.zero_share;
  low_flows::LowFlowSettings refit = settings;
  refit.assess = false;
  const low_flows::Method method = flow.method;
  const bootstrap::Intervals intervals = bootstrap::intervals(
      minima.size(), [&positive, p0](double u) { return mixed_quantile(positive, p0, u); },
      [method, &refit](std::span<double> sample, std::span<const double> at, std::span<double> flows) {
        // The return period of 2 does not affect the band: just the fit and the zero share are
        // read from the answer, and the flows are computed below at the requested probabilities.
        const LowFlow again = low_flows::low_flow(sample, 2, method, refit);
        if (!again.fitted) return false;
        const auto quantile = [&again](double p) { return distributions::quantile(*again.fitted, p); };
        // Uses the resample's own share of zeros, not p0, so the band also reflects how uncertain
        // that share is.
        for (std::size_t i = 0; i < at.size(); ++i) flows[i] = mixed_quantile(quantile, again.zero_share, at[i]);
        return true;
      },
      probabilities, settings.interval);
  if (intervals.bounds.empty()) return std::nullopt;
  Band result;
  for (const bootstrap::Bounds& bounds : intervals.bounds) {
    result.lower.push_back(bounds.lower);
    result.upper.push_back(bounds.upper);
  }
  return result;
}

void assess(std::vector<LowFlow>& flows, std::span<const double> minima, double return_period,
            const low_flows::LowFlowSettings& settings) {
  std::vector<double> positive;
  std::copy_if(minima.begin(), minima.end(), std::back_inserter(positive), [](double x) { return x != 0; });
  // Each fit is assessed on a thread of its own: they share nothing but
  // the minima, read only, and each bootstrap draws from its own generator
  // of the same seed, so the answers are those of one thread.
  const auto assess_one = [&](LowFlow& flow) {
    // The statistics must see the values the distribution was fitted to, hence the positive minima
    // when there are zeros.
    const std::span<const double> fitted_to = flow.zero_share > 0 ? std::span<const double>(positive) : minima;
    flow.statistics = fit_tests::fit_statistics(fitted_to, *flow.fitted);
    if (const auto check = l_moments::ratio_check(flow.fitted->distribution, fitted_to))
      flow.ratio_distance = check->distance;
    // Takes the count of all minima, zeros included, since the draws produce zeros as well.
    bootstrap_interval(flow, minima.size(), return_period, settings);
    if (flow.method == low_flows::Method::log_pearson3 && settings.fit == low_flows::FitMethod::moments)
      frequency_factor_interval(flow, fitted_to.size(), return_period, settings);
  };
  std::vector<std::future<void>> assessed;
  // std::ref makes each thread write into the vector's own element; flows must not be resized
  // until the threads are done.
  for (LowFlow& flow : flows)
    if (flow.fitted) assessed.push_back(std::async(std::launch::async, assess_one, std::ref(flow)));
  // Waits for each thread and rethrows an exception raised in it.
  for (std::future<void>& done : assessed) done.get();
  std::vector<std::optional<fit_tests::FitStatistics>> statistics;
  // Flows without a fit keep their place here, so that the positions in the ranking are indices
  // into flows.
  for (const LowFlow& flow : flows) statistics.push_back(flow.statistics);
  const std::vector<std::size_t> order = fit_tests::ranking(statistics);
  // An order of {2, 0} gives flows[2] rank 1 and flows[0] rank 2; a flow absent from it keeps the
  // rank it had.
  for (std::size_t place = 0; place < order.size(); ++place) flows[order[place]].rank = place + 1;
}

}  // namespace cp::analysis::low_flow_assessment
