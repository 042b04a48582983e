"""Each day's consistency level and status: ler() gives niveis and
situacoes parallel to datas, from Hidroweb's NivelConsistencia and
VazaoNNStatus and from USGS RDB qualifiers (docs/hidroweb.md,
docs/usgs_rdb.md); a CSV of dates and flows gives neither."""
import numpy

import curva_permanencia as cp


def hidroweb_row(level, month, flows, statuses):
    """A row of `month` (MM/AAAA) at `level`: the flows and statuses of its
    first days, the other slots empty with status 0."""
    values = flows + [""] * (31 - len(flows))
    marks = statuses + ["0"] * (31 - len(statuses))
    return ";".join(["56425000", str(level), "01/" + month] + values + marks)


def write_hidroweb(path, rows):
    names = (["EstacaoCodigo", "NivelConsistencia", "Data"] + [f"Vazao{d:02d}" for d in range(1, 32)]
             + [f"Vazao{d:02d}Status" for d in range(1, 32)])
    lines = ["Sistema de Informações Hidrológicas", ";".join(names)] + rows
    path.write_bytes(("\r\n".join(lines) + "\r\n").encode("latin-1"))
    return str(path)


def test_hidroweb_levels_and_statuses(tmp_path):
    # January raw and consisted, February raw only; status 1 real, 2 estimado,
    # 3 duvidoso, 4 régua seca, 0 none.
    path = write_hidroweb(tmp_path / "vazoes.csv", [
        hidroweb_row(1, "01/2000", ["10", "11"], ["2", "2"]),
        hidroweb_row(2, "01/2000", ["20", "", "22", "23"], ["1", "4", "3", "0"]),
        hidroweb_row(1, "02/2000", ["30"], ["2"]),
    ])
    s = cp.ler(path)
    assert s.niveis.dtype == numpy.uint8 and s.situacoes.dtype == numpy.uint8
    assert len(s.niveis) == len(s.situacoes) == len(s.datas) == 60
    assert list(s.niveis) == [2] * 31 + [1] * 29
    situacoes = cp.SITUACOES
    expected = [0] * 60
    expected[0:4] = [situacoes["real"], situacoes["regua_seca"], situacoes["duvidoso"], 0]
    expected[31] = situacoes["estimado"]
    assert list(s.situacoes) == expected

    raw = cp.ler(path, nivel=1)
    assert list(raw.niveis) == [1] * 60
    assert list(raw.situacoes[:3]) == [situacoes["estimado"], situacoes["estimado"], 0]


def test_usgs_qualifiers(tmp_path):
    path = tmp_path / "dv.rdb"
    path.write_text(
        "# U.S. Geological Survey\n"
        "agency_cd\tsite_no\tdatetime\t1_00060_00003\t1_00060_00003_cd\n"
        "5s\t15s\t20d\t14n\t10s\n"
        "USGS\t01646500\t2020-01-01\t100\tA\n"
        "USGS\t01646500\t2020-01-02\t1.5\tP:e\n"
        "USGS\t01646500\t2020-01-04\tIce\tP\n", encoding="ascii")
    s = cp.ler(str(path))
    situacoes = cp.SITUACOES
    assert list(s.situacoes) == [situacoes["aprovado"], situacoes["provisorio"] + situacoes["estimado"], 0,
                                 situacoes["provisorio"]]
    assert list(s.niveis) == [0, 0, 0, 0]


def test_a_csv_of_dates_and_flows_has_neither(tmp_path):
    path = tmp_path / "vazoes.csv"
    path.write_text("data;vazao\n2000-01-01;1,5\n2000-01-03;2\n", encoding="utf-8")
    s = cp.ler(str(path))
    assert list(s.niveis) == [0, 0, 0]
    assert list(s.situacoes) == [0, 0, 0]


def test_the_status_names():
    assert cp.SITUACOES == {"real": 1, "estimado": 2, "duvidoso": 4, "regua_seca": 8, "aprovado": 16,
                            "provisorio": 32}
