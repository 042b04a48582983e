"""The tables as pandas DataFrames (como="pandas") and the module mapped
over many station files with Dask, as docs/python.md shows it."""
import numpy
import pytest

import curva_permanencia as cp

pandas = pytest.importorskip("pandas")


@pytest.mark.parametrize("statistic", [cp.curva, cp.vazoes_de_referencia, cp.minimas_anuais, cp.vazoes_minimas,
                                       cp.curvas_mensais, cp.curvas_anuais, cp.falhas])
def test_a_dataframe_holds_the_numpy_columns(station, statistic):
    s = cp.ler(station)
    columns = statistic(s)
    frame = statistic(s, como="pandas")
    assert isinstance(frame, pandas.DataFrame)
    assert list(frame.columns) == list(columns)
    for name, column in columns.items():
        assert numpy.array_equal(frame[name].to_numpy(), column, equal_nan=column.dtype.kind in "fM"), name


def test_the_series_as_a_dataframe(station):
    s = cp.ler(station)
    frame = s.para_pandas()
    assert frame.index.name == "data" and list(frame.columns) == ["vazao"]
    assert numpy.array_equal(frame.index.to_numpy(), s.datas.astype("datetime64[ns]"))
    assert numpy.array_equal(frame["vazao"].to_numpy(), s.vazoes, equal_nan=True)


def q7_10(caminho):
    """The example of docs/python.md: one station's Q7,10 by log-Pearson III."""
    import curva_permanencia as cp
    serie = cp.ler(caminho, ano_hidrologico=10, max_falhas=5)
    tabela = cp.vazoes_minimas(serie, distribuicoes=["log-pearson3"])
    return {"posto": caminho, "q7_10": float(tabela["vazao"][0])}


@pytest.mark.parametrize("scheduler", ["threads", "processes"])
def test_dask_maps_the_module_over_the_stations(stations, scheduler):
    bag = pytest.importorskip("dask.bag")
    mapped = bag.from_sequence(stations, npartitions=2).map(q7_10).compute(scheduler=scheduler)
    assert mapped == [q7_10(path) for path in stations]
    assert len({row["q7_10"] for row in mapped}) == len(stations)
