#!/usr/bin/env python3
"""Writes the fuzz targets' seeds into corpus/<target>/, each made from the
format's description in docs/ (station record, text series columns,
Hidroweb, USGS RDB, GRDC, CSV of dates and values, the portal's zips).
Run once after changing a seed; the files it writes are kept in git."""
import io
import math
import os
import struct
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))


def write(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data if isinstance(data, bytes) else data.encode("latin-1"))


def real48(value):
    """The six-byte real: exponent biased by 129, 39-bit fraction, sign."""
    if value == 0:
        return bytes(6)
    sign = 0x80 if value < 0 else 0
    mantissa, exponent = math.frexp(abs(value))  # mantissa in [0.5, 1)
    fraction = round((mantissa * 2 - 1) * 2**39)
    exponent -= 1
    if fraction == 2**39:
        fraction, exponent = 0, exponent + 1
    low = struct.pack("<Q", fraction)
    return bytes([exponent + 129]) + low[:4] + bytes([low[4] | sign])


def station_record(daily, monthly):
    record = bytearray(2570)
    for month in range(12):
        for day in range(31):
            offset = 14 + 186 * month + 6 * day
            record[offset:offset + 6] = real48(daily(month + 1, day + 1))
        offset = 2252 + 27 * month
        record[offset:offset + 6] = real48(monthly(month + 1))
    return bytes(record)


def station_seeds():
    plain = station_record(lambda m, d: 7777 if (m + d) % 5 == 0 else m * 10 + d / 4, lambda m: m * 3.5)
    odd = station_record(lambda m, d: [-12.5, 1000007, 0, 7777, 1e-30][(m * d) % 5], lambda m: 7777)
    write("station_file_fuzzer", "two_records.DSC", plain + odd)
    write("station_file_fuzzer", "cut_short.DSC", plain[:1500])


def text_series_seeds():
    lines = ["CABECALHO DA SERIE"]
    for line in range(4):
        values = "".join(" %5s" % v for v in ["12.34", "", "7777", "0", "-12.5", "1.5E2", " 9", "12,50", "", "3", "1E99"])
        lines.append("71%02d01" % (line + 1) + values)
    write("text_series_fuzzer", "serie.DES", "\r\n".join(lines) + "\r\n")
    write("text_series_fuzzer", "so_cabecalho.DES", "CABECALHO\r\n")


def hidroweb_text(comment_style):
    flows = ";".join("Vazao%02d" % d for d in range(1, 32))
    prefix = "//" if comment_style else ""
    head = [prefix + "Sistema de Informações Hidrológicas", prefix + "Nome: RIO DO PEIXE", prefix]
    head.append(prefix + "EstacaoCodigo;NivelConsistencia;Data;Hora;MediaDiaria;" + flows + ";")
    rows = []
    for level, month in [(1, "01/01/2000"), (2, "01/01/2000"), (1, "2000-02-01 00:00:00")]:
        values = ";".join("" if d % 7 == 0 else "%d,%d" % (d * level, d) for d in range(1, 32))
        rows.append("58096000;%d;%s;;1;%s;" % (level, month, values))
    return "\r\n".join(head + rows) + "\r\n"


def dated_seeds():
    write("hidroweb_fuzzer", "vazoes_58096000.csv", hidroweb_text(False))
    write("hidroweb_fuzzer", "antigo.txt", hidroweb_text(True))
    write("usgs_rdb_fuzzer", "site.rdb",
          "# U.S. Geological Survey\n#    USGS 01646500 POTOMAC RIVER NEAR WASH, DC\n#\n"
          "agency_cd\tsite_no\tdatetime\t148114_00060_00003\t148114_00060_00003_cd\n"
          "5s\t15s\t20d\t14n\t10s\n"
          "USGS\t01646500\t2020-01-01\t100\tA\nUSGS\t01646500\t2020-01-02\tIce\tP\n"
          "USGS\t01646500\t2020-01-04\t1.5\tA:e\n")
    write("grdc_fuzzer", "3629000_Q_Day.Cmd.txt",
          "# Title:                 GRDC STATION DATA FILE\n# GRDC-No.:              3629000\n"
          "# River:                 AMAZON RIVER\n# Station:               OBIDOS - PORTO\n"
          "# Unit of measure:                  m\xb3/s\n# DATA\nYYYY-MM-DD;hh:mm; Value\n"
          "1968-01-01;--:--;  -999.000\n1968-01-02;--:--;    173000.000\n1968-01-04;--:--;    1.5\n")
    write("grdc_fuzzer", "pes.txt", "# GRDC-No.: 1\n# Unit of measure: ft3/s\n# DATA\nYYYY-MM-DD;hh:mm; Value\n"
          "2000-01-01;--:--;10\n")
    write("date_value_csv_fuzzer", "iso.csv", "data;vazao\n2001-01-01;1,5\n2001-01-03;NA\n2001-01-02;-\n")
    write("date_value_csv_fuzzer", "brasil.csv", "\ufeffdata,vazao\n01/01/2001,\"1.5\"\n02/01/2001,2\n".encode("utf-8"))
    write("date_value_csv_fuzzer", "tab.txt", "data\tvazao\tnota\r\n2001-01-01\t3\tx\r\n\r\n2001-01-02\t\t\r\n")


def zip_of(members, compression=zipfile.ZIP_DEFLATED):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", compression) as archive:
        for name, data in members:
            archive.writestr(name, data)
    return buffer.getvalue()


def zip_seeds():
    csv = "data;vazao\n2001-01-01;1\n2001-01-02;2\n"
    station = zip_of([("vazoes_C_58096000.csv", hidroweb_text(False)), ("cotas_C_58096000.csv", "x")])
    write("zip_fuzzer", "rede.zip", zip_of([("58096000.zip", station), ("vazoes_1.csv", csv), ("leia.txt", "oi")]))
    write("zip_fuzzer", "guardado.zip", zip_of([("vazoes_2.txt", csv)], zipfile.ZIP_STORED))
    write("zip_fuzzer", "vazio.zip", zip_of([]))


def analyses_seeds():
    write("dated_analyses_fuzzer", "zeros", bytes(64))
    write("dated_analyses_fuzzer", "years", bytes(range(256)) * 4)
    write("dated_analyses_fuzzer", "gaps", bytes([0xFF, 3, 9, 0xFF, 20, 7] * 100))


station_seeds()
text_series_seeds()
dated_seeds()
zip_seeds()
analyses_seeds()
