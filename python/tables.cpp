/*
 * Copies C++ vectors into numpy arrays and hands a finished dict of them to Python as it is or as
 * a DataFrame. Absent numbers and dates get numpy's own markers, NaN and NaT, so a column keeps
 * its type and length.
 */
#include "python/tables.h"

#include <cmath>
#include <limits>

namespace py = pybind11;

namespace cp::python {

py::array dates_array(const std::vector<std::chrono::sys_days>& days) {
  py::array_t<std::int64_t> counts(static_cast<py::ssize_t>(days.size()));
  auto out = counts.mutable_unchecked<1>();
  for (std::size_t i = 0; i < days.size(); ++i)
    out(static_cast<py::ssize_t>(i)) = days[i].time_since_epoch().count();
  // sys_days counts days from 1970-01-01, as datetime64[D] does in 64 bits, so the view relabels
  // the numbers without converting them: 1 reads as 1970-01-02.
  return counts.attr("view")("datetime64[D]");
}

py::array dates_array(const std::vector<std::optional<std::chrono::sys_days>>& days) {
  py::array_t<std::int64_t> counts(static_cast<py::ssize_t>(days.size()));
  auto out = counts.mutable_unchecked<1>();
  for (std::size_t i = 0; i < days.size(); ++i)
    out(static_cast<py::ssize_t>(i)) =
        days[i] ? days[i]->time_since_epoch().count() : std::numeric_limits<std::int64_t>::min();  // NaT
  return counts.attr("view")("datetime64[D]");
}

py::array_t<double> values_array(const std::vector<std::optional<double>>& values) {
  py::array_t<double> array(static_cast<py::ssize_t>(values.size()));
  auto out = array.mutable_unchecked<1>();
  for (std::size_t i = 0; i < values.size(); ++i) out(static_cast<py::ssize_t>(i)) = values[i].value_or(NAN);
  return array;
}

py::array texts_array(const std::vector<std::string>& texts) {
  py::list items;
  for (const std::string& text : texts) items.append(py::str(text));
  // Without the object dtype numpy would choose a fixed-width text type.
  return py::module_::import("numpy").attr("array")(items, py::arg("dtype") = "O");
}

void check_form(const std::string& como) {
  if (como != "numpy" && como != "pandas")
    throw py::value_error("valor inválido em como: '" + como + "' (\"numpy\" ou \"pandas\")");
}

py::object table_as(const py::dict& columns, const std::string& como) {
  // Checked first, so an unknown form never reaches the pandas import.
  check_form(como);
  if (como == "numpy") return columns;
  return py::module_::import("pandas").attr("DataFrame")(columns);
}

}  // namespace cp::python
