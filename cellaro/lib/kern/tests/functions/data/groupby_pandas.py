#!/usr/bin/python3
# Writes groupby_pandas.tsv: random tables summarised by pandas the way GROUPBY and PIVOTBY
# summarise them. Keys are numbers and texts in mixed letter case: texts are grouped without
# regard to case (pandas groups a case-folded copy of the key; each group is labelled with
# its first spelling), numbers before texts in the sort. Run once from this folder:
# /usr/bin/python3 groupby_pandas.py
import random

import pandas as pd

random.seed(41)
KEYS1 = ["a", "A", "b", "B", "c", "Dd", "dD", 1, 2, 3.5]
KEYS2 = ["x", "X", "y", "z", 7]
FUNCS = {"SUM": "sum", "AVERAGE": "mean", "MAX": "max", "MIN": "min", "COUNT": "count",
         "PRODUCT": "prod"}


def norm(k):
    """What pandas groups by: the number, or the text case-folded."""
    return "n:%r" % float(k) if not isinstance(k, str) else "t:" + k.lower()


def cell_key(x):
    if x is None:
        return (4, 0.0, "")
    return (0, float(x), "") if not isinstance(x, str) else (1, 0.0, x.lower())


def row_key(row, s):
    col = 0 if s == 0 else abs(s) - 1
    first = cell_key(row[col]) if col < len(row) else (0, 0.0, "")
    return (first, tuple(cell_key(x) for x in row))


def ordered(rows, s):
    return sorted(rows, key=lambda r: row_key(r, s), reverse=s < 0)


def show(x):
    if x is None or (isinstance(x, float) and pd.isna(x)):
        return ""
    if isinstance(x, str):
        return x
    return repr(float(x))


def col_letter(i):
    return chr(ord("A") + i)


def grid(rows):
    return ";".join("|".join(show(x) for x in r) for r in rows)


out = []


def groupby_case():
    n = random.randint(4, 30)
    r = random.choice([1, 1, 2])
    v = random.choice([1, 1, 2])
    fn = random.choice(list(FUNCS))
    s = random.choice([1, -1, r + 1, -(r + 1), r])
    depth = random.choice([1, 0, -1])
    keys = [[random.choice(KEYS1 if j == 0 else KEYS2) for j in range(r)] for _ in range(n)]
    vals = [[random.choice([random.randint(-50, 50), round(random.uniform(-9, 9), 3)])
             for _ in range(v)] for _ in range(n)]
    df = pd.DataFrame({**{"k%d" % j: [norm(k[j]) for k in keys] for j in range(r)},
                       **{"l%d" % j: [k[j] for k in keys] for j in range(r)},
                       **{"v%d" % j: [float(x[j]) for x in vals] for j in range(v)}})
    g = df.groupby(["k%d" % j for j in range(r)], sort=False)
    labels = g[["l%d" % j for j in range(r)]].first()
    aggs = g[["v%d" % j for j in range(v)]].agg(FUNCS[fn])
    rows = [list(labels.iloc[i]) + list(aggs.iloc[i]) for i in range(len(labels))]
    rows = ordered(rows, s)
    if depth != 0:
        total = ["Total"] + [None] * (r - 1) + [df["v%d" % j].agg(FUNCS[fn]) for j in range(v)]
        rows = rows + [total] if depth > 0 else [total] + rows
    cells = [k + x for k, x in zip(keys, vals)]
    last = col_letter(r - 1)
    formula = "=GROUPBY(A1:%s%d,%s1:%s%d,%s,0,%d,%d)" % (
        last, n, col_letter(r), col_letter(r + v - 1), n, fn, depth, s)
    out.append("\t".join([formula, grid(cells), grid(rows)]))


def pivotby_case():
    n = random.randint(4, 30)
    fn = random.choice(list(FUNCS))
    rs = random.choice([1, -1])
    cs = random.choice([1, -1])
    rows_k = [random.choice(KEYS1) for _ in range(n)]
    cols_k = [random.choice(KEYS2) for _ in range(n)]
    vals = [random.randint(-20, 20) for _ in range(n)]
    df = pd.DataFrame({"rk": [norm(k) for k in rows_k], "ck": [norm(k) for k in cols_k],
                       "rl": rows_k, "cl": cols_k, "v": [float(x) for x in vals]})
    rlab = df.groupby("rk", sort=False)["rl"].first()
    clab = df.groupby("ck", sort=False)["cl"].first()
    table = pd.pivot_table(df, index="rk", columns="ck", values="v", aggfunc=FUNCS[fn],
                           margins=True, margins_name="__total__", sort=False)
    rgroups = ordered([[rlab[k], k] for k in rlab.index], rs)
    cgroups = ordered([[clab[k], k] for k in clab.index], cs)
    rows = [[None] + [c[0] for c in cgroups] + ["Total"]]
    for label, k in rgroups:
        rows.append([label] + [table.loc[k, c[1]] for c in cgroups] + [table.loc[k, "__total__"]])
    rows.append(["Total"] + [table.loc["__total__", c[1]] for c in cgroups] +
                [table.loc["__total__", "__total__"]])
    cells = [[a, b, x] for a, b, x in zip(rows_k, cols_k, vals)]
    formula = "=PIVOTBY(A1:A%d,B1:B%d,C1:C%d,%s,0,1,%d,1,%d)" % (n, n, n, fn, rs, cs)
    out.append("\t".join([formula, grid(cells), grid(rows)]))


for _ in range(150):
    groupby_case()
for _ in range(100):
    pivotby_case()

with open("groupby_pandas.tsv", "w") as f:
    f.write("# formula\tcells A1... (columns by |, rows by ;)\tresult (empty cell: nothing)\n")
    f.write("\n".join(out) + "\n")
