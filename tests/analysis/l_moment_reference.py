#!/usr/bin/python3
# The answers of tests/analysis/l_moment_fits_test.cpp, worked out from the
# textbook formulas with NumPy and SciPy 1.10 (no L-moment library): the
# probability-weighted moments b_r = (1/n) Σ C(j−1, r)/C(n−1, r) x_(j), each
# shape solved by scipy.optimize.brentq, each quantile by scipy.stats, and
# each τ3, τ4 checked against the L-moments of the fitted quantile function
# integrated by scipy.integrate.quad. Run: /usr/bin/python3 l_moment_reference.py
import numpy as np
from math import comb
from scipy import integrate, optimize, special, stats

SETS = {
    # positive skew: the GEV's and Pearson III's lower bounds fall above the smallest minimum
    'strong': [3.2, 4.1, 2.8, 5.6, 3.9, 7.4, 3.5, 2.6, 4.8, 3.1, 9.7, 4.4, 3.7, 2.9, 6.2, 3.3, 4.0, 5.1, 2.7,
               3.6, 12.3, 4.6, 3.0, 5.9, 3.4],
    # negative skew: upper bounds; no Weibull lower bound, no three-parameter log-normal
    'negative': [18.2, 17.5, 19.1, 16.8, 14.2, 18.9, 17.9, 12.6, 18.4, 19.3, 16.1, 18.7, 17.2, 15.4, 19.0, 18.1,
                 10.9, 17.7, 18.6, 16.5, 19.4, 17.0, 13.8, 18.3],
    # mild positive skew: every distribution fitted
    'mild': [5.1, 6.3, 4.8, 7.2, 5.6, 8.1, 5.9, 4.2, 6.8, 5.3, 9.6, 6.1, 5.7, 4.5, 7.6, 5.4, 6.0, 6.9, 3.8, 5.8,
             6.6, 5.0, 3.4, 7.0],
}
FS = [0.1, 0.5, 0.02]
LN2 = np.log(2)


def lmom(x):
    x = np.sort(np.asarray(x, float)); n = len(x)
    b = [sum(comb(j, r) / comb(n - 1, r) * x[j] for j in range(n)) / n for r in range(4)]
    l2 = 2*b[1] - b[0]; l3 = 6*b[2] - 6*b[1] + b[0]; l4 = 20*b[3] - 30*b[2] + 12*b[1] - b[0]
    return b[0], l2, l3/l2, l4/l2


def lmom_of_ppf(ppf):
    P = [lambda F: 1, lambda F: 2*F - 1, lambda F: 6*F*F - 6*F + 1, lambda F: 20*F**3 - 30*F**2 + 12*F - 1]
    l = [integrate.quad(lambda F: ppf(F)*P[r](F), 0, 1, limit=400, epsabs=1e-13, epsrel=1e-12)[0] for r in range(4)]
    return l[0], l[1], l[2]/l[1], l[3]/l[1]


def same(checked, l1, l2, t3):
    assert abs(checked[0] - l1) < 1e-7*abs(l1) + 1e-9 and abs(checked[1] - l2) < 1e-7*l2 \
        and abs(checked[2] - t3) < 1e-7, (checked, l1, l2, t3)


GUMBEL_T3 = 3 - 2*np.log(3)/LN2; GUMBEL_T4 = 16 - 10*np.log(3)/LN2; NORMAL_T4 = 30/np.pi*np.arctan(np.sqrt(2)) - 9


def pearson3(l1, l2, t3):
    al = optimize.brentq(lambda a: 6*special.betainc(a, 2*a, 1/3) - 3 - abs(t3), 1e-3, 1e5, xtol=1e-14, rtol=1e-15)
    g = np.sign(t3)*2/np.sqrt(al)
    sd = l2*np.sqrt(np.pi*al)*np.exp(special.gammaln(al) - special.gammaln(al + 0.5))
    checked = lmom_of_ppf(lambda F: stats.pearson3.ppf(F, g, loc=l1, scale=sd))
    same(checked, l1, l2, t3)
    return [l1, sd, g], l1 - 2*sd/g, checked[3]


def fits(x):
    x = np.asarray(x, float)
    l1, l2, t3, t4 = lmom(x)
    y1, y2, y3, y4 = lmom(np.log(x))
    out = {'sample': [l1, l2, t3, t4]}
    a = l2/LN2; u = l1 + np.euler_gamma*a
    out['gumbel'] = [u, a], [stats.gumbel_l.ppf(F, loc=u, scale=a) for F in FS], np.hypot(t3 - GUMBEL_T3, t4 - GUMBEL_T4)
    a = y2/LN2; u = y1 + np.euler_gamma*a; k = 1/a; lam = np.exp(u)
    out['weibull'] = [k, lam], [stats.weibull_min.ppf(F, k, scale=lam) for F in FS], np.hypot(y3 - GUMBEL_T3, y4 - GUMBEL_T4)
    mu = y1; s = y2*np.sqrt(np.pi)
    out['lognormal'] = [mu, s], [stats.lognorm.ppf(F, s, scale=np.exp(mu)) for F in FS], np.hypot(y3, y4 - NORMAL_T4)
    # the GEV for minima: Hosking's for maxima fitted to −X
    tau3 = lambda k: 2*(1 - 3**-k)/(1 - 2**-k) - 3
    tau4 = lambda k: (5*(1 - 4**-k) - 10*(1 - 3**-k) + 6*(1 - 2**-k))/(1 - 2**-k)
    k = optimize.brentq(lambda k: tau3(k) + t3, -0.999, 50, xtol=1e-15, rtol=1e-15)
    a = l2*k/((1 - 2**-k)*special.gamma(1 + k)); xi_neg = -l1 - a*(1 - special.gamma(1 + k))/k
    same(lmom_of_ppf(lambda F: -xi_neg + a*((-np.log1p(-F))**k - 1)/k), l1, l2, t3)
    out['gev'] = [-xi_neg, a, k], [-stats.genextreme.ppf(1 - F, k, loc=xi_neg, scale=a) for F in FS], t4 - tau4(k)
    out['gev bound'] = -xi_neg - a/k
    if t3 > GUMBEL_T3:
        kw = 1/k; lam = a/k; eps = -xi_neg - a/k
        out['weibull3'] = [eps, kw, lam], [stats.weibull_min.ppf(F, kw, loc=eps, scale=lam) for F in FS], t4 - tau4(k)
    p, bound, p_t4 = pearson3(l1, l2, t3)
    out['pearson3'] = p, [stats.pearson3.ppf(F, p[2], loc=p[0], scale=p[1]) for F in FS], t4 - p_t4
    out['pearson3 bound'] = bound
    z1, z2, z3, z4 = lmom(np.log10(x))
    p, bound, p_t4 = pearson3(z1, z2, z3)
    out['log_pearson3'] = p, [10**stats.pearson3.ppf(F, p[2], loc=p[0], scale=p[1]) for F in FS], z4 - p_t4
    out['log_pearson3 bound'] = 10**bound
    if t3 > 0:
        def ln3_tau3(s):
            i = integrate.quad(lambda v: special.erf(v/np.sqrt(3))*np.exp(-v*v), 0, s/2, epsabs=1e-15, epsrel=1e-14)[0]
            return 6/np.sqrt(np.pi)*i/special.erf(s/2)
        s = optimize.brentq(lambda s: ln3_tau3(s) - t3, 1e-6, 10, xtol=1e-15, rtol=1e-15)
        mu = np.log(l2/special.erf(s/2)) - s*s/2; tau = l1 - np.exp(mu + s*s/2)
        checked = lmom_of_ppf(lambda F: stats.lognorm.ppf(F, s, loc=tau, scale=np.exp(mu)))
        same(checked, l1, l2, t3)
        out['lognormal3'] = [tau, mu, s], [stats.lognorm.ppf(F, s, loc=tau, scale=np.exp(mu)) for F in FS], t4 - checked[3]
    return out


if __name__ == '__main__':
    import warnings
    warnings.simplefilter('ignore')
    for name, x in SETS.items():
        print(f'== {name}: min {min(x)} max {max(x)}')
        for key, v in fits(x).items():
            if isinstance(v, tuple):
                print(f'{key}: {{{", ".join(repr(float(p)) for p in v[0])}}} x(0.1, 0.5, 0.02) '
                      f'{{{", ".join(repr(float(q)) for q in v[1])}}} check {float(v[2])!r}')
            else:
                print(f'{key}: {[float(p) for p in v] if isinstance(v, list) else float(v)!r}')
