#!/usr/bin/python3
"""Writes a long synthetic DUVEK text series (.DES) for the benchmarks.

Usage: make_text_series.py YEARS OUT [SEED]

The daily flows of bench/make_station_file.py (same YEARS and SEED, same
climate, about 2% of the days missing) laid out as docs/text_series_columns.md
describes: a heading line, then per month three lines of the two-digit year,
the month and the line number (2 characters each) and eleven values, each
after a blank, of 5 characters (two decimals when they fit, else one, else
none); a missing day and the slots past the month's end are five blanks.
Lines end with CR LF. 10 000 years give about 3.6 million values (26 MB).
"""

import os
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_station_file as station  # noqa: E402

VALUES_PER_LINE = 11
LINES_PER_MONTH = 3
BLANK = "     "


def five_characters(flow):
    for decimals in (2, 1, 0):
        text = f"{flow:5.{decimals}f}"
        if len(text) <= 5:
            return text
    raise ValueError(flow)


def text_series(years_count, seed):
    rng = np.random.default_rng(seed)
    years = np.arange(station.FIRST_YEAR, station.FIRST_YEAR + years_count)
    lengths = station.month_lengths(years)
    flows, month_of_day = station.daily_flows(rng, lengths)
    missing = rng.random(flows.size) < station.MISSING_SHARE
    texts = [BLANK if gone else five_characters(flow) for flow, gone in zip(flows.tolist(), missing.tolist())]

    slots = LINES_PER_MONTH * VALUES_PER_LINE
    lines = [f"POSTO {station.STATION_CODE} - VAZOES MEDIAS DIARIAS (SERIE SINTETICA, {years_count} ANOS)"]
    day = 0
    for number, month_days in enumerate(lengths.reshape(-1).tolist()):
        month = texts[day:day + month_days] + [BLANK] * (slots - month_days)
        day += month_days
        year = years[number // 12] % 100
        for part in range(LINES_PER_MONTH):
            values = month[VALUES_PER_LINE * part:VALUES_PER_LINE * (part + 1)]
            lines.append(f"{year:02d}{number % 12 + 1:2d}{part + 1:2d}" + "".join(" " + v for v in values))
    return ("\r\n".join(lines) + "\r\n").encode("ascii")


def main():
    arguments = sys.argv[1:]
    if len(arguments) not in (2, 3) or not all(a.isdigit() for a in arguments[::2]) or int(arguments[0]) < 1:
        sys.exit("usage: make_text_series.py YEARS OUT [SEED]")
    seed = int(arguments[2]) if len(arguments) == 3 else station.SEED
    with open(arguments[1], "wb") as out:
        out.write(text_series(int(arguments[0]), seed))


if __name__ == "__main__":
    main()
