// How fast a curve of millions of classes is drawn: the thinning of its step
// line, the chart the window shows and a whole PNG picture, for curves of
// 10 000 up to 5 million classes (median of 5 runs after a warm-up), with the
// points the chart holds. Runs on the offscreen platform.
// Usage: curve_plot_bench [largest class count]
#include <QApplication>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "bench/bench_clock.h"
#include "plot/curve_chart.h"
#include "plot/curve_image.h"
#include "plot/step_line.h"

using namespace cp;

namespace {

// `count` classes from the largest flow down, 1 to 20 observations each,
// the flows falling over five decades as a river's do.
analysis::FlowDurationCurve generated_curve(int count) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> observations(1, 20);
  std::vector<analysis::FrequencyClass> classes;
  classes.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const long double flow = 1e4L * std::pow(1e-5L, static_cast<long double>(i) / count);
    classes.push_back({flow, observations(random), 0, 0});
  }
  const std::vector<double> percents(analysis::reference_flows::default_percents.begin(),
                                     analysis::reference_flows::default_percents.end());
  return analysis::describe_curve(std::move(classes), percents, std::nullopt);
}

}  // namespace

int main(int argc, char** argv) {
  const int largest = argc > 1 ? std::atoi(argv[1]) : 5'000'000;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);
  std::setlocale(LC_NUMERIC, "C");

  std::printf("%10s %10s %12s %12s %12s\n", "classes", "points", "thinning s", "chart s", "PNG s");
  for (int count = 10'000; count <= largest; count *= 10) {
    for (const int classes : {count, count * 5}) {
      if (classes > largest) break;
      const analysis::FlowDurationCurve curve = generated_curve(classes);
      std::size_t points = 0;
      const double thinning = bench::median_seconds(5, [&] {
        points = plot::drawn_step_line(curve, plot::image_width).size();
      });
      const double chart = bench::median_seconds(5, [&] {
        plot::CurveChart drawn(QStringLiteral("BENCH"), curve, 2560);
      });
      const double picture = bench::median_seconds(5, [&] {
        plot::curve_image(QStringLiteral("BENCH"), curve, plot::ImageFormat::png);
      });
      std::printf("%10d %10zu %12.4f %12.4f %12.4f\n", classes, points, thinning, chart, picture);
    }
  }
  std::printf("peak memory: %.0f MB\n", static_cast<double>(bench::peak_resident_bytes()) / 1e6);
  return 0;
}
