#!/usr/bin/python3
"""The straightforward Python and numpy script for the batch front end's
job on the agency's Hidroweb files: the yardstick of
bench/run_import_bench.sh.

Usage: numpy_hidroweb_reference.py --report HIDROWEB_CSV REPORT
       numpy_hidroweb_reference.py --summary SUMMARY_CSV DOWNLOAD_ZIP

Reads the file (ISO 8859-1), finds the header line from EstacaoCodigo,
takes each month from its consisted row (level 2), else from its raw row,
the days of the month that hold a value (decimal comma) in date order, and
then does what bench/numpy_reference.py does with a station file's values:
the report (--report), or one summary line per station of a download zip
that holds one zip per station (--summary).
"""

import calendar
import io
import os
import sys
import zipfile

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from numpy_reference import frequencies, report_text, summary_line, write_summary  # noqa: E402


def daily_flows(text):
    lines = text.splitlines()
    start = next(i for i, line in enumerate(lines) if line.lstrip("/").lower().startswith("estacaocodigo"))
    names = [name.lower() for name in lines[start].lstrip("/").split(";")]
    level_at, date_at = names.index("nivelconsistencia"), names.index("data")
    flow_at = [names.index(f"vazao{d:02d}") for d in range(1, 32)]
    months = {}
    for line in lines[start + 1:]:
        fields = line.split(";")
        if len(fields) < len(flow_at):
            continue
        date = fields[date_at]
        day, month, year = (int(date[0:2]), int(date[3:5]), int(date[6:10])) if "/" in date[:10] else \
            (int(date[8:10]), int(date[5:7]), int(date[0:4]))
        level = int(fields[level_at])
        if (year, month) in months and months[(year, month)][0] == 2:
            continue
        if level == 2 or (year, month) not in months:
            months[(year, month)] = (level, fields)
    flows = []
    for (year, month) in sorted(months):
        fields = months[(year, month)][1]
        for day in range(calendar.monthrange(year, month)[1]):
            value = fields[flow_at[day]]
            if value:
                flows.append(float(value.replace(",", ".")))
    return np.array(flows)


def report(csv_path, report_path):
    with open(csv_path, "rb") as f:
        values = daily_flows(f.read().decode("latin-1"))
    flows, counts, relative, cumulative = frequencies(values)
    with open(report_path, "wb") as out:
        out.write(report_text(os.path.abspath(csv_path), flows, counts, relative, cumulative, values.size))


def members(archive, prefix):
    for name in archive.namelist():
        if name.lower().endswith(".zip"):
            with zipfile.ZipFile(io.BytesIO(archive.read(name))) as inner:
                yield from members(inner, prefix + name + ":")
        elif os.path.basename(name).lower().startswith("vazoes_"):
            yield prefix + name, archive.read(name)


def summary(summary_csv, download):
    with zipfile.ZipFile(download) as archive:
        lines = [summary_line(name, daily_flows(data.decode("latin-1")))
                 for name, data in members(archive, download + ":")]
    write_summary(summary_csv, lines)


def main():
    arguments = sys.argv[1:]
    if len(arguments) == 3 and arguments[0] == "--report":
        report(arguments[1], arguments[2])
    elif len(arguments) == 3 and arguments[0] == "--summary":
        summary(arguments[1], arguments[2])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
