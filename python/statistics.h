// The module's statistics: each calls the core function the batch front end
// calls for the same output (the frequency table of --csv, the reference
// flows of --resumo, --minimas-anuais, --vazoes-minimas, --curvas-mensais,
// --curvas-anuais, --falhas) and gives its figures as a table of columns
// (tables.h), so that a notebook gets the batch's numbers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <pybind11/pybind11.h>

#include "analysis/quantile_method.h"
#include "python/series.h"

namespace cp::python {

// The flows a curve is made of: a Series' counted flows, or the values of
// a sequence or array of numbers with its NaN (missing) left out.
std::vector<double> curve_values(const pybind11::object& values);

// The method named "classe", "weibull", "tipo7" or "hazen". Raises
// ValueError otherwise.
analysis::quantiles::Method quantile_method(const std::string& metodo);

// classe: the frequency table (vazao, nobs, frel, facu), from the largest
// flow down; weibull, tipo7, hazen: every value from the largest down
// (vazao) at its plotting position, quantiles::plotting_percent (permanencia). Raises "Floating point
// overflow" for a flow of magnitude 2^127 or more.
pybind11::dict curve(const std::vector<double>& values, analysis::quantiles::Method method);

// Qp at each of `percents` (percentil, vazao; NaN without values): by
// classe off the classes, by the others off the values as given. Raises
// ValueError for a percent outside (0, 100], and as curve().
pybind11::dict reference_flows(const std::vector<double>& values, const std::vector<double>& percents,
                               analysis::quantiles::Method method);

// The D-day minimum of each year kept (ano_hidrologico, minima, ultimo_dia).
// Raises analysis::low_flows::annual_minima's errors.
pybind11::dict annual_minima(const Series& series, int duration);

// How Q(D,T) is fitted and assessed, as --ajuste, --confianca,
// --reamostras and --semente.
struct FitChoices {
  std::string fit = "momentos";
  double confidence = 90;
  int resamples = 1000;
  std::uint64_t seed = 20260101;
};

// Q(D,T) by each method named in `methods` (all when empty), in the order
// of analysis::low_flows::methods, with the columns of --vazoes-minimas:
// distribuicao, duracao, retorno, vazao (NaN when not given), parametros
// (the fit, or why there is no flow), anos_sem_minima, then ajuste and each
// fit's assessment by `choices` (NaN or empty where there is none), the
// empirical one by the plotting positions named `position` (as
// --posicao). Raises ValueError for an unknown method, position or fitting
// method, a return period of 1 or less or a level, resamples outside
// --confianca's and --reamostras' ranges, and
// analysis::dated_figures::low_flow_figures's errors.
pybind11::dict low_flows(const Series& series, int duration, double return_period,
                         const std::vector<std::string>& methods, const std::string& position,
                         const FitChoices& choices = {});

// Each calendar month's curve: mes, n, Q<p> at each of `percents` (NaN
// without a flow), nota. Raises as reference_flows() for the percents.
pybind11::dict monthly_curves(const Series& series, const std::vector<double>& percents,
                              analysis::quantiles::Method method);

// Each year's Q1 to Q99 and the band across the years, one row each as in
// --curvas-anuais: ano_hidrologico (the year, or "mediana", "p10", "p90"),
// n, Q1 ... Q99.
pybind11::dict annual_curves(const Series& series, analysis::quantiles::Method method);

// The gap report, one row per hydrological year: ano_hidrologico, inicio,
// fim, dias, presentes, falhas, falhas_percentual, usado.
pybind11::dict gap_report(const Series& series);

}  // namespace cp::python
