/*
 * Turns a moment fit of log10 flows into a lower and an upper flow around one quantile: K and z
 * give a quadratic whose two roots are the factors of the bounds, or a reason stands in for them.
 */
#include "analysis/frequency_factor_interval.h"

#include <cmath>

#include <boost/math/distributions/normal.hpp>

#include "common/number_text.h"

namespace cp::analysis::frequency_factor {

Interval interval(const distributions::Fitted& fitted, std::size_t count, double probability, double confidence) {
  const double mean = fitted.parameters[0];
  const double deviation = fitted.parameters[1];
  const double k =
      distributions::quantile({distributions::Distribution::pearson3, {0, 1, fitted.parameters[2]}}, probability);
  const double n = static_cast<double>(count);
  const double z = boost::math::quantile(boost::math::normal_distribution<double>(), (1 + confidence) / 2);
  const double a = 1 - z * z / (2 * (n - 1));
  // At a confidence of 0.95, z² is about 3.84: n = 2 gives a = −0.92 and no bounds, n = 3 gives a
  // = 0.04.
  if (!(a > 0))
    return {std::nullopt, k,
            "poucas mínimas (" + std::to_string(count) + ") para o nível de confiança de " +
                common::number_text(100 * confidence) + " % pelo fator de frequência"};
  const double b = k * k - z * z / n;
  const double root = std::sqrt(k * k - a * b);
  const auto flow = [&](double factor) { return std::pow(10.0, mean + factor * deviation); };
  return {Bounds{flow((k - root) / a), flow((k + root) / a)}, k, {}};
}

}  // namespace cp::analysis::frequency_factor
