#!/usr/bin/python3
"""The straightforward pandas script a hydrologist would write for the batch
front end's job `--csv-resumo SUMMARY --q7-10` over a network of Hidroweb
files: the yardstick of bench/run_network_pandas_bench.sh.

Usage: pandas_hidroweb_reference.py SUMMARY_CSV HIDROWEB_CSV...
       pandas_hidroweb_reference.py --compare OURS_CSV PANDAS_CSV

For each file, in one process: pandas.read_csv from the header line
(EstacaoCodigo, a leading // dropped), decimal comma, ISO 8859-1; each month
from its consisted row (level 2), else from its raw row; the rows melted
into one flow a day, the days a month does not have dropped; the flows of
the whole period by the class rule (docs/low_flows.md, `classe`): the
distinct flows from the largest down, Qp the first whose cumulative
frequency reaches p % (within 1e-9); the 7-day means within each calendar
year (every day of the window present), their annual minima, and Q7,10 by
log-Pearson type III by moments of the minima's log10 (scipy.stats.pearson3
with pandas' mean, standard deviation and skew, the tool's formulas).
Writes one line a file: arquivo;n;classes;Q50;Q90;Q95;q_log-pearson3.

The class rule rounds each flow to a six-byte real first; a Hidroweb flow
of three decimals moves by less than 1e-12 of itself there, so the script
leaves that out and --compare allows for it.
--compare checks that every file of PANDAS_CSV has the same n and classes
in OURS_CSV (the tool's --csv-resumo --q7-10), Q50, Q90 and Q95 within
1e-9 of themselves and Q7,10 within 1e-10 (the tool gives it as a six-byte
real, from Boost.Math's gamma quantile; on the generated network the two
differ by about 1e-12); it names the first that does not and exits with
status 1.
"""

import sys

import numpy as np
import pandas as pd
from scipy import stats

FIELDS = ["arquivo", "n", "classes", "Q50", "Q90", "Q95", "q_log-pearson3"]
FLOW_COLUMNS = [f"Vazao{d:02d}" for d in range(1, 32)]
PERCENTS = (50, 90, 95)
DURATION = 7
RETURN_PERIOD = 10


def read_hidroweb(path):
    """The daily flows of the file at `path`, indexed by day, each month at
    its consisted level when it has one, else raw; missing days absent."""
    with open(path, encoding="latin-1") as f:
        for start, line in enumerate(f):
            if line.lstrip().lstrip("/").strip().lower().startswith("estacaocodigo"):
                names = [name.strip() for name in line.strip().lstrip("/").split(";")]
                break
    rows = pd.read_csv(path, sep=";", header=None, names=names, skiprows=start + 1, decimal=",",
                       encoding="latin-1", usecols=["NivelConsistencia", "Data"] + FLOW_COLUMNS)
    rows["Data"] = pd.to_datetime(rows["Data"].str.strip().str[:10], dayfirst=True)
    rows = rows.sort_values("NivelConsistencia").drop_duplicates("Data", keep="last")
    days = rows.melt(id_vars="Data", value_vars=FLOW_COLUMNS, var_name="dia", value_name="vazao")
    days["dia"] = days["Data"] + pd.to_timedelta(days["dia"].str[5:].astype(int) - 1, unit="D")
    days = days[days["dia"].dt.month == days["Data"].dt.month]
    first, last = days["dia"].min(), days["dia"].max()
    flows = days.dropna(subset="vazao").set_index("dia")["vazao"].sort_index()
    return flows, pd.date_range(first, last, freq="D")


def class_rule_flows(flows):
    """Q50, Q90, Q95 and the number of classes by the class rule."""
    counts = flows.value_counts().sort_index(ascending=False)
    reached = counts.cumsum() * 100.0 / flows.size
    return [counts.index[np.argmax(reached.to_numpy() >= p - 1e-9)] for p in PERCENTS], counts.size


def q7_10_log_pearson3(flows, days):
    """Q7,10 by log-Pearson type III by moments of the annual 7-day minima."""
    daily = flows.reindex(days)
    means = daily.groupby(daily.index.year).rolling(DURATION).mean()
    minima = means.groupby(level=0).min().dropna()
    if minima.size < 10:
        return None
    logs = np.log10(minima)
    return 10 ** stats.pearson3.ppf(1 / RETURN_PERIOD, logs.skew(), loc=logs.mean(), scale=logs.std())


def summary(summary_csv, paths):
    lines = []
    for path in paths:
        flows, days = read_hidroweb(path)
        quantiles, classes = class_rule_flows(flows)
        low = q7_10_log_pearson3(flows, days)
        lines.append([path, flows.size, classes] + quantiles + ["" if low is None else low])
    pd.DataFrame(lines, columns=FIELDS).to_csv(summary_csv, sep=";", index=False)


def compare(ours_csv, pandas_csv):
    ours = pd.read_csv(ours_csv, sep=";", index_col="arquivo")
    theirs = pd.read_csv(pandas_csv, sep=";", index_col="arquivo")
    tolerances = {"n": 0, "classes": 0, "Q50": 1e-9, "Q90": 1e-9, "Q95": 1e-9, "q_log-pearson3": 1e-10}
    if set(ours.index) != set(theirs.index):
        sys.exit(f"{ours_csv} and {pandas_csv} do not name the same files")
    for name, tolerance in tolerances.items():
        a, b = ours.loc[theirs.index, name], theirs[name]
        off = ~np.isclose(a, b, rtol=tolerance, atol=0)
        if off.any():
            station = off.to_numpy().nonzero()[0][0]
            sys.exit(f"{theirs.index[station]}: {name} {a.iloc[station]!r} (ours) against {b.iloc[station]!r}"
                     f" (pandas), beyond {tolerance}")
    print(f"{len(theirs)} files agree: n and classes exactly, Q50/Q90/Q95 within 1e-9, Q7,10 within 1e-10")


def main():
    arguments = sys.argv[1:]
    if len(arguments) == 3 and arguments[0] == "--compare":
        compare(arguments[1], arguments[2])
    elif len(arguments) >= 2 and not arguments[0].startswith("--"):
        summary(arguments[0], arguments[1:])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
