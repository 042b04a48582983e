// The parametric bootstrap of Q7,10 with 1000 resamples of 100 minima, for
// each distribution refitted by moments (low_flows::low_flow), or by the
// fitting method named as the argument (momentos, lmomentos, mv): the
// median time of 5 runs with the draws by TabulatedQuantile, and the time
// of the draws alone (with a refit that does nothing) by
// distributions::quantile and by the table.
// bench/numpy_bootstrap_reference.py times the same job for the Gumbel and
// log-normal and log-Pearson III with numpy and SciPy.
#include <cstdio>
#include <cstring>
#include <optional>
#include <span>

#include "analysis/bootstrap.h"
#include "analysis/distributions.h"
#include "analysis/low_flow_fits.h"
#include "analysis/tabulated_quantile.h"
#include "bench_clock.h"

using namespace cp;

namespace {

using analysis::distributions::Distribution;
using analysis::distributions::Fitted;
using analysis::low_flows::Method;

struct Case {
  Fitted drawn;
  Method refit;
};

}  // namespace

int main(int argc, char** argv) {
  analysis::low_flows::LowFlowSettings settings;
  for (const auto fit : {analysis::low_flows::FitMethod::moments, analysis::low_flows::FitMethod::l_moments,
                         analysis::low_flows::FitMethod::maximum_likelihood})
    if (argc > 1 && std::strcmp(argv[1], analysis::low_flows::fit_method_name(fit)) == 0) settings.fit = fit;
  std::printf("refitted by %s\n", analysis::low_flows::fit_method_name(settings.fit));
  constexpr std::size_t years = 100;
  constexpr double probability = 0.1;
  const Case cases[] = {
      {{Distribution::weibull, {2.1, 13.4, 0}}, Method::weibull},
      {{Distribution::gumbel, {12.0, 2.5, 0}}, Method::gumbel},
      {{Distribution::lognormal, {2.4, 0.25, 0}}, Method::lognormal},
      {{Distribution::log_pearson3, {1.02, 0.11, -0.37}}, Method::log_pearson3},
      {{Distribution::gev, {12.0, 2.5, 0.2}}, Method::gev},
      {{Distribution::weibull3, {3.0, 2.0, 9.0}}, Method::weibull3},
      {{Distribution::pearson3, {11.0, 2.7, 0.3}}, Method::pearson3},
      {{Distribution::lognormal3, {2.0, 2.1, 0.3}}, Method::lognormal3},
  };
  std::printf("%-13s %9s %9s %9s %7s  %s\n", "distribution", "total_ms", "exact_ms", "table_ms", "failed",
              "interval");
  for (const Case& c : cases) {
    const auto exact = [&c](double u) { return analysis::distributions::quantile(c.drawn, u); };
    const analysis::bootstrap::Refit refit = [&c, &settings](std::span<double> sample, double f) {
      return analysis::low_flows::low_flow(sample, 1 / f, c.refit, settings).flow;
    };
    const analysis::bootstrap::Refit nothing = [](std::span<double> sample, double) {
      return std::optional<double>(sample[0]);
    };
    // The table is made inside each timed run, as the bootstrap of a fit makes it.
    const auto run = [&](const analysis::bootstrap::Refit& each) {
      const analysis::bootstrap::TabulatedQuantile table(c.drawn);
      return analysis::bootstrap::interval(years, [&table](double u) { return table(u); }, each, probability);
    };
    analysis::bootstrap::Interval answer;
    const double total = bench::median_seconds(5, [&] { answer = run(refit); });
    const double table_draws = bench::median_seconds(5, [&] { run(nothing); });
    const double exact_draws =
        bench::median_seconds(5, [&] { analysis::bootstrap::interval(years, exact, nothing, probability); });
    std::printf("%-13s %9.2f %9.2f %9.2f %7zu  ", analysis::distributions::distribution_name(c.drawn.distribution),
                total * 1e3, exact_draws * 1e3, table_draws * 1e3, answer.failed);
    if (answer.bounds)
      std::printf("%.4g %.4g\n", answer.bounds->lower, answer.bounds->upper);
    else
      std::printf("%s\n", answer.reason.c_str());
  }
}
