"""The module gives the batch front end's numbers: the same file and
choices through curva-permanencia-cli's CSV outputs and through the module,
field by field. The CSVs write a flow as its six-byte real's shortest text
(docs/curve_csv.md), which reads back within 2^-40 of the double the module
gives; every other number, text and date is compared exactly."""
import math

import numpy
import pytest

import curva_permanencia as cp

CHOICES = dict(inicio="1981-03-01", fim="1995-06-30", meses=[1, 2, 3, 4, 5, 6, 7, 8, 9, 10],
               ano_hidrologico=10, max_falhas=5)
OPTIONS = ["--inicio", "1981-03-01", "--fim", "1995-06-30", "--meses", "1,2,3,4,5,6,7,8,9,10",
           "--ano-hidrologico", "10", "--max-falhas", "5"]


def read_csv(path):
    """The header's names and the lines' fields of a CSV the tool wrote."""
    lines = open(path, encoding="utf-8").read().splitlines()
    return lines[0].split(";"), [line.split(";") for line in lines[1:]]


def same_field(text, value):
    """True when the CSV's `text` says the module's `value`."""
    if isinstance(value, (float, numpy.floating)):
        if math.isnan(value):
            return text == ""
        return math.isclose(float(text), float(value), rel_tol=2.0 ** -39, abs_tol=0)
    if isinstance(value, numpy.datetime64):
        return text == ("" if numpy.isnat(value) else str(value))
    return text == str(value)


def assert_table(path, table, columns=None):
    header, rows = read_csv(path)
    columns = columns or header
    assert len(rows) == len(next(iter(table.values())))
    for name in columns:
        column = table[name]
        fields = [row[header.index(name)] for row in rows]
        wrong = [(i, f, v) for i, (f, v) in enumerate(zip(fields, column)) if not same_field(f, v)]
        assert not wrong, f"{path}: column {name} differs at (line, csv, module): {wrong[:5]}"


@pytest.mark.parametrize("metodo", ["classe", "weibull"])
def test_every_output_as_the_batch_writes_it(station, tmp_path, run_cli, metodo):
    out = tmp_path / "saida"
    out.mkdir()
    done = run_cli(*OPTIONS, "--metodo", metodo, "--quantis", "50;90;95", "--csv", f"{out}/curva.csv",
                   "--falhas", f"{out}/falhas.csv", "--vazoes-minimas", f"{out}/vm.csv",
                   "--minimas-anuais", f"{out}/ma.csv", "--curvas-mensais", f"{out}/cm.csv",
                   "--curvas-anuais", f"{out}/ca.csv", "--q7-10", "--csv-resumo", f"{out}/resumo.csv", station)
    assert done.returncode == 0, done.stderr
    s = cp.ler(station, **CHOICES)
    assert_table(out / "curva.csv", cp.curva(s))
    assert_table(out / "falhas.csv", cp.falhas(s))
    assert_table(out / "vm.csv", cp.vazoes_minimas(s))
    assert_table(out / "ma.csv", cp.minimas_anuais(s))
    assert_table(out / "cm.csv", cp.curvas_mensais(s, percentis=[50, 90, 95], metodo=metodo))
    assert_table(out / "ca.csv", cp.curvas_anuais(s, metodo=metodo))
    header, [summary] = read_csv(out / "resumo.csv")
    flows = cp.vazoes_de_referencia(s, percentis=[50, 90, 95], metodo=metodo)
    for percent, flow in zip(["Q50", "Q90", "Q95"], flows["vazao"]):
        assert same_field(summary[header.index(percent)], flow), percent
    assert summary[header.index("n")] == str(len(s.contadas))
    assert summary[header.index("classes")] == str(len(cp.curva(s)["vazao"]))
    assert list(cp.vazoes_minimas(s)["distribuicao"]) == [
        "weibull", "gumbel", "lognormal", "log-pearson3", "empirica", "gev", "weibull3", "pearson3", "lognormal3"]
    for name, flow in zip(cp.vazoes_minimas(s)["distribuicao"], cp.vazoes_minimas(s)["vazao"]):
        assert same_field(summary[header.index(f"q_{name}")], flow), name


def test_other_duration_and_return_period(station, tmp_path, run_cli):
    done = run_cli("--duracao", "30", "--retorno", "2,5", "--vazoes-minimas", f"{tmp_path}/vm.csv",
                   "--minimas-anuais", f"{tmp_path}/ma.csv", station)
    assert done.returncode == 0, done.stderr
    s = cp.ler(station)
    assert_table(tmp_path / "vm.csv", cp.vazoes_minimas(s, duracao=30, retorno=2.5))
    assert_table(tmp_path / "ma.csv", cp.minimas_anuais(s, duracao=30))
    chosen = cp.vazoes_minimas(s, duracao=30, retorno=2.5, distribuicoes=["gumbel", "empirica"])
    assert list(chosen["distribuicao"]) == ["gumbel", "empirica"]
    chosen = cp.vazoes_minimas(s, duracao=30, retorno=2.5, distribuicoes=["lognormal3", "gev"])
    assert list(chosen["distribuicao"]) == ["gev", "lognormal3"]


@pytest.mark.parametrize("posicao", ["weibull", "gringorten", "hazen", "cunnane"])
def test_the_plotting_position_of_the_empirical_low_flow(station, tmp_path, run_cli, posicao):
    """posicao= gives the file of --posicao."""
    done = run_cli("--posicao", posicao, "--vazoes-minimas", f"{tmp_path}/vm.csv", station)
    assert done.returncode == 0, done.stderr
    assert_table(tmp_path / "vm.csv", cp.vazoes_minimas(cp.ler(station), posicao=posicao))


def test_hidroweb_levels_and_the_report_figures(source_dir, tmp_path, run_cli):
    """The sample Hidroweb file with the raw level first: the curve, the
    gap report and Q7,10 refused for its 5 years, as the batch writes them."""
    sample = f"{source_dir}/examples/vazoes_T_12345678.csv"
    done = run_cli("--nivel", "1,2", "--csv", f"{tmp_path}/curva.csv", "--falhas", f"{tmp_path}/falhas.csv",
                   "--vazoes-minimas", f"{tmp_path}/vm.csv", sample)
    assert done.returncode == 0, done.stderr
    s = cp.ler(sample, nivel=[1, 2])
    assert (s.codigo, s.formato, s.escolhas["nivel"]) == ("12345678", "hidroweb", (1, 2))
    assert_table(tmp_path / "curva.csv", cp.curva(s))
    assert_table(tmp_path / "falhas.csv", cp.falhas(s))
    assert_table(tmp_path / "vm.csv", cp.vazoes_minimas(s))
    assert set(cp.vazoes_minimas(s)["parametros"]) == {"São necessários pelo menos 10 anos com mínimas para Q7,10 (há 5)."}


def test_series_days_and_counted_flows(tmp_path):
    """Dates, NaN for the missing days and the counted flows of a file
    written by hand."""
    path = tmp_path / "tres.csv"
    path.write_text("data;vazao\n2000-01-01;1,5\n2000-01-03;NA\n2000-01-04;2\n", encoding="utf-8")
    s = cp.ler(str(path))
    assert s.datas.dtype == numpy.dtype("datetime64[D]")
    assert list(s.datas) == list(numpy.arange("2000-01-01", "2000-01-05", dtype="datetime64[D]"))
    assert s.vazoes.dtype == numpy.float64
    assert numpy.array_equal(s.vazoes, [1.5, math.nan, math.nan, 2.0], equal_nan=True)
    assert list(s.contadas) == [1.5, 2.0]
    assert list(cp.ler(str(path), inicio="2000-01-02").contadas) == [2.0]
    # The curve of an array leaves its NaN out: the same as the series'.
    assert cp.curva(s.vazoes)["vazao"].tolist() == cp.curva(s)["vazao"].tolist() == [2.0, 1.5]
    weibull = cp.curva([1.0, 3.0, 2.0], metodo="weibull")
    assert weibull["vazao"].tolist() == [3.0, 2.0, 1.0]
    assert weibull["permanencia"].tolist() == [25.0, 50.0, 75.0]
    # tipo7 and hazen place the same flows at 100 (i - 1)/(n - 1) and 100 (i - 0.5)/n.
    assert cp.curva([1.0, 3.0, 2.0], metodo="tipo7")["permanencia"].tolist() == [0.0, 50.0, 100.0]
    hazen = cp.curva([1.0, 3.0, 2.0, 4.0], metodo="hazen")
    assert hazen["vazao"].tolist() == [4.0, 3.0, 2.0, 1.0]
    assert hazen["permanencia"].tolist() == [12.5, 37.5, 62.5, 87.5]


@pytest.mark.parametrize("metodo,numpy_method", [("tipo7", "linear"), ("hazen", "hazen")])
def test_tipo7_and_hazen_are_numpys_quantiles_at_one_minus_p(metodo, numpy_method):
    """Qp, exceeded p % of the time, is numpy's quantile of that rule at the
    non-exceedance 1 - p/100 (numpy's own implementation, independent of ours)."""
    values = [2.0, 5.0, 0.0, 3.0, 2.5, 7.25, 1.0, 4.0]
    percents = [1.0, 5.0, 10.0, 33.0, 50.0, 90.0, 95.0, 100.0]
    flows = cp.vazoes_de_referencia(values, percents, metodo=metodo)["vazao"]
    expected = [numpy.quantile(values, 1 - p / 100, method=numpy_method) for p in percents]
    assert numpy.allclose(flows, expected, rtol=0, atol=1e-12), (flows, expected)


def test_a_year_without_its_dry_season_is_left_out_of_the_low_flows_by_default(station, tmp_path, run_cli):
    """June and July of 1985 are missing (with the other days' random gaps,
    above 5 % of the year): without max_falhas the minima and Q7,10 leave
    1985 out with its share, as the batch does without --max-falhas, while
    the curve keeps its days; max_falhas=100 takes it back for both."""
    done = run_cli("--minimas-anuais", f"{tmp_path}/ma.csv", "--vazoes-minimas", f"{tmp_path}/vm.csv", station)
    assert done.returncode == 0, done.stderr
    s = cp.ler(station)
    assert s.escolhas["max_falhas"] is None
    assert_table(tmp_path / "ma.csv", cp.minimas_anuais(s))
    assert_table(tmp_path / "vm.csv", cp.vazoes_minimas(s))
    days = (s.datas >= numpy.datetime64("1985-01-01")) & (s.datas <= numpy.datetime64("1985-12-31"))
    share = 100 * numpy.isnan(s.vazoes[days]).sum() / days.sum()
    shown = math.ceil(share * 10 - 1e-9) / 10
    reason = f"{shown:g} % de falhas"
    minima = cp.minimas_anuais(s)
    row = list(minima["ano_hidrologico"]).index(1985)
    assert math.isnan(minima["minima"][row]) and numpy.isnat(minima["ultimo_dia"][row])
    assert minima["motivo"][row] == reason
    assert f"1985 ({reason})" in cp.vazoes_minimas(s)["anos_sem_minima"][0]
    assert len(s.contadas) == int((~numpy.isnan(s.vazoes)).sum()), "the curve keeps every present day"

    every = cp.ler(station, max_falhas=100)
    back = cp.minimas_anuais(every)
    assert not math.isnan(back["minima"][list(back["ano_hidrologico"]).index(1985)])
    assert "1985" not in cp.vazoes_minimas(every)["anos_sem_minima"][0]
