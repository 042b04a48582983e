#!/usr/bin/python3
"""The straightforward numpy script for the job of bench/bootstrap_bench.cpp:
the parametric bootstrap of Q7,10 with 1000 resamples of 100 minima drawn by
inversion and refitted by moments, for the Gumbel, the log-normal and the
log-Pearson III of the same parameters, all resamples at once (a 1000 x 100
array). Prints the median time of 5 runs of each, in milliseconds, and the
interval.

Usage: numpy_bootstrap_reference.py
"""

import time

import numpy as np
from scipy import stats

RESAMPLES, YEARS, F, LEVEL = 1000, 100, 0.1, 0.90


def moments(x):
    return x.mean(axis=1), x.std(axis=1, ddof=1)


def gumbel(u):
    x = 12.0 + 2.5 * np.log(-np.log1p(-u))
    m, s = moments(x)
    a = s * np.sqrt(6) / np.pi
    return m + 0.5772156649 * a + a * np.log(-np.log1p(-F))


def lognormal(u):
    y = np.log(np.exp(2.4 + 0.25 * stats.norm.ppf(u)))
    m, s = moments(y)
    return np.exp(m + s * stats.norm.ppf(F))


def log_pearson3(u):
    y = np.log10(10 ** stats.pearson3.ppf(u, -0.37, loc=1.02, scale=0.11))
    m, s = moments(y)
    g = YEARS * ((y - m[:, None]) ** 3).sum(axis=1) / ((YEARS - 1) * (YEARS - 2) * s**3)
    return 10 ** stats.pearson3.ppf(F, g, loc=m, scale=s)


def main():
    rng = np.random.Generator(np.random.MT19937(20260101))
    print(f"{'distribution':<13} {'total_ms':>10}  interval")
    for name, job in [("gumbel", gumbel), ("lognormal", lognormal), ("log-pearson3", log_pearson3)]:
        times = []
        for _ in range(6):
            start = time.perf_counter()
            q = job(rng.random((RESAMPLES, YEARS)))
            bounds = np.quantile(q, [(1 - LEVEL) / 2, (1 + LEVEL) / 2])
            times.append(time.perf_counter() - start)
        print(f"{name:<13} {np.median(times[1:]) * 1e3:>10.2f}  {bounds[0]:.4g} {bounds[1]:.4g}")


if __name__ == "__main__":
    main()
