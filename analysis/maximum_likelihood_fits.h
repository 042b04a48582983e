// Maximum-likelihood fits of the distributions of minima: the parameters
// that maximise the sum of distributions::log_density over the minima, by
// closed forms and bracketed roots where the likelihood equations allow,
// else by the Nelder–Mead simplex from a given start (the moments fit).
// A fit that has no maximum or does not converge gives the reason instead,
// never a NaN. Written up in docs/low_flows.md.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "analysis/distributions.h"

namespace cp::analysis::maximum_likelihood {

// The most steps of the simplex in one fit, its restarts included.
inline constexpr int most_iterations = 3000;

struct Fit {
  std::optional<distributions::Fitted> fitted;  // admissible, with every minimum inside its support
  std::string reason;                           // why there is no fit; empty with one
};

// The maximum-likelihood parameters of start.distribution for `minima`.
// Lognormal: the mean and the deviation (over n) of ln x. Weibull: the
// shape by a bracketed root of its likelihood equation, then the scale.
// Gumbel: the scale by a bracketed root, then the location. Log-Pearson
// III: the Pearson III of log10 x by the likelihood of the logarithms.
// The three-parameter ones, and that Pearson III, by the simplex from
// start.parameters. Requires: minima.size() >= 2 and admissible(start).
// Gives no fit, with the reason, for equal minima ("mínimas todas iguais:
// desvio padrão nulo"), a minimum of zero or less where the logarithm is
// taken ("há mínima nula ou negativa: o logaritmo não se define"), a
// likelihood without a maximum ("a verossimilhança não tem máximo: ...":
// a shape whose density is infinite at the bound, a bound that closes on
// the smallest minimum), a search that does not converge ("o ajuste por
// máxima verossimilhança não converge em 3000 iterações", or "...: ..."
// with the cause), and parameters that leave a minimum outside or are not
// finite ("o ajuste não dá um valor finito"). Raises nothing.
Fit fit(std::span<const double> minima, const distributions::Fitted& start);

}  // namespace cp::analysis::maximum_likelihood
