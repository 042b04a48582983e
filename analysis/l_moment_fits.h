// The distributions of minima fitted by L-moments (Hosking 1990; Hosking and
// Wallis 1997): the parameters whose first L-moments and τ3 are those of the
// minima (of their logarithms for weibull, lognormal and log-pearson3), in
// the order and sense of analysis/distributions.h, or the reason there are
// none. The formulas are written up in docs/low_flows.md.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "analysis/distributions.h"
#include "analysis/l_moments.h"

namespace cp::analysis::l_moments {

// The L-moments a fit of `distribution` matches: of the minima, of their
// natural logarithms (weibull, lognormal) or of their decimal ones
// (log_pearson3); none when a minimum is 0 or less for the logarithmic ones.
// Requires: minima.size() >= 4.
std::optional<Sample> fitted_sample(distributions::Distribution distribution, std::span<const double> minima);

// A fit, or the reason, in the users' words, that there is none.
struct Fit {
  std::optional<distributions::Fitted> fitted;  // admissible when given
  std::string reason;                           // empty when fitted
};

// `distribution` fitted to `minima` by L-moments. Requires: minima.size() >=
// 4. Raises nothing: no fit when the minima are all equal ("mínimas todas
// iguais: desvio padrão nulo"), when a logarithm is not defined ("há mínima
// nula ou negativa: o logaritmo não se define"), when no shape has the
// sample's t3 ("t3=<t3> fora do alcance do ajuste"; weibull3 also when t3
// is not above the Gumbel's, lognormal3 when it is not positive), when a
// fitted bound leaves a minimum outside ("o limite inferior (<b>) fica
// acima da menor mínima (<x>)", and the upper one's), or when the numbers
// do not converge ("o ajuste não converge").
Fit fit(distributions::Distribution distribution, std::span<const double> minima);

}  // namespace cp::analysis::l_moments
