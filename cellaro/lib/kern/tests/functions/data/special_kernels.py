#!/usr/bin/python3
# Writes special_kernels.tsv: reference values of the special-function kernels, computed with
# mpmath at 50 digits. Run once from this folder: /usr/bin/python3 special_kernels.py
import mpmath as mp

mp.mp.dps = 50
rows = []


def out(kind, args, value):
    rows.append("\t".join([kind] + [repr(float(a)) for a in args] + [mp.nstr(value, 20)]))


for x in [0.1, 0.5, 0.75, 1.5, 2.5, 3.3, 7.25, 10.5, 25.1, 50.5, 100.2, 170.5, -0.5, -1.5,
          -2.25, -10.3]:
    out("ln_gamma", [x], mp.log(abs(mp.gamma(mp.mpf(x)))))
    out("gamma", [x], mp.gamma(mp.mpf(x)))
for a in [0.5, 1, 2.5, 5, 10, 30.5, 100]:
    for x in [0.01, 0.3, 1, 2, 4.5, 9, 15, 33, 120]:
        # Each tail on its own: 1 - P would lose the digits of a tiny Q.
        out("gamma_p", [a, x], mp.gammainc(mp.mpf(a), 0, mp.mpf(x), regularized=True))
        out("gamma_q", [a, x], mp.gammainc(mp.mpf(a), mp.mpf(x), mp.inf, regularized=True))
for a, b in [(0.5, 0.5), (1, 3), (2, 2), (2.5, 7), (10, 4), (0.7, 30), (50, 60), (5, 0.5)]:
    for x in [0.001, 0.05, 0.2, 0.45, 0.5, 0.7, 0.9, 0.999]:
        out("beta_reg", [a, b, x], mp.betainc(mp.mpf(a), mp.mpf(b), 0, mp.mpf(x), regularized=True))
for z in [-8, -5, -3.2, -1.96, -1, -0.3, 0, 0.3, 1, 1.96, 3.2, 5]:
    out("norm_cdf", [z], mp.ncdf(mp.mpf(z)))
for p in [1e-12, 1e-6, 0.001, 0.025, 0.1, 0.3, 0.5, 0.7, 0.9, 0.975, 0.999, 0.999999]:
    out("norm_inv", [p], mp.sqrt(2) * mp.erfinv(2 * mp.mpf(p) - 1))

with open("special_kernels.tsv", "w") as f:
    f.write("# kernel\targuments…\tvalue (mpmath, 50 digits); written by special_kernels.py\n")
    f.write("\n".join(rows) + "\n")
