#!/usr/bin/python3
"""The straightforward numpy script for the job of one batch run on a
station file's daily values: the yardstick of bench/run_batch_comparison.sh.

Usage: numpy_reference.py [--times] STATION_FILE REPORT
       numpy_reference.py --network REPORT_FOLDER STATION_FILE...
       numpy_reference.py --summary SUMMARY_CSV STATION_FILE...

Reads the file with np.fromfile, decodes the six-byte reals of the 372 daily
slots of every record at once, applies the daily rules (7777 skipped, a
negative value taken as its magnitude, a value above 1 000 000 less
1 000 000), counts the distinct flows with np.unique from the largest down,
forms the relative and cumulative frequencies in percent and writes the
report in the layout of docs/report_layout.md (ISO 8859-1, CR LF) with one
write. It need not match the batch front end's report byte for byte: its
reals are rounded by Python, not by the report's rules. --times prints the
time of each step to standard error. --network does the same job for many
station files in one process, a report NAME.TXT per file in REPORT_FOLDER;
--summary writes instead one line per file (name, observations, classes,
Q50, Q90, Q95: the flow of the first class whose cumulative frequency
reaches p%) to SUMMARY_CSV, as the batch front end's --csv-resumo does.
"""

import os
import sys
import time

import numpy as np

RECORD_SIZE = 2570
DAILY_BEGIN = 14
DAILY_END = DAILY_BEGIN + 12 * 31 * 6
MISSING = 7777.0
OFFSET_LIMIT = 1_000_000.0
HEADER = "  Vazão    Número de Obs.  Freq. Relativa  Freq. Acumulada"


def decode_real48(slots):
    """Values of six-byte reals, shape (n, 6) uint8 -> float64, exact (a
    40-bit significand fits a double's 53): (2^39 + fraction) x 2^(e - 168),
    the fraction read from the six bytes padded to a little-endian 64-bit
    integer, the power taken from a table of the 256 exponents (0 for e = 0)."""
    words = np.zeros((slots.shape[0], 8), dtype=np.uint8)
    words[:, :6] = slots
    fraction = (words.view("<u8").ravel() >> np.uint64(8)) & np.uint64((1 << 39) - 1)
    scale = np.ldexp(1.0, np.arange(256) - (129 + 39))
    scale[0] = 0.0
    values = (fraction | np.uint64(1 << 39)).astype(np.float64) * scale[slots[:, 0]]
    return np.where(slots[:, 5] & 0x80, -values, values)


def daily_values(path):
    raw = np.fromfile(path, dtype=np.uint8)
    if raw.size % RECORD_SIZE != 0:
        sys.exit("Read beyond end of file")
    records = raw.reshape(-1, RECORD_SIZE)
    values = decode_real48(records[:, DAILY_BEGIN:DAILY_END].reshape(-1, 6))
    values = np.abs(values[values != MISSING])
    return np.where(values > OFFSET_LIMIT, values - OFFSET_LIMIT, values)


def report_text(input_path, flows, counts, relative, cumulative, observations):
    lines = [f"Arquivo de Entrada: {input_path}", "", HEADER]
    lines += [f"{v:8.2f}       {c:3d}            {r:8.4f}        {a:8.4f}"
              for v, c, r, a in zip(flows.tolist(), counts.tolist(), relative.tolist(), cumulative.tolist())]
    lines += ["", f"Número de classes: {flows.size}", f"Número de dados analisados: {observations}"]
    return ("\r\n".join(lines) + "\r\n").encode("latin-1")


def frequencies(values):
    flows, counts = np.unique(values, return_counts=True)
    flows, counts = flows[::-1], counts[::-1]
    relative = counts * 100.0 / values.size
    return flows, counts, relative, np.cumsum(relative)


def network(report_folder, station_files):
    for station_file in station_files:
        values = daily_values(station_file)
        flows, counts, relative, cumulative = frequencies(values)
        name = os.path.splitext(os.path.basename(station_file))[0] + ".TXT"
        text = report_text(os.path.abspath(station_file), flows, counts, relative, cumulative, values.size)
        with open(os.path.join(report_folder, name), "wb") as out:
            out.write(text)


def summary_line(name, values):
    """One input's summary line: name, n, classes, Q50, Q90, Q95 (the flow
    of the first class whose cumulative frequency reaches p%)."""
    flows, counts, _, _ = frequencies(values)
    reached = np.cumsum(counts) * 100
    q = [flows[np.searchsorted(reached, p * values.size)] for p in (50, 90, 95)]
    return f"{name};{values.size};{flows.size};" + ";".join(repr(float(v)) for v in q)


def write_summary(summary_csv, lines):
    with open(summary_csv, "w") as out:
        out.write("\n".join(["arquivo;n;classes;q50;q90;q95"] + lines) + "\n")


def summary(summary_csv, station_files):
    write_summary(summary_csv, [summary_line(f, daily_values(f)) for f in station_files])


def main():
    arguments = sys.argv[1:]
    if arguments[:1] in (["--network"], ["--summary"]) and len(arguments) >= 3:
        (network if arguments[0] == "--network" else summary)(arguments[1], arguments[2:])
        return
    show_times = arguments[:1] == ["--times"]
    if show_times:
        arguments = arguments[1:]
    if len(arguments) != 2:
        sys.exit("usage: numpy_reference.py [--times] STATION_FILE REPORT")
    station_file, report = arguments
    steps = [("start", time.perf_counter())]

    values = daily_values(station_file)
    steps.append(("read and decode", time.perf_counter()))
    flows, counts, relative, cumulative = frequencies(values)
    steps.append(("unique and frequencies", time.perf_counter()))
    text = report_text(os.path.abspath(station_file), flows, counts, relative, cumulative, values.size)
    steps.append(("report text", time.perf_counter()))
    with open(report, "wb") as out:
        out.write(text)
    steps.append(("write", time.perf_counter()))

    if show_times:
        for (_, before), (name, after) in zip(steps, steps[1:]):
            print(f"{name:24s} {1000 * (after - before):8.1f} ms", file=sys.stderr)
        print(f"{'values, classes':24s} {values.size} {flows.size}", file=sys.stderr)


if __name__ == "__main__":
    main()
