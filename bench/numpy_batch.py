#!/usr/bin/python3
"""The batch of brevant-calc done the way a researcher with numpy and scipy
would do it, as the yardstick of bench/run_bench.sh: the same rows in, the
same tests (t, F, z and their p from scipy.stats), vectorised by variant,
the rows echoed with df, statistic and p out.

    numpy_batch.py IN.csv OUT.csv

Prints one line: rows, CPU seconds, rows a second (CPU). Rows outside the
tests' ranges get no figures (NaN), as brevant-calc refuses them.
"""
import csv
import sys
import time

import numpy as np
from scipy import stats


def column(rows, index):
    cells = np.array([row[index] for row in rows])
    return np.where(cells == "", "nan", cells).astype(float)


def within(n, low=2, high=9999):
    return np.where((n >= low) & (n <= high), n, np.nan)


def t_test(t, df):
    return df, t, 2 * stats.t.sf(np.abs(t), df)


def f_test(a, b, df1, df2):
    # The larger variance on top, p doubled.
    top = a >= b
    f = np.where(top, a / b, b / a)
    d1, d2 = np.where(top, df1, df2), np.where(top, df2, df1)
    return d1, f, np.minimum(2 * stats.f.sf(f, d1, d2), 1)


def z_test(z):
    return np.full_like(z, np.nan), z, 2 * stats.norm.sf(np.abs(z))


def compute(test, variant, c):
    """df, statistic and p of one variant's rows; c(name) is a column."""
    if test == "means" and variant == "independent":
        n1, n2 = within(c("n1")), within(c("n2"))
        pooled = ((n1 - 1) * c("sd1") ** 2 + (n2 - 1) * c("sd2") ** 2) / (n1 + n2 - 2)
        return t_test((c("m1") - c("m2")) / np.sqrt(pooled * (1 / n1 + 1 / n2)), n1 + n2 - 2)
    if test == "means" and variant == "related":
        n, r, sd1, sd2 = within(c("n")), c("r"), c("sd1"), c("sd2")
        sdd = np.sqrt(sd1 ** 2 + sd2 ** 2 - 2 * r * sd1 * sd2)
        return t_test((c("m1") - c("m2")) / (sdd / np.sqrt(n)), n - 1)
    if test == "means":
        n = within(c("n"))
        return t_test((c("mean") - c("pop-mean")) / (c("sd") / np.sqrt(n)), n - 1)
    if test == "variances" and variant == "independent":
        n1, n2 = within(c("n1")), within(c("n2"))
        return f_test(c("var1"), c("var2"), n1 - 1, n2 - 1)
    if test == "variances":
        n, r, v1, v2 = within(c("n"), 3), c("r"), c("var1"), c("var2")
        return t_test(np.sqrt(n - 2) * (v1 - v2) / np.sqrt(4 * v1 * v2 * (1 - r ** 2)), n - 2)
    if test == "correlations" and variant == "independent":
        n1, n2 = within(c("n1"), 4), within(c("n2"), 4)
        return z_test((np.arctanh(c("r1")) - np.arctanh(c("r2"))) /
                      np.sqrt(1 / (n1 - 3) + 1 / (n2 - 3)))
    if test == "correlations":  # Williams' t
        n, ab, bc, ac = within(c("n"), 4), c("rab"), c("rbc"), c("rac")
        det = 1 - ab ** 2 - bc ** 2 - ac ** 2 + 2 * ab * bc * ac
        mean = (ab + ac) / 2
        t = (ab - ac) * np.sqrt((n - 1) * (1 + bc) /
                                (2 * (n - 1) / (n - 3) * det + mean ** 2 * (1 - bc) ** 3))
        return t_test(t, n - 3)
    if test == "proportions" and variant == "independent":
        n1, n2, p1, p2 = within(c("n1")), within(c("n2")), c("p1"), c("p2")
        p = (p1 * n1 + p2 * n2) / (n1 + n2)
        return z_test((p1 - p2) / np.sqrt(p * (1 - p) * (1 / n1 + 1 / n2)))
    if test == "proportions":
        n, o, e = within(c("n")), c("observed"), c("expected")
        return z_test((o - e) / np.sqrt(e * (1 - e) / n))
    if test == "alphas" and variant == "independent":  # Feldt's W
        n1, n2 = within(c("n1")), within(c("n2"))
        return f_test(1 - c("a2"), 1 - c("a1"), n1 - 1, n2 - 1)
    if test == "alphas":
        n, r, a1, a2 = within(c("n"), 3), c("r"), c("a1"), c("a2")
        return t_test((a1 - a2) * np.sqrt(n - 2) / np.sqrt(4 * (1 - a1) * (1 - a2) * (1 - r ** 2)),
                      n - 2)
    if test == "aucs" and variant == "independent":
        return z_test((c("auc1") - c("auc2")) / np.sqrt(c("se1") ** 2 + c("se2") ** 2))
    if test == "aucs":
        se1, se2 = c("se1"), c("se2")
        return z_test((c("auc1") - c("auc2")) /
                      np.sqrt(se1 ** 2 + se2 ** 2 - 2 * c("r") * se1 * se2))
    raise SystemExit(f"numpy_batch.py has no test for {test} {variant}")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    start = time.process_time()
    with open(sys.argv[1], newline="") as f:
        reader = csv.reader(f)
        header = next(reader)
        rows = list(reader)
    index = {name: i for i, name in enumerate(header)}
    keys = np.array([row[0] + " " + row[1] for row in rows])
    df = np.full(len(rows), np.nan)
    statistic = np.full(len(rows), np.nan)
    p = np.full(len(rows), np.nan)
    with np.errstate(all="ignore"):
        for key in np.unique(keys):
            at = np.flatnonzero(keys == key)
            part = [rows[i] for i in at]
            test, variant = key.split(" ", 1)
            df[at], statistic[at], p[at] = compute(test, variant,
                                                   lambda name: column(part, index[name]))
    with open(sys.argv[2], "w", newline="") as f:
        writer = csv.writer(f, lineterminator="\n")
        writer.writerow(header + ["df", "statistic", "p"])
        for row, d, s, q in zip(rows, df.tolist(), statistic.tolist(), p.tolist()):
            writer.writerow(row + ["" if d != d else f"{d:.0f}", f"{s:.3f}", f"{q:.4f}"])
    cpu = time.process_time() - start
    print(f"{len(rows)} {cpu:.3f} {len(rows) / cpu:.0f}")


if __name__ == "__main__":
    main()
