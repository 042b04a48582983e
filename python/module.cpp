// The module curva_permanencia: pybind11 bindings of the core's dated
// readers, day selection and statistics, with the docstrings Python shows.
// Every statistic is the batch front end's function for the same output
// (statistics.h); the core's errors become curva_permanencia.Erro with the
// tool's message, its full stop included.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include "analysis/dated_figures.h"
#include "analysis/reference_flows.h"
#include "input/day_text.h"
#include "platform/errors.h"
#include "python/choices.h"
#include "python/series.h"
#include "python/statistics.h"
#include "python/tables.h"

namespace py = pybind11;
using namespace py::literals;

namespace cp::python {

namespace {

// The switch has no default, so a compiler that warns of unhandled enumerators points here when a
// format is added. date_value_csv leaves through the return after the switch.
const char* format_name(input::dated::Format format) {
  switch (format) {
    case input::dated::Format::hidroweb: return "hidroweb";
    case input::dated::Format::usgs_rdb: return "usgs_rdb";
    case input::dated::Format::grdc: return "grdc";
    case input::dated::Format::zip: return "zip";
    case input::dated::Format::date_value_csv: break;
  }
  return "csv";
}

// The dates are counted from first_day, one per entry of flows, missing days included, so an index
// means the same day in datas, vazoes, niveis and situacoes. Three flows from 2001-02-27 give 27
// and 28 February and 1 March.
std::vector<std::chrono::sys_days> days_covered(const input::dated::DailySeries& series) {
  std::vector<std::chrono::sys_days> days;
  for (std::size_t i = 0; i < series.flows.size(); ++i)
    days.push_back(series.first_day + std::chrono::days(static_cast<long>(i)));
  return days;
}

// Each day's consistency level: 0 none, 1 raw, 2 consisted, as nivel= numbers them.
std::vector<std::uint8_t> day_levels(const input::dated::DailySeries& series) {
  std::vector<std::uint8_t> levels;
  for (std::size_t i = 0; i < series.flows.size(); ++i) levels.push_back(static_cast<std::uint8_t>(series.level_of(i)));
  return levels;
}

// Each day's status, the sum of its input::dated::day_flag bits.
std::vector<std::uint8_t> day_flags(const input::dated::DailySeries& series) {
  std::vector<std::uint8_t> flags;
  for (std::size_t i = 0; i < series.flows.size(); ++i) flags.push_back(series.flags_of(i));
  return flags;
}

// The name of each status bit, for Python's SITUACOES.
py::dict status_names() {
  using namespace input::dated::day_flag;
  // Python tests a day's value in situacoes against these numbers with a bitwise and. A new status
  // bit needs an entry here, or situacoes would carry a value that SITUACOES does not name.
  return py::dict("real"_a = real, "estimado"_a = estimated, "duvidoso"_a = doubtful, "regua_seca"_a = dry_gauge,
                  "aprovado"_a = approved, "provisorio"_a = provisional);
}

// None stands for an open end of the period. A given day comes back as ISO text, even when ler
// received a datetime.date or a datetime64.
py::object day_or_none(const std::optional<std::chrono::sys_days>& day) {
  if (!day) return py::none();
  return py::str(input::dated::iso_date_text(*day));
}

// Rebuilds the arguments from the stored choices, not from what the caller typed. Months come from
// twelve flags, so their order is lost: meses=(7, 6) reads back as (6, 7). The levels come from a
// list and keep their order, which is the preference.
py::dict choices_of(const python::Series& series) {
  const analysis::day_selection::DayChoices& counting = series.counting;
  py::list months;
  for (int month = 1; month <= 12; ++month)
    if (counting.months[static_cast<std::size_t>(month - 1)]) months.append(month);
  return py::dict("nivel"_a = py::tuple(py::cast(series.reading.levels)), "inicio"_a = day_or_none(counting.first),
                  "fim"_a = day_or_none(counting.last), "meses"_a = py::tuple(months),
                  "ano_hidrologico"_a = counting.hydrological_year_start,
                  "max_falhas"_a = counting.max_missing_percent ? py::object(py::float_(*counting.max_missing_percent))
                                                                 : py::object(py::none()));
}

// Copied into the vector type that percentis has; pybind11 turns it into a Python object once for
// each function that uses it as a default, when the module loads.
std::vector<double> default_percents() {
  return {analysis::reference_flows::default_percents.begin(), analysis::reference_flows::default_percents.end()};
}

}  // namespace

}  // namespace cp::python

// Runs at import, in an order that matters: Serie is registered before the functions that return
// or take it, so that the signatures Python shows can name it. ler makes a Serie, and the
// statistics after it turn one into a table in the form como names. In each def the argument names
// pair with the lambda's parameters by position, so a change to one list needs the same change to
// the other.
PYBIND11_MODULE(curva_permanencia, m) {
  using namespace cp;  // the folders' namespaces, named as inside cp::
  m.doc() =
      "Curva de permanência e vazões mínimas de séries de vazões diárias (Hidroweb, seu zip, USGS RDB, GRDC, "
      "CSV de datas e vazões), com as mesmas funções e os mesmos números do curva-permanencia-cli.";

  m.attr("SITUACOES") = python::status_names();

  // Static because the translator is a function without captures that runs long after this body
  // has returned; a static can still be reached there by name.
  static py::exception<platform::Error> error(m, "Erro");
  py::register_exception_translator([](std::exception_ptr raised) {
    try {
      // Only platform::Error is caught. Another exception leaves the translator again and pybind11
      // tries its other ones, which is how the ValueError of the argument checks keeps its type.
      if (raised) std::rethrow_exception(raised);
    } catch (const platform::Error& e) {
      // The tool's text: the default exception handler adds the full stop.
      error((std::string(e.what()) + ".").c_str());
    }
  });

  // No constructor is bound, so Python gets a Serie only from ler. The lists behind datas, niveis
  // and situacoes are built anew on each read, so a loop should hold the array in a variable.
  py::class_<python::Series>(m, "Serie",
                             "Uma série de vazões diárias lida por ler(), com as escolhas do que é contado.")
      .def_property_readonly(
          "arquivo", [](const python::Series& s) { return s.name; }, "O arquivo lido (e \":membro\" num zip).")
      .def_property_readonly(
          "formato", [](const python::Series& s) { return python::format_name(s.format); },
          "hidroweb, usgs_rdb, grdc ou csv.")
      .def_property_readonly(
          "codigo", [](const python::Series& s) { return s.days.station_code; },
          "O código do posto (vazio quando o arquivo não o dá).")
      .def_property_readonly(
          "estacao", [](const python::Series& s) { return s.days.station_name; },
          "O nome do posto (vazio quando o arquivo não o dá).")
      .def_property_readonly(
          "rio", [](const python::Series& s) { return s.days.river; }, "O rio, se dado.")
      .def_property_readonly(
          "unidade", [](const python::Series& s) { return s.days.unit; }, "Sempre m³/s.")
      .def_property_readonly(
          "datas", [](const python::Series& s) { return python::dates_array(python::days_covered(s.days)); },
          "Cada dia do primeiro ao último que o arquivo cobre (datetime64[D]).")
      .def_property_readonly(
          "vazoes", [](const python::Series& s) { return python::values_array(s.days.flows); },
          "A vazão de cada dia de datas (float64; NaN: falha).")
      .def_property_readonly(
          "niveis", [](const python::Series& s) { return python::plain_array(python::day_levels(s.days)); },
          "O nível de consistência de cada dia de datas (uint8): 1 bruto, 2 consistido, 0 sem "
          "nível (arquivo sem níveis, ou mês sem linha num nível escolhido).")
      .def_property_readonly(
          "situacoes", [](const python::Series& s) { return python::plain_array(python::day_flags(s.days)); },
          "A situação de cada dia de datas (uint8): a soma dos valores de SITUACOES que o arquivo "
          "dá ao dia (Hidroweb: real, estimado, duvidoso, regua_seca; USGS: aprovado, provisorio, "
          "estimado); 0 sem situação.")
      .def_property_readonly(
          "contadas", [](const python::Series& s) { return python::plain_array(python::counted_days(s).flows); },
          "As vazões contadas pelas escolhas (período, meses, anos mantidos), em ordem de data.")
      .def_property_readonly("escolhas", &python::choices_of,
                             "nivel, inicio, fim, meses, ano_hidrologico e max_falhas com que a série foi lida.")
      .def(
          "para_pandas",
          [](const python::Series& s) {
            // Imported on the call, not at load; without pandas installed this method raises
            // Python's ImportError.
            const py::module_ pandas = py::module_::import("pandas");
            // Column and index both have one entry per element of flows, as DataFrame requires; a
            // missing day keeps its row, so the index has no jumps.
            return pandas.attr("DataFrame")(
                py::dict("vazao"_a = python::values_array(s.days.flows)),
                "index"_a = pandas.attr("Index")(python::dates_array(python::days_covered(s.days)), "name"_a = "data"));
          },
          "Os dias como DataFrame do pandas: índice data, coluna vazao (NaN: falha).")
      .def("__len__", [](const python::Series& s) { return s.days.flows.size(); })
      .def("__repr__", [](const python::Series& s) {
        // A file that gives no station code leaves out the whole posto part. The two days are
        // those the file covers, not the period chosen for counting.
        return "<Serie " + s.name + (s.days.station_code.empty() ? "" : " posto " + s.days.station_code) + ", " +
               input::dated::iso_date_text(s.days.first_day) + " a " + input::dated::iso_date_text(s.days.last_day()) +
               ">";
      });

  m.def("membros", &python::series_names, "caminho"_a,
        "As séries de um arquivo de vazões: os membros de vazões de um zip (para ler(..., membro=...)), ou um nome "
        "vazio para outro arquivo.");

  m.def(
      "ler",
      [](const std::string& caminho, const std::string& membro, const py::object& nivel, const py::object& inicio,
         const py::object& fim, const py::object& meses, int ano_hidrologico, const py::object& max_falhas) {
        // Both checks come before the lock is released, because they call into Python, and before
        // the file is read, so a bad argument costs no reading. With nivel and meses both wrong,
        // the message is about nivel.
        const input::dated::ReadChoices reading = python::reading_choices(nivel);
        const analysis::day_selection::DayChoices counting =
            python::counting_choices(inicio, fim, meses, ano_hidrologico, max_falhas);
        // Reading touches no Python object: threads (dask's, say) read files at once.
        const py::gil_scoped_release unlocked;
        // caminho and membro are C++ strings by now. On return or on an exception the destructor
        // of unlocked takes the lock back before pybind11 wraps the Series or raises Erro. Code
        // added in this stretch must not touch a Python object.
        return python::read_series(caminho, membro, reading, counting);
      },
      "caminho"_a, "membro"_a = "", "nivel"_a = py::make_tuple(2, 1), "inicio"_a = py::none(), "fim"_a = py::none(),
      "meses"_a = py::none(), "ano_hidrologico"_a = 1, "max_falhas"_a = py::none(),
      "Lê um arquivo de vazões diárias (reconhecido pelo conteúdo) e diz o que é contado dele, como as opções "
      "--nivel, --inicio, --fim, --meses, --ano-hidrologico e --max-falhas do curva-permanencia-cli. max_falhas "
      "None (padrão, como sem --max-falhas): a curva conta todos os anos e as vazões mínimas, as mínimas anuais "
      "e as curvas anuais só os anos com até 5 % de falhas; um número vale para todas. membro: a "
      "série de um zip de vários postos (membros()). Levanta Erro com a mensagem do programa.");

  m.def(
      "curva",
      [](const py::object& valores, const std::string& metodo, const std::string& como) {
        // The form is checked before the statistic is computed, so a misspelt como fails at once
        // and not after the work. The table functions after this one keep the same order.
        python::check_form(como);
        // curve_values and quantile_method are arguments of one call, and C++ does not fix which
        // runs first: with valores and metodo both wrong, either error may be the one raised.
        return python::table_as(python::curve(python::curve_values(valores), python::quantile_method(metodo)), como);
      },
      "valores"_a, "metodo"_a = "classe", "como"_a = "numpy",
      "A curva de permanência de uma Serie (as vazões contadas) ou de valores (NaN deixado de fora). classe: a "
      "tabela de frequência de --csv (vazao, nobs, frel, facu); weibull, tipo7, hazen: as vazões da maior para a "
      "menor (vazao) na posição 100·i/(n + 1), 100·(i - 1)/(n - 1) ou 100·(i - 0,5)/n (permanencia). como: \"numpy\" (dict de arrays) ou \"pandas\".");

  // percentis is converted before the body runs: a list or tuple of numbers is accepted, while a
  // lone number gets pybind11's TypeError and not a message of this module.
  m.def(
      "vazoes_de_referencia",
      [](const py::object& valores, const std::vector<double>& percentis, const std::string& metodo,
         const std::string& como) {
        python::check_form(como);
        return python::table_as(
            python::reference_flows(python::curve_values(valores), percentis, python::quantile_method(metodo)), como);
      },
      "valores"_a, "percentis"_a = python::default_percents(), "metodo"_a = "classe", "como"_a = "numpy",
      "Qp em cada percentil (percentil, vazao), como --resumo e --quantis: classe, a vazão da primeira classe "
      "com frequência acumulada >= p; weibull, tipo7 (a regra padrão do R e do numpy) ou hazen, posições de "
      "plotagem com interpolação linear.");

  // Typed as Serie, not as a py::object like valores in curva: an annual minimum needs dates,
  // which bare values lack, so an array gets TypeError before the body runs.
  m.def(
      "minimas_anuais",
      [](const python::Series& serie, int duracao, const std::string& como) {
        python::check_form(como);
        return python::table_as(python::annual_minima(serie, duracao), como);
      },
      "serie"_a, "duracao"_a = analysis::dated_figures::default_duration, "como"_a = "numpy",
      "A mínima das vazões médias de D dias de cada ano hidrológico contado (ano_hidrologico, minima, "
      "ultimo_dia, na_borda, motivo), como --minimas-anuais: sem max_falhas em ler(), só os anos com até 5 % de "
      "falhas têm mínima; um ano sem mínima tem minima NaN, ultimo_dia NaT e o motivo (\"12.1 % de falhas\", "
      "\"dados ausentes na estiagem\"); na_borda \"sim\" quando a janela encosta no início ou no fim do ano.");

  // como, posicao and ajuste are strings side by side, here and in the names after the body:
  // swapping two of them in one list alone would still compile and send each text to the wrong
  // place.
  m.def(
      "vazoes_minimas",
      [](const python::Series& serie, int duracao, double retorno, const std::vector<std::string>& distribuicoes,
         const std::string& como, const std::string& posicao, const std::string& ajuste, double confianca,
         int reamostras, std::uint64_t semente) {
        python::check_form(como);
        // The braces fill the last parameter of low_flows by position, so their order must follow
        // its fields. confianca is a percentage, 90 and not 0.9. semente has a fixed default, so
        // calls that leave it out pass the same number.
        return python::table_as(python::low_flows(serie, duracao, retorno, distribuicoes, posicao,
                                                  {ajuste, confianca, reamostras, semente}),
                                como);
      },
      "serie"_a, "duracao"_a = analysis::dated_figures::default_duration, "retorno"_a = analysis::dated_figures::default_return_period,
      "distribuicoes"_a = std::vector<std::string>{}, "como"_a = "numpy", "posicao"_a = "weibull",
      "ajuste"_a = "momentos", "confianca"_a = 90.0, "reamostras"_a = 1000, "semente"_a = 20260101,
      "Q(D,T) por distribuição (distribuicao, duracao, retorno, vazao, parametros, anos_sem_minima), como "
      "--vazoes-minimas: "
      "weibull, gumbel, lognormal, log-pearson3, empirica, gev, weibull3, pearson3, lognormal3 (todas quando "
      "distribuicoes é vazia); vazao NaN, com o "
      "motivo em parametros, quando não há. posicao, a posição de plotagem das mínimas do método empírico, como "
      "--posicao: weibull (padrão), gringorten, hazen ou cunnane. ajuste (momentos, lmomentos ou mv), confianca (%), "
      "reamostras e semente como --ajuste, --confianca, --reamostras e --semente: as colunas de cada ajuste "
      "(intervalo de confiança, testes de aderência, ordem pelo PPCC) são as de --vazoes-minimas.");

  m.def(
      "curvas_mensais",
      [](const python::Series& serie, const std::vector<double>& percentis, const std::string& metodo,
         const std::string& como) {
        python::check_form(como);
        return python::table_as(python::monthly_curves(serie, percentis, python::quantile_method(metodo)), como);
      },
      "serie"_a, "percentis"_a = python::default_percents(), "metodo"_a = "classe", "como"_a = "numpy",
      "A curva de cada mês do calendário (metodo, mes, n, Q<p>..., nota), como --curvas-mensais.");

  // Unlike curvas_mensais it takes no percentis, the columns being fixed, so a caller who passes
  // one gets TypeError.
  m.def(
      "curvas_anuais",
      [](const python::Series& serie, const std::string& metodo, const std::string& como) {
        python::check_form(como);
        return python::table_as(python::annual_curves(serie, python::quantile_method(metodo)), como);
      },
      "serie"_a, "metodo"_a = "classe", "como"_a = "numpy",
      "Q1 a Q99 de cada ano hidrológico mantido e, nas linhas mediana, p10 e p90, a faixa entre os anos "
      "(metodo, ano_hidrologico, n, Q1...Q99), como --curvas-anuais.");

  // Besides como it takes only the Serie. The hydrological year is the one given to ler, and a
  // Serie cannot be altered from Python, so another division of the years means calling ler again.
  m.def(
      "falhas",
      [](const python::Series& serie, const std::string& como) {
        python::check_form(como);
        return python::table_as(python::gap_report(serie), como);
      },
      "serie"_a, "como"_a = "numpy",
      "As falhas de cada ano hidrológico (ano_hidrologico, inicio, fim, dias, presentes, falhas, falhas_pct, "
      "situacao), como --falhas.");
}
