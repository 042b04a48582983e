#!/usr/bin/python3
"""The straightforward numpy and SciPy script for the job of
bench/run_low_flow_bench.sh: one Hidroweb file read (consisted rows, else
raw), the annual 7-day minima of the calendar years, and Q7,10 of each of
the eight distributions fitted by moments (Weibull, Gumbel for minima,
log-normal, log-Pearson III, GEV for minima, three-parameter Weibull,
Pearson III, three-parameter log-normal), each with the parametric
bootstrap's 90 % interval of 1000 resamples drawn from the fit by
inversion and refitted, all resamples at once (a 1000 x n array). The
shapes of the Weibull and the GEV are solved by bisection on the whole
array. Prints one line per distribution: Q7,10 and its bounds.

Usage: numpy_low_flow_reference.py HIDROWEB_CSV
"""

import os
import sys

import numpy as np
from scipy import special, stats

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from numpy_hidroweb_reference import daily_flows  # noqa: E402

RESAMPLES, F, LEVEL, SEED, DURATION = 1000, 0.1, 0.90, 20260101, 7
EULER = 0.5772156649


def annual_minima(text):
    """The 7-day minima of the calendar years, from the file's rows by date."""
    lines = text.splitlines()
    start = next(i for i, line in enumerate(lines) if line.lower().startswith("estacaocodigo"))
    years = sorted({int(line.split(";")[2][6:10]) for line in lines[start + 1:] if line.count(";") > 30})
    flows = daily_flows(text)
    per_year = len(flows) // len(years)
    minima = []
    for k in range(len(years)):
        year = flows[k * per_year:(k + 1) * per_year]
        minima.append(np.convolve(year, np.ones(DURATION) / DURATION, mode="valid").min())
    return np.array(minima)


def moments(x):
    m = x.mean(axis=-1)
    s = x.std(axis=-1, ddof=1)
    n = x.shape[-1]
    g = n * ((x - m[..., None]) ** 3).sum(axis=-1) / ((n - 1) * (n - 2) * s**3)
    return m, s, g


def bisect(excess, low, high, shape, steps=60):
    """The root of the rising `excess` in [low, high] for every row."""
    lo, hi = np.full(shape, low), np.full(shape, high)
    for _ in range(steps):
        mid = (lo + hi) / 2
        up = excess(mid) > 0
        hi = np.where(up, mid, hi)
        lo = np.where(up, lo, mid)
    return (lo + hi) / 2


def power_skew(c):
    l1, l2, l3 = special.gammaln(1 + c), special.gammaln(1 + 2 * c), special.gammaln(1 + 3 * c)
    v = np.expm1(l2 - 2 * l1)
    return (np.expm1(l3 - 3 * l1) - 3 * v) / v**1.5, v


def weibull_fit(x):
    m, s, _ = moments(x)
    cv2 = (s / m) ** 2
    k = bisect(lambda k: -(special.gammaln(1 + 2 / k) - 2 * special.gammaln(1 + 1 / k) - np.log1p(cv2)),
               0.01, 100.0, m.shape)
    lam = m / special.gamma(1 + 1 / k)
    return lambda u: lam[..., None] * (-np.log1p(-u)) ** (1 / k[..., None]), lam * (-np.log1p(-F)) ** (1 / k)


def gumbel_fit(x):
    m, s, _ = moments(x)
    a = s * np.sqrt(6) / np.pi
    u0 = m + EULER * a
    return lambda u: u0[..., None] + a[..., None] * np.log(-np.log1p(-u)), u0 + a * np.log(-np.log1p(-F))


def lognormal_fit(x):
    m, s, _ = moments(np.log(x))
    return (lambda u: np.exp(m[..., None] + s[..., None] * stats.norm.ppf(u)),
            np.exp(m + s * stats.norm.ppf(F)))


def pearson3_fit(x):
    m, s, g = moments(x)
    return (lambda u: stats.pearson3.ppf(u, g[..., None], loc=m[..., None], scale=s[..., None]),
            stats.pearson3.ppf(F, g, loc=m, scale=s))


def log_pearson3_fit(x):
    draw, q = pearson3_fit(np.log10(x))
    return lambda u: 10 ** draw(u), 10**q


def gev_fit(x, weibull3=False):
    m, s, g = moments(x)
    g = np.clip(g, -1.13, 20) if weibull3 else np.clip(g, -20, 20)
    low = 1e-4 if weibull3 else -0.3333

    def excess(kappa):
        skew, _ = power_skew(kappa)
        return np.where(kappa > 0, skew, -skew) - g

    k = bisect(excess, low, 10.0, m.shape)
    _, v = power_skew(k)
    g1 = special.gamma(1 + k)
    a = s * np.abs(k) / (g1 * np.sqrt(v))
    xi = m - a * (g1 - 1) / k
    w = -np.log1p(-F)
    return (lambda u: xi[..., None] + a[..., None] * np.expm1(k[..., None] * np.log(-np.log1p(-u))) / k[..., None],
            xi + a * np.expm1(k * np.log(w)) / k)


def lognormal3_fit(x):
    m, s, g = moments(x)
    z = 2 * np.sinh(np.arcsinh(np.maximum(g, 1e-6) / 2) / 3)
    sigma = np.sqrt(np.log1p(z * z))
    return (lambda u: m[..., None] + s[..., None] / z[..., None] *
            np.expm1(sigma[..., None] * stats.norm.ppf(u) - sigma[..., None] ** 2 / 2),
            m + s / z * np.expm1(sigma * stats.norm.ppf(F) - sigma**2 / 2))


FITS = [("weibull", weibull_fit), ("gumbel", gumbel_fit), ("lognormal", lognormal_fit),
        ("log-pearson3", log_pearson3_fit), ("gev", gev_fit), ("weibull3", lambda x: gev_fit(x, True)),
        ("pearson3", pearson3_fit), ("lognormal3", lognormal3_fit)]


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: numpy_low_flow_reference.py HIDROWEB_CSV")
    with open(sys.argv[1], "rb") as f:
        minima = annual_minima(f.read().decode("latin-1"))
    rng = np.random.Generator(np.random.MT19937(SEED))
    for name, fit in FITS:
        draw, q = fit(minima[None, :])
        u = rng.random((RESAMPLES, minima.size))
        _, refitted = fit(draw(u))
        bounds = np.nanquantile(refitted, [(1 - LEVEL) / 2, (1 + LEVEL) / 2])
        print(f"{name};{q[0]:.6g};{bounds[0]:.6g};{bounds[1]:.6g}")


if __name__ == "__main__":
    main()
