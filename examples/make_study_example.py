#!/usr/bin/env python3
"""Writes a 40-year Hidroweb download, vazoes_T_12345678.csv of 1971 to
2010, to the path given (docs/study_report.md draws its dossier from it):
the sample's synthetic flows (make_examples.py) over 40 years, each year's
scaled by a factor of its own (wet and dry years), 1986 without
its dry months' readings (June to September) and 1994 without March, so
that the dossier shows years left out. Deterministic: the same bytes on
every run."""

import random
import sys

from make_examples import daily_flows, hidroweb_file


def main():
    rng = random.Random(20261231)
    series = daily_flows(rng, years=40)
    for year in series:  # wet and dry years
        factor = rng.lognormvariate(0, 0.3)
        for days in year:
            days[:] = [None if f is None else round(f * factor, 2) for f in days]
    for month in range(5, 9):
        series[1986 - 1971][month] = [None] * 31
    series[1994 - 1971][2] = [None] * 31
    with open(sys.argv[1], "wb") as f:
        f.write(hidroweb_file(series, 12345678))


if __name__ == "__main__":
    main()
