/*
 * Turns loosely typed Python arguments into plain C++ choices, so that the reading after it needs
 * no Python object. whole_numbers and day_of convert a value or find it unfit, and refuse ends the
 * call at the first bad argument with a ValueError that shows the value. Nothing is kept between
 * calls. All of it calls into Python, so the caller must hold the interpreter lock.
 */
#include "python/choices.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <pybind11/stl.h>

#include "input/day_text.h"

namespace py = pybind11;

namespace cp::python {

namespace {

// The text of `value` as Python shows it, for a message.
std::string shown(const py::handle& value) { return py::repr(value).cast<std::string>(); }

[[noreturn]] void refuse(const std::string& argument, const py::handle& value, const std::string& takes) {
  throw py::value_error("valor inválido em " + argument + ": " + shown(value) + " (" + takes + ")");
}

// The whole numbers of `value`, one or a sequence of them, each in
// [least, most] and none twice; empty when it is not that.
std::optional<std::vector<int>> whole_numbers(const py::object& value, int least, int most) {
  std::vector<int> numbers;
  // An integer too large for int makes cast throw; the catch turns that into an empty result, so
  // the caller's own message names the argument.
  try {
    if (py::isinstance<py::int_>(value)) {
      numbers.push_back(value.cast<int>());
    } else if (py::isinstance<py::sequence>(value) && !py::isinstance<py::str>(value)) {
      for (const py::handle item : value) {
        if (!py::isinstance<py::int_>(item)) return std::nullopt;
        numbers.push_back(item.cast<int>());
      }
    }
  } catch (const py::cast_error&) {
    return std::nullopt;
  }
  // Each number is looked for only among those before it: in (2, 1, 2) the last 2 is found at
  // index 0, not at its own index 2, and the list is refused.
  for (std::size_t i = 0; i < numbers.size(); ++i)
    if (numbers[i] < least || numbers[i] > most ||
        std::find(numbers.begin(), numbers.begin() + static_cast<long>(i), numbers[i]) != numbers.begin() + static_cast<long>(i))
      return std::nullopt;
  // Text, None, a float and an empty sequence all arrive here with nothing collected, so meses=()
  // is refused and not read as every month.
  if (numbers.empty()) return std::nullopt;
  return numbers;
}

// The day `value` names; empty for None.
std::optional<std::chrono::sys_days> day_of(const std::string& argument, const py::object& value) {
  if (value.is_none()) return std::nullopt;
  if (py::isinstance<py::str>(value)) {
    // Text never goes on to numpy: what parse_iso_date does not accept is refused at once.
    if (const auto day = input::dated::parse_iso_date(value.cast<std::string>())) return std::chrono::sys_days(*day);
    refuse(argument, value, "uma data AAAA-MM-DD");
  }
  try {
    // With unit D the integer counts days from 1970-01-01, the epoch of sys_days, so it carries
    // over unchanged: 1970-02-01 is 31 in both.
    const py::object day = py::module_::import("numpy").attr("datetime64")(value, "D");
    return std::chrono::sys_days(std::chrono::days(day.attr("astype")("int64").cast<long>()));
  } catch (const py::error_already_set&) {
    refuse(argument, value, "uma data AAAA-MM-DD, datetime.date ou numpy.datetime64");
  }
}

}  // namespace

input::dated::ReadChoices reading_choices(const py::object& nivel) {
  const std::optional<std::vector<int>> levels = whole_numbers(nivel, 1, 2);
  if (!levels) refuse("nivel", nivel, "1 = bruto, 2 = consistido, ou os dois em ordem de preferência: (2, 1) ou (1, 2)");
  return {*levels};
}

analysis::day_selection::DayChoices counting_choices(const py::object& inicio, const py::object& fim, const py::object& meses,
                                           int ano_hidrologico, const py::object& max_falhas) {
  analysis::day_selection::DayChoices choices;
  choices.first = day_of("inicio", inicio);
  choices.last = day_of("fim", fim);
  if (choices.first && choices.last && *choices.first > *choices.last)
    throw py::value_error("o período escolhido termina antes de começar: inicio " + shown(inicio) +
                          " é depois de fim " + shown(fim));
  if (!meses.is_none()) {
    const std::optional<std::vector<int>> months = whole_numbers(meses, 1, 12);
    if (!months) refuse("meses", meses, "meses de 1 a 12, sem repetir");
    // Cleared first so that only the listed months remain: (6, 7) sets indices 5 and 6.
    choices.months.fill(false);
    for (const int month : *months) choices.months[static_cast<std::size_t>(month - 1)] = true;
  }
  if (ano_hidrologico < 1 || ano_hidrologico > 12)
    refuse("ano_hidrologico", py::int_(ano_hidrologico), "o mês em que o ano hidrológico começa, de 1 a 12");
  choices.hydrological_year_start = static_cast<unsigned>(ano_hidrologico);
  if (max_falhas.is_none()) return choices;
  const bool number = py::isinstance<py::int_>(max_falhas) || py::isinstance<py::float_>(max_falhas);
  const double percent = number ? max_falhas.cast<double>() : -1;
  // The negated range also refuses NaN, for which both comparisons are false, and the -1 given to
  // a value that is no number.
  if (!(percent >= 0 && percent <= 100))
    refuse("max_falhas", number ? py::object(py::float_(percent)) : max_falhas, "uma percentagem de 0 a 100");
  choices.max_missing_percent = percent;
  return choices;
}

}  // namespace cp::python
