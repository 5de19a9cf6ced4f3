#!/usr/bin/env python3
"""Writes batch files for brevant-calc --batch.

    make_rows.py mixed ROWS FILE   realistic rows of all 13 test variants, N up to 500
    make_rows.py worst ROWS FILE   Means, independent, N 9999 each: the longest t series
    make_rows.py tiny-sd ROWS FILE Means, independent, SD .01 and |t| from 1000 to 10000:
                                   the slowest noncentral t intervals of --details
    make_rows.py wide ROWS FILE    mixed rows under a header widened by 2,000,000 columns
                                   that no test reads (a header line of about 24 MB)
    make_rows.py long ROWS FILE    mixed rows with 100 more cells of 1,000,000 digits each
                                   (a row of about 100 MB, held until it is complete)

The mixed rows draw their figures the way published studies report them;
about one row in fifty is out of range and gets refused, as in real use.
A fixed seed makes the files the same on every run.
"""
import csv
import math
import random
import sys

COLUMNS = ["test", "variant",
           "m1", "sd1", "n1", "m2", "sd2", "n2", "n", "r", "mean", "sd", "pop-mean",
           "var1", "var2", "r1", "r2", "rab", "rbc", "rac",
           "p1", "p2", "observed", "expected", "a1", "a2", "auc1", "se1", "auc2", "se2"]


def fmt(x, places):
    """A figure as a paper prints it: 0.43 as .43, -0.2 as -.2."""
    s = f"{x:.{places}f}"
    if s.startswith("0."):
        s = s[1:]
    elif s.startswith("-0."):
        s = "-" + s[2:]
    return s


def size(rng, low=2):
    # Now and then an N that the desktop program refuses.
    return str(rng.randint(low, 500) if rng.random() > 0.02 else rng.choice([0, 1, 12000]))


def corr(rng, bound=0.95):
    return fmt(rng.uniform(-bound, bound), 2)


def mixed_row(rng):
    kind = rng.randrange(13)
    mean = lambda: fmt(rng.uniform(20, 120), 2)
    sdev = lambda: fmt(rng.uniform(2, 25), 2)
    prop = lambda: fmt(rng.uniform(0.05, 0.95), 2)
    alpha = lambda: fmt(rng.uniform(0.6, 0.95), 2)
    auc = lambda: fmt(rng.uniform(0.55, 0.97), 3)
    se = lambda: fmt(rng.uniform(0.01, 0.06), 3)
    rows = {
        0: ("means", "independent", dict(m1=mean(), sd1=sdev(), n1=size(rng), m2=mean(), sd2=sdev(), n2=size(rng))),
        1: ("means", "related", dict(m1=mean(), sd1=sdev(), m2=mean(), sd2=sdev(), n=size(rng), r=corr(rng))),
        2: ("means", "sample-population", dict(mean=mean(), sd=sdev(), n=size(rng), **{"pop-mean": mean()})),
        3: ("variances", "independent", dict(var1=fmt(rng.uniform(4, 600), 2), n1=size(rng), var2=fmt(rng.uniform(4, 600), 2), n2=size(rng))),
        4: ("variances", "related", dict(var1=fmt(rng.uniform(4, 600), 2), var2=fmt(rng.uniform(4, 600), 2), n=size(rng), r=corr(rng))),
        5: ("correlations", "independent", dict(r1=corr(rng), n1=size(rng, 4), r2=corr(rng), n2=size(rng, 4))),
        6: ("correlations", "related", dict(rab=corr(rng, 0.7), rbc=corr(rng, 0.7), rac=corr(rng, 0.5), n=size(rng, 4))),
        7: ("proportions", "independent", dict(p1=prop(), n1=size(rng), p2=prop(), n2=size(rng))),
        8: ("proportions", "observed-expected", dict(observed=prop(), expected=prop(), n=size(rng))),
        9: ("alphas", "independent", dict(a1=alpha(), n1=size(rng), a2=alpha(), n2=size(rng))),
        10: ("alphas", "related", dict(a1=alpha(), a2=alpha(), n=size(rng), r=fmt(rng.uniform(0.1, 0.9), 2))),
        11: ("aucs", "independent", dict(auc1=auc(), se1=se(), auc2=auc(), se2=se())),
        12: ("aucs", "related", dict(auc1=auc(), se1=se(), auc2=auc(), se2=se(), r=fmt(rng.uniform(0.1, 0.8), 2))),
    }
    test, variant, cells = rows[kind]
    return [test, variant] + [cells.get(c, "") for c in COLUMNS[2:]]


def worst_row(rng):
    cells = dict(m1=fmt(rng.uniform(99, 101), 2), sd1=fmt(rng.uniform(9, 11), 2), n1="9999",
                 m2=fmt(rng.uniform(99, 101), 2), sd2=fmt(rng.uniform(9, 11), 2), n2="9999")
    return ["means", "independent"] + [cells.get(c, "") for c in COLUMNS[2:]]


def tiny_sd_row(rng):
    n = rng.randint(10, 500)
    t = rng.uniform(1000, 10000)
    d = t * 0.01 * math.sqrt(2 / n)
    cells = dict(m1=f"{100 + d:.4f}", sd1=".01", n1=str(n), m2="100", sd2=".01", n2=str(n))
    return ["means", "independent"] + [cells.get(c, "") for c in COLUMNS[2:]]


WIDE_EXTRA = 2_000_000
LONG_EXTRA, LONG_CELL = 100, "7" * 1_000_000


def main():
    kinds = {"mixed": mixed_row, "worst": worst_row, "tiny-sd": tiny_sd_row, "wide": mixed_row,
             "long": mixed_row}
    if len(sys.argv) != 4 or sys.argv[1] not in kinds:
        sys.exit(__doc__)
    kind = sys.argv[1]
    make = kinds[kind]
    rows = int(sys.argv[2])
    extra = {"wide": WIDE_EXTRA, "long": LONG_EXTRA}.get(kind, 0)
    rng = random.Random(20260101)
    with open(sys.argv[3], "w", newline="") as f:
        out = csv.writer(f, lineterminator="\n")
        out.writerow(COLUMNS + [f"note{i:07d}" for i in range(extra)])
        empties = [LONG_CELL if kind == "long" else ""] * extra
        for _ in range(rows):
            out.writerow(make(rng) + empties)


if __name__ == "__main__":
    main()
