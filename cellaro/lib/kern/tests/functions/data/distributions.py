#!/usr/bin/python3
# Writes distributions.tsv: formulas of the distribution, test and regression functions
# with their values from scipy and numpy. Run once from this folder:
#   /usr/bin/python3 distributions.py
import math

import mpmath as mp
import numpy as np
from scipy import stats as st

mp.mp.dps = 40


# scipy's t quantile is good to about 1e-9 only: the t quantiles are solved with mpmath.
def t_ppf(p, df):
    def cdf(t):
        i2 = mp.betainc(mp.mpf(df) / 2, mp.mpf(1) / 2, 0, df / (t * t + df), regularized=True)
        return 1 - i2 / 2 if t > 0 else i2 / 2

    return float(mp.findroot(lambda t: cdf(t) - mp.mpf(p), st.t.ppf(p, df)))

rows = []


def case(formula, value):
    rows.append(f"{formula}\t{float(value)!r}")


def b(flag):
    return "TRUE" if flag else "FALSE"


def arr(xs):
    return "{" + ",".join(repr(float(x)) if x != int(x) else str(int(x)) for x in xs) + "}"


for x, m, s in [(42, 40, 1.5), (-1, 0, 1), (3.3, 2, 0.5), (0, 0, 1), (-7.5, 1, 3), (12, 10, 4)]:
    for c in (True, False):
        d = st.norm(m, s)
        case(f"=NORM.DIST({x},{m},{s},{b(c)})", d.cdf(x) if c else d.pdf(x))
for z in [-6, -3.2, -1.96, -0.5, 0.25, 1, 2.5, 5]:
    case(f"=NORM.S.DIST({z},TRUE)", st.norm.cdf(z))
    case(f"=NORM.S.DIST({z},FALSE)", st.norm.pdf(z))
    case(f"=GAUSS({z})", st.norm.cdf(z) - 0.5)
    case(f"=PHI({z})", st.norm.pdf(z))
for p in [1e-10, 1e-4, 0.01, 0.2, 0.45, 0.55, 0.8, 0.975, 0.9999]:
    case(f"=NORM.S.INV({p})", st.norm.ppf(p))
    case(f"=NORM.INV({p},3,2)", st.norm.ppf(p, 3, 2))
    case(f"=LOGNORM.INV({p},0.5,1.2)", st.lognorm.ppf(p, 1.2, scale=math.exp(0.5)))
for x, m, s in [(4, 3.5, 1.2), (0.3, 0, 1), (10, 2, 0.25), (1, -1, 2)]:
    d = st.lognorm(s, scale=math.exp(m))
    case(f"=LOGNORM.DIST({x},{m},{s},TRUE)", d.cdf(x))
    case(f"=LOGNORM.DIST({x},{m},{s},FALSE)", d.pdf(x))
    case(f"=LOGNORMDIST({x},{m},{s})", d.cdf(x))
for x in [-3, -0.7, 0, 0.4, 1.5, 2.2, 6]:
    for df in [1, 2, 5, 30]:
        d = st.t(df)
        case(f"=T.DIST({x},{df},TRUE)", d.cdf(x))
        case(f"=T.DIST({x},{df},FALSE)", d.pdf(x))
        case(f"=T.DIST.RT({x},{df})", d.sf(x))
        if x >= 0:
            case(f"=T.DIST.2T({x},{df})", 2 * d.sf(x))
            case(f"=TDIST({x},{df},1)", d.sf(x))
for p in [0.001, 0.05, 0.3, 0.6, 0.95, 0.999]:
    for df in [1, 3, 10, 100]:
        case(f"=T.INV({p},{df})", t_ppf(p, df))
        case(f"=T.INV.2T({p},{df})", -t_ppf(p / 2, df))
for x in [0.1, 1, 2, 3.5, 10, 40]:
    for df in [1, 2, 3, 7, 25]:
        d = st.chi2(df)
        case(f"=CHISQ.DIST({x},{df},TRUE)", d.cdf(x))
        case(f"=CHISQ.DIST({x},{df},FALSE)", d.pdf(x))
        case(f"=CHISQ.DIST.RT({x},{df})", d.sf(x))
for p in [0.001, 0.05, 0.5, 0.95, 0.999]:
    for df in [1, 4, 20]:
        case(f"=CHISQ.INV({p},{df})", st.chi2.ppf(p, df))
        case(f"=CHISQ.INV.RT({p},{df})", st.chi2.isf(p, df))
for x in [0.2, 1, 2.5, 7]:
    for d1, d2 in [(1, 1), (2, 5), (4, 4), (10, 30)]:
        d = st.f(d1, d2)
        case(f"=F.DIST({x},{d1},{d2},TRUE)", d.cdf(x))
        case(f"=F.DIST({x},{d1},{d2},FALSE)", d.pdf(x))
        case(f"=F.DIST.RT({x},{d1},{d2})", d.sf(x))
for p in [0.01, 0.3, 0.9]:
    for d1, d2 in [(2, 5), (6, 12)]:
        case(f"=F.INV({p},{d1},{d2})", st.f.ppf(p, d1, d2))
        case(f"=F.INV.RT({p},{d1},{d2})", st.f.isf(p, d1, d2))
for x, a, sc in [(10, 9, 2), (0.5, 0.5, 1), (3, 1, 2), (7, 3.5, 0.8), (100, 50, 2)]:
    d = st.gamma(a, scale=sc)
    case(f"=GAMMA.DIST({x},{a},{sc},TRUE)", d.cdf(x))
    case(f"=GAMMA.DIST({x},{a},{sc},FALSE)", d.pdf(x))
for p in [0.01, 0.4, 0.9, 0.999]:
    for a, sc in [(9, 2), (0.5, 1), (3.5, 0.8)]:
        case(f"=GAMMA.INV({p},{a},{sc})", st.gamma.ppf(p, a, scale=sc))
for x, a, bb, lo, hi in [(0.3, 2, 3, 0, 1), (0.9, 0.5, 0.5, 0, 1), (2, 8, 10, 1, 3), (0.2, 1, 4, 0, 1)]:
    d = st.beta(a, bb, loc=lo, scale=hi - lo)
    case(f"=BETA.DIST({x},{a},{bb},TRUE,{lo},{hi})", d.cdf(x))
    case(f"=BETA.DIST({x},{a},{bb},FALSE,{lo},{hi})", d.pdf(x))
    case(f"=BETADIST({x},{a},{bb},{lo},{hi})", d.cdf(x))
for p in [0.05, 0.5, 0.8]:
    for a, bb in [(2, 3), (0.5, 0.5), (8, 10)]:
        case(f"=BETA.INV({p},{a},{bb})", st.beta.ppf(p, a, bb))
        case(f"=BETA.INV({p},{a},{bb},1,3)", st.beta.ppf(p, a, bb, loc=1, scale=2))
for x, lam in [(0.2, 10), (1, 0.5), (3, 2)]:
    case(f"=EXPON.DIST({x},{lam},TRUE)", st.expon.cdf(x, scale=1 / lam))
    case(f"=EXPON.DIST({x},{lam},FALSE)", st.expon.pdf(x, scale=1 / lam))
for x, a, sc in [(105, 20, 100), (1, 1.5, 2), (0.5, 0.7, 1)]:
    case(f"=WEIBULL.DIST({x},{a},{sc},TRUE)", st.weibull_min.cdf(x, a, scale=sc))
    case(f"=WEIBULL.DIST({x},{a},{sc},FALSE)", st.weibull_min.pdf(x, a, scale=sc))
for k, mu in [(2, 5), (0, 0.3), (10, 7.5), (40, 35)]:
    case(f"=POISSON.DIST({k},{mu},TRUE)", st.poisson.cdf(k, mu))
    case(f"=POISSON.DIST({k},{mu},FALSE)", st.poisson.pmf(k, mu))
for k, n, p in [(6, 10, 0.5), (0, 8, 0.3), (45, 100, 0.4), (700, 1500, 0.45), (3, 3, 0.2)]:
    case(f"=BINOM.DIST({k},{n},{p},TRUE)", st.binom.cdf(k, n, p))
    case(f"=BINOM.DIST({k},{n},{p},FALSE)", st.binom.pmf(k, n, p))
for n, p, s, s2 in [(60, 0.75, 48, None), (60, 0.75, 45, 50), (10, 0.5, 0, 10), (200, 0.1, 15, 25)]:
    want = sum(st.binom.pmf(k, n, p) for k in range(s, (s2 if s2 is not None else s) + 1))
    tail = f",{s2}" if s2 is not None else ""
    case(f"=BINOM.DIST.RANGE({n},{p},{s}{tail})", want)
for n, p, alpha in [(6, 0.5, 0.75), (100, 0.3, 0.2), (40, 0.9, 0.5), (1000, 0.01, 0.95)]:
    case(f"=BINOM.INV({n},{p},{alpha})", st.binom.ppf(alpha, n, p))
for f, s, p in [(10, 5, 0.25), (0, 3, 0.6), (7, 1, 0.1)]:
    case(f"=NEGBINOM.DIST({f},{s},{p},TRUE)", st.nbinom.cdf(f, s, p))
    case(f"=NEGBINOM.DIST({f},{s},{p},FALSE)", st.nbinom.pmf(f, s, p))
for k, n, K, N in [(1, 4, 8, 20), (3, 10, 12, 40), (0, 5, 3, 30), (50, 200, 400, 1500)]:
    d = st.hypergeom(N, K, n)
    case(f"=HYPGEOM.DIST({k},{n},{K},{N},TRUE)", d.cdf(k))
    case(f"=HYPGEOM.DIST({k},{n},{K},{N},FALSE)", d.pmf(k))
for alpha, sd, n in [(0.05, 2.5, 50), (0.01, 1, 10), (0.2, 7, 3)]:
    case(f"=CONFIDENCE.NORM({alpha},{sd},{n})", st.norm.isf(alpha / 2) * sd / math.sqrt(n))
    case(f"=CONFIDENCE.T({alpha},{sd},{n})", -t_ppf(alpha / 2, n - 1) * sd / math.sqrt(n))

a = [3, 6, 7, 8, 6, 5, 4, 2, 1, 9]
bb = [9.5, 6, 7.5, 8, 12, 5.5, 4, 3, 2.5, 11]
c = [1.2, 3.4, 2.2, 5.1, 4.4, 3.3]
for x in [4, 6.5]:
    case(f"=Z.TEST({arr(a)},{x})", 1 - st.norm.cdf((np.mean(a) - x) / (np.std(a, ddof=1) / math.sqrt(len(a)))))
    case(f"=Z.TEST({arr(a)},{x},2)", 1 - st.norm.cdf((np.mean(a) - x) / (2 / math.sqrt(len(a)))))
case(f"=T.TEST({arr(a)},{arr(bb)},2,1)", st.ttest_rel(a, bb).pvalue)
case(f"=T.TEST({arr(a)},{arr(bb)},1,1)", st.ttest_rel(a, bb).pvalue / 2)
case(f"=T.TEST({arr(a)},{arr(c)},2,2)", st.ttest_ind(a, c).pvalue)
case(f"=T.TEST({arr(a)},{arr(c)},2,3)", st.ttest_ind(a, c, equal_var=False).pvalue)
case(f"=T.TEST({arr(bb)},{arr(c)},1,3)", st.ttest_ind(bb, c, equal_var=False).pvalue / 2)
fa = np.var(a, ddof=1) / np.var(c, ddof=1)
fd = st.f(len(a) - 1, len(c) - 1)
case(f"=F.TEST({arr(a)},{arr(c)})", 2 * min(fd.cdf(fa), fd.sf(fa)))
obs = np.array([[58, 35], [11, 25], [10, 23]])
exp = np.array([[45.35, 47.65], [17.56, 18.44], [16.09, 16.91]])
stat = ((obs - exp) ** 2 / exp).sum()
case("=CHISQ.TEST({58,35;11,25;10,23},{45.35,47.65;17.56,18.44;16.09,16.91})", st.chi2.sf(stat, 2))
case("=CHISQ.TEST({1,2,3,4},{2,2,2,4})", st.chi2.sf(((np.array([1, 2, 3, 4]) - np.array([2, 2, 2, 4])) ** 2 / np.array([2, 2, 2, 4])).sum(), 3))

# Regression: a linear model of two variables and a power law.
y = [5.1, 7.9, 9.2, 12.8, 14.1, 17.9, 19.2]
x1 = [1, 2, 3, 4, 5, 6, 7]
x2 = [2.5, 1.0, 3.5, 2.0, 4.5, 3.0, 5.5]
X = np.column_stack([x1, x2, np.ones(len(y))])
coef, res, *_ = np.linalg.lstsq(X, y, rcond=None)
yv = "{" + ";".join(str(v) for v in y) + "}"
xv = "{" + ";".join(f"{p},{q}" for p, q in zip(x1, x2)) + "}"
case(f"=INDEX(LINEST({yv},{xv}),1,1)", coef[1])
case(f"=INDEX(LINEST({yv},{xv}),1,2)", coef[0])
case(f"=INDEX(LINEST({yv},{xv}),1,3)", coef[2])
resid = np.array(y) - X @ coef
ssr = (resid ** 2).sum()
sst = ((np.array(y) - np.mean(y)) ** 2).sum()
dfree = len(y) - 3
s2 = ssr / dfree
cov = s2 * np.linalg.inv(X.T @ X)
case(f"=INDEX(LINEST({yv},{xv},TRUE,TRUE),2,1)", math.sqrt(cov[1, 1]))
case(f"=INDEX(LINEST({yv},{xv},TRUE,TRUE),2,2)", math.sqrt(cov[0, 0]))
case(f"=INDEX(LINEST({yv},{xv},TRUE,TRUE),2,3)", math.sqrt(cov[2, 2]))
case(f"=INDEX(LINEST({yv},{xv},TRUE,TRUE),3,1)", 1 - ssr / sst)
case(f"=INDEX(LINEST({yv},{xv},TRUE,TRUE),3,2)", math.sqrt(s2))
case(f"=INDEX(LINEST({yv},{xv},TRUE,TRUE),4,1)", ((sst - ssr) / 2) / s2)
case(f"=INDEX(LINEST({yv},{xv},TRUE,TRUE),4,2)", dfree)
case(f"=INDEX(LINEST({yv},{xv},TRUE,TRUE),5,1)", sst - ssr)
case(f"=INDEX(LINEST({yv},{xv},TRUE,TRUE),5,2)", ssr)
case(f"=INDEX(TREND({yv},{xv},{{8,6}}),1,1)", coef[0] * 8 + coef[1] * 6 + coef[2])
X0 = np.column_stack([x1, x2])
coef0, *_ = np.linalg.lstsq(X0, y, rcond=None)
case(f"=INDEX(LINEST({yv},{xv},FALSE),1,1)", coef0[1])
case(f"=INDEX(LINEST({yv},{xv},FALSE),1,2)", coef0[0])
py = [2.1, 3.9, 8.3, 15.7, 33.0, 63.5]
px = [1, 2, 3, 4, 5, 6]
lc = np.polyfit(px, np.log(py), 1)
pyv = "{" + ";".join(str(v) for v in py) + "}"
pxv = "{" + ";".join(str(v) for v in px) + "}"
case(f"=INDEX(LOGEST({pyv},{pxv}),1,1)", math.exp(lc[0]))
case(f"=INDEX(LOGEST({pyv},{pxv}),1,2)", math.exp(lc[1]))
case(f"=GROWTH({pyv},{pxv},7)", math.exp(lc[1] + 7 * lc[0]))
case(f"=FORECAST(8,{pyv},{pxv})", np.polyval(np.polyfit(px, py, 1), 8))
case(f"=SLOPE({pyv},{pxv})", np.polyfit(px, py, 1)[0])

# Matrices.
m = np.array([[4, -2, 1, 3], [3, 6, -4, 2], [2, 1, 8, -5], [1, 2, 3, 7.5]])
mv = "{" + ";".join(",".join(str(v) for v in r) for r in m) + "}"
case(f"=MDETERM({mv})", np.linalg.det(m))
inv = np.linalg.inv(m)
for i, j in [(1, 1), (2, 3), (4, 2), (3, 4)]:
    case(f"=INDEX(MINVERSE({mv}),{i},{j})", inv[i - 1, j - 1])
prod = m @ m.T
for i, j in [(1, 2), (3, 3), (4, 1)]:
    case(f"=INDEX(MMULT({mv},TRANSPOSE({mv})),{i},{j})", prod[i - 1, j - 1])

# Special functions.
for x in [0.2, 2.5, 11.3, -1.7]:
    case(f"=GAMMA({x})", math.gamma(x))
for x in [0.2, 2.5, 11.3, 140]:
    case(f"=GAMMALN({x})", math.lgamma(x))

with open("distributions.tsv", "w") as f:
    f.write("# formula\tvalue (scipy " + __import__("scipy").__version__ + ", numpy); written by distributions.py\n")
    f.write("\n".join(rows) + "\n")
print(len(rows), "cases")
