// The plotting positions of the annual minima: the non-exceedance
// probability F_i given to the i-th smallest of n, by the rule that
// --posicao names (Weibull, Gringorten, Hazen, Cunnane). The empirical
// Q(D,T) interpolates between these F_i; the rules are written up in
// docs/low_flows.md.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace cp::analysis::plotting_positions {

// Each rule is F_i = (i - a) / (n + b), with b = 1 - 2a.
enum class Position {
  weibull,     // "weibull": F_i = i / (n + 1)
  gringorten,  // "gringorten": F_i = (i - 0.44) / (n + 0.12)
  hazen,       // "hazen": F_i = (i - 0.5) / n
  cunnane,     // "cunnane": F_i = (i - 0.4) / (n + 0.2)
};

inline constexpr std::array<Position, 4> positions = {Position::weibull, Position::gringorten, Position::hazen,
                                                      Position::cunnane};

// The rule's name in the outputs and on the command line: "weibull",
// "gringorten", "hazen", "cunnane".
const char* position_name(Position position);

// The rule of that name, or empty for any other text.
std::optional<Position> position_named(std::string_view name);

// The rule as the empirical Q(D,T)'s parameters write it: "F=i/(n+1)",
// "F=(i-0.44)/(n+0.12)", "F=(i-0.5)/n", "F=(i-0.4)/(n+0.2)".
const char* formula_text(Position position);

// F_i of the i-th smallest of n values. Requires: 1 <= i <= n.
double non_exceedance(Position position, std::size_t i, std::size_t n);

// Where `f` falls among the F_i, as a real i: f (n + b) + a, the inverse
// of non_exceedance(). Requires: n > 0.
double rank_of(Position position, double f, std::size_t n);

}  // namespace cp::analysis::plotting_positions
