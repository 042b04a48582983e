#!/usr/bin/python3
# The maximum-likelihood answers that tests/analysis/maximum_likelihood_fits_test.cpp
# checks, worked out with SciPy 1.10 apart from our code: each fit solves
# the likelihood equations (the score zero, written out by hand below) with
# SciPy's root finders, starting from SciPy's own .fit, and is shown to be a
# maximum (the Hessian of SciPy's log-likelihood by differences negative
# definite). Run: /usr/bin/python3 tests/analysis/maximum_likelihood_reference.py
import numpy as np
from scipy import optimize, special, stats

sets = {
    'a': [7.22, 8.06, 6.79, 7.74, 5.19, 11.77, 2.94, 11.07, 6.81, 5.71, 6.69, 5.77, 7.75, 8.17, 9.73, 5.29, 11.49,
          7.31, 5.94, 7.71, 4.13, 3.95, 8.5, 7.41, 10.22],
    'b': [5.18, 5.52, 3.05, 4.41, 3.69, 3.91, 8.02, 3.92, 5.22, 7.47, 4.25, 5.06, 5.51, 5.41, 3.38, 5.44, 9.06, 3.03,
          7.4, 5.53],
    'c': [30.3, 41.3, 35.2, 33.3, 34.2, 48.7, 36.3, 35.7, 30.7, 42.7, 26.7, 40.2, 31.4, 46.6, 32.3, 32.8, 31.6, 37.5,
          33.2, 34.6, 45.5, 34.5, 32.2, 34.6, 26.8, 25.2, 32.5, 36.0, 29.2, 36.3],
}
F = 0.1


def negative_definite(loglik, p):
    n = len(p); h = 1e-4 * np.maximum(np.abs(p), 1e-1); H = np.zeros((n, n))
    for i in range(n):
        for j in range(n):
            ei, ej = np.eye(n)[i] * h[i], np.eye(n)[j] * h[j]
            H[i, j] = (loglik(p+ei+ej) - loglik(p+ei-ej) - loglik(p-ei+ej) + loglik(p-ei-ej)) / (4*h[i]*h[j])
    return bool(np.all(np.linalg.eigvalsh(H) < 0))


def weibull(x):  # {k, lambda}: mean(ln x) + 1/k = sum x^k ln x / sum x^k, lambda = mean(x^k)^(1/k)
    lx = np.log(x)
    k = optimize.brentq(lambda k: np.sum(x**k * lx) / np.sum(x**k) - 1/k - lx.mean(), 0.1, 100, xtol=1e-15,
                        rtol=1e-15)
    p = [k, np.mean(x**k)**(1/k)]
    return p, stats.weibull_min(p[0], scale=p[1])


def gumbel(x):  # {u, alfa}: gumbel_l; alfa = sum x e^(x/alfa) / sum e^(x/alfa) - mean(x), u = alfa ln mean(e^(x/alfa))
    a = optimize.brentq(lambda a: a + x.mean() - np.sum(x*np.exp(x/a)) / np.sum(np.exp(x/a)), 0.1, 100, xtol=1e-15,
                        rtol=1e-15)
    p = [a * np.log(np.mean(np.exp(x/a))), a]
    return p, stats.gumbel_l(loc=p[0], scale=p[1])


def lognormal(x):  # {media_ln, desvio_ln}: the mean and the deviation over n of ln x
    y = np.log(x)
    return [y.mean(), y.std()], stats.lognorm(y.std(), scale=np.exp(y.mean()))


def weibull3_score(p, x):
    e, k, lam = p
    y = (x - e) / lam
    return [np.sum(-(k - 1)/(x - e) + k*y**(k - 1)/lam), np.sum(1/k + np.log(y) - y**k*np.log(y)),
            np.sum((y**k - 1)*k/lam)]


def weibull3(x):  # {epsilon, k, lambda}: weibull_min(k, loc=epsilon, scale=lambda)
    c, l, s = stats.weibull_min.fit(x)
    p = optimize.root(weibull3_score, [l, c, s], args=(x,), method='hybr', options=dict(xtol=1e-15)).x
    assert negative_definite(lambda q: np.sum(stats.weibull_min.logpdf(x, q[1], loc=q[0], scale=q[2])), p)
    return list(p), stats.weibull_min(p[1], loc=p[0], scale=p[2])


def gev(x):
    # {xi, alfa, kappa}: -X is genextreme(c=kappa, loc=-xi, scale=alfa); with kappa > 0 the Weibull of
    # minima of k = 1/kappa, lambda = alfa/kappa, epsilon = xi - alfa/kappa, whose maximum it shares.
    e, k, lam = weibull3(x)[0]
    p = [e + lam, lam / k, 1 / k]
    assert negative_definite(lambda q: np.sum(stats.genextreme.logpdf(-x, q[2], loc=-q[0], scale=q[1])), np.array(p))
    return p, -stats.genextreme.isf(F, p[2], loc=-p[0], scale=p[1])


def pearson3_score(q, y):  # the gamma's shape a, signed scale b, bound xi
    a, b, xi = q
    t = (y - xi) / b
    return [np.sum(np.log(t) - special.digamma(a)), np.sum((t - a)/b), np.sum(-(a - 1)/(y - xi) + 1/b)]


def pearson3(y):  # {media, desvio, g}: pearson3(g, loc=media, scale=desvio)
    loglik = lambda q: np.sum(stats.pearson3.logpdf(y, q[2], loc=q[0], scale=q[1]))
    g, m, s = stats.pearson3.fit(y)
    m, s, g = optimize.minimize(lambda q: -loglik(q), [m, s, g], method='Nelder-Mead',
                                options=dict(xatol=1e-10, fatol=1e-12, maxiter=20000)).x
    a, b = 4/g**2, s*g/2
    a, b, xi = optimize.root(pearson3_score, [a, b, m - a*b], args=(y,), method='hybr', options=dict(xtol=1e-15)).x
    p = [xi + a*b, abs(b)*np.sqrt(a), np.sign(b)*2/np.sqrt(a)]
    assert negative_definite(loglik, np.array(p))
    return p, stats.pearson3(p[2], loc=p[0], scale=p[1])


def lognormal3(x):
    # {tau, media_ln, desvio_ln}: lognorm(desvio_ln, loc=tau, scale=e^media_ln); for a given tau the
    # mean and deviation over n of ln(x - tau), and tau a root of the profile's derivative
    def profile(tau):
        y = np.log(x - tau); mu = y.mean(); s2 = np.mean((y - mu)**2)
        return mu, s2, np.sum((y - mu)/(s2*(x - tau)) + 1/(x - tau))
    r = x.max() - x.min()
    tau = optimize.brentq(lambda t: profile(t)[2], x.min() - 100*r, x.min() - 1e-3*r, xtol=1e-14, rtol=1e-15)
    mu, s2, _ = profile(tau)
    p = [tau, mu, np.sqrt(s2)]
    assert negative_definite(lambda q: np.sum(stats.lognorm.logpdf(x, q[2], loc=q[0], scale=np.exp(q[1]))), np.array(p))
    return p, stats.lognorm(p[2], loc=p[0], scale=np.exp(p[1]))


for name, x in sets.items():
    x = np.array(x)
    for fit in (weibull, gumbel, lognormal, weibull3, lognormal3):
        p, dist = fit(x)
        print(name, fit.__name__, repr(p), 'Q', repr(dist.ppf(F)))
    p, q = gev(x)
    print(name, 'gev', repr(p), 'Q', repr(q))
    if name != 'b':  # b has no maximum: see the test
        p, dist = pearson3(x)
        print(name, 'pearson3', repr(p), 'Q', repr(dist.ppf(F)))
    p, dist = pearson3(np.log10(x))  # the likelihood of the logarithms
    print(name, 'log-pearson3', repr(p), 'Q', repr(10**dist.ppf(F)))

# b's Pearson III: the best log-likelihood for a fixed g rises with g towards 2, past which the
# density is infinite at the bound.
y = np.array(sets['b'])
for g in (0.5, 1.0, 1.5, 1.7, 1.8):
    r = optimize.minimize(lambda q: -np.sum(stats.pearson3.logpdf(y, g, loc=q[0], scale=q[1])), [y.mean(), 1.2*y.std()],
                          method='Nelder-Mead', options=dict(xatol=1e-10, fatol=1e-12, maxiter=20000))
    print('b pearson3 g', g, -r.fun)
