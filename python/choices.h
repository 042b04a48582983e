// The keyword arguments of the module's `ler`, checked and turned into the
// choices of reading and counting a dated file (the batch front end's
// --nivel, --inicio, --fim, --meses, --ano-hidrologico and --max-falhas).
// A value outside its range raises ValueError naming the argument and what
// it takes, as the batch front end names its option.
#pragma once

#include <pybind11/pybind11.h>

#include "analysis/day_selection.h"
#include "input/dated_file.h"

namespace cp::python {

// `nivel`: 1 or 2, or a sequence of them in order of preference, none twice.
input::dated::ReadChoices reading_choices(const pybind11::object& nivel);

// `inicio`, `fim`: None, "AAAA-MM-DD", a datetime.date or a numpy
// datetime64; `meses`: None (all) or a sequence of months 1..12, none
// twice; `ano_hidrologico`: 1..12; `max_falhas`: None (not given: the
// curve keeps every year, the low flows drop a year above 5 % missing, as
// without --max-falhas) or a percent 0..100.
analysis::day_selection::DayChoices counting_choices(const pybind11::object& inicio, const pybind11::object& fim,
                                           const pybind11::object& meses, int ano_hidrologico,
                                           const pybind11::object& max_falhas);

}  // namespace cp::python
