#include "analysis/plotting_positions.h"

namespace cp::analysis::plotting_positions {

namespace {

// The rule's a and b in F_i = (i - a) / (n + b), each the literal of its
// formula (so that Weibull's F_i and rank are exactly i / (n + 1) and
// f (n + 1)).
struct Constants {
  double a;
  double b;
};

Constants constants(Position position) {
  switch (position) {
    case Position::gringorten: return {0.44, 0.12};
    case Position::hazen: return {0.5, 0};
    case Position::cunnane: return {0.4, 0.2};
    case Position::weibull: break;
  }
  return {0, 1};
}

}  // namespace

const char* position_name(Position position) {
  switch (position) {
    case Position::weibull: return "weibull";
    case Position::gringorten: return "gringorten";
    case Position::hazen: return "hazen";
    case Position::cunnane: return "cunnane";
  }
  return "";
}

std::optional<Position> position_named(std::string_view name) {
  for (const Position position : positions)
    if (name == position_name(position)) return position;
  return std::nullopt;
}

const char* formula_text(Position position) {
  switch (position) {
    case Position::weibull: return "F=i/(n+1)";
    case Position::gringorten: return "F=(i-0.44)/(n+0.12)";
    case Position::hazen: return "F=(i-0.5)/n";
    case Position::cunnane: return "F=(i-0.4)/(n+0.2)";
  }
  return "";
}

double non_exceedance(Position position, std::size_t i, std::size_t n) {
  const Constants c = constants(position);
  return (static_cast<double>(i) - c.a) / (static_cast<double>(n) + c.b);
}

double rank_of(Position position, double f, std::size_t n) {
  const Constants c = constants(position);
  return f * (static_cast<double>(n) + c.b) + c.a;
}

}  // namespace cp::analysis::plotting_positions
