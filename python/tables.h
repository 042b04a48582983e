// What the module hands Python: numpy arrays made from the core's vectors
// (dates as datetime64[D], missing flows as NaN) and tables of named
// columns, given as a dict of arrays or, asked for with como="pandas", as
// a pandas DataFrame of the same columns.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

namespace cp::python {

// The days as numpy datetime64[D].
pybind11::array dates_array(const std::vector<std::chrono::sys_days>& days);

// The days as numpy datetime64[D], an empty one as NaT.
pybind11::array dates_array(const std::vector<std::optional<std::chrono::sys_days>>& days);

// The values as float64, an empty one as NaN.
pybind11::array_t<double> values_array(const std::vector<std::optional<double>>& values);

// The values as numpy, copied.
template <typename T>
pybind11::array_t<T> plain_array(const std::vector<T>& values) {
  return pybind11::array_t<T>(static_cast<pybind11::ssize_t>(values.size()), values.data());
}

// The texts as a numpy array of Python strings (dtype object).
pybind11::array texts_array(const std::vector<std::string>& texts);

// `columns` in the form `como` names: themselves for "numpy", a pandas
// DataFrame for "pandas" (ImportError without pandas). Raises as
// check_form() for another form.
pybind11::object table_as(const pybind11::dict& columns, const std::string& como);

// Raises ValueError "valor inválido em como: <como> (\"numpy\" ou \"pandas\")"
// for any other form.
void check_form(const std::string& como);

}  // namespace cp::python
