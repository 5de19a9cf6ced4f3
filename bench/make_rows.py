#!/usr/bin/env python3
"""Writes batch files for brevant-calc --batch.

    make_rows.py KIND ROWS FILE [BREVANT_CALC]

    make_rows.py mixed ROWS FILE   realistic rows of every test variant, N up to 500
    make_rows.py worst ROWS FILE   Means, independent, N 9999 each: the longest t series
    make_rows.py tiny-sd ROWS FILE Means, independent, SD .01 and |t| from 1000 to 10000:
                                   the slowest noncentral t intervals of --details
    make_rows.py wide ROWS FILE    mixed rows under a header widened by 2,000,000 columns
                                   that no test reads (a header line of about 24 MB)
    make_rows.py long ROWS FILE    mixed rows with 100 more cells of 1,000,000 digits each
                                   (a row of about 100 MB, held until it is complete)
    make_rows.py worst-row ROWS FILE  Means, independent, N 2 each, |t| near 10,000: the
                                   slowest single row of --details
    make_rows.py edge ROWS FILE    mixed rows among rows that must be refused or read with
                                   care: huge and tiny figures, bad cells, stray cells,
                                   short rows, quoted cells, unknown tests

The variants are those that brevant-calc --help lists (BREVANT_CALC, or
brevant-calc on PATH), in its order; a listed variant that this script has
no figures for stops it.

The mixed rows draw their figures the way published studies report them;
about one row in fifty is out of range and gets refused, as in real use.
A fixed seed makes the files the same on every run.
"""
import csv
import math
import random
import subprocess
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


def listed_variants(program):
    """(test, variant) pairs of the table under "Tests, variants and their
    options:" in the program's --help, in its order."""
    text = subprocess.run([program, "--help"], capture_output=True, text=True, check=True).stdout
    lines = text.split("Tests, variants and their options:\n", 1)[1].splitlines()
    pairs, test = [], None
    for line in lines:
        if not line.strip():
            break
        words = line.split()
        if not words[0].startswith("--") and len(words) > 1 and not words[1].startswith("--"):
            test = words.pop(0)
        pairs.append((test, words[0]))
    return pairs


VARIANTS = []  # filled in main() from the program's list


def mixed_row(rng):
    test, variant = rng.choice(VARIANTS)
    mean = lambda: fmt(rng.uniform(20, 120), 2)
    sdev = lambda: fmt(rng.uniform(2, 25), 2)
    prop = lambda: fmt(rng.uniform(0.05, 0.95), 2)
    alpha = lambda: fmt(rng.uniform(0.6, 0.95), 2)
    auc = lambda: fmt(rng.uniform(0.55, 0.97), 3)
    se = lambda: fmt(rng.uniform(0.01, 0.06), 3)
    rows = {
        ("means", "independent"): lambda: dict(m1=mean(), sd1=sdev(), n1=size(rng), m2=mean(), sd2=sdev(), n2=size(rng)),
        ("means", "related"): lambda: dict(m1=mean(), sd1=sdev(), m2=mean(), sd2=sdev(), n=size(rng), r=corr(rng)),
        ("means", "sample-population"): lambda: dict(mean=mean(), sd=sdev(), n=size(rng), **{"pop-mean": mean()}),
        ("variances", "independent"): lambda: dict(var1=fmt(rng.uniform(4, 600), 2), n1=size(rng), var2=fmt(rng.uniform(4, 600), 2), n2=size(rng)),
        ("variances", "related"): lambda: dict(var1=fmt(rng.uniform(4, 600), 2), var2=fmt(rng.uniform(4, 600), 2), n=size(rng), r=corr(rng)),
        ("correlations", "independent"): lambda: dict(r1=corr(rng), n1=size(rng, 4), r2=corr(rng), n2=size(rng, 4)),
        ("correlations", "related"): lambda: dict(rab=corr(rng, 0.7), rbc=corr(rng, 0.7), rac=corr(rng, 0.5), n=size(rng, 4)),
        ("proportions", "independent"): lambda: dict(p1=prop(), n1=size(rng), p2=prop(), n2=size(rng)),
        ("proportions", "observed-expected"): lambda: dict(observed=prop(), expected=prop(), n=size(rng)),
        ("alphas", "independent"): lambda: dict(a1=alpha(), n1=size(rng), a2=alpha(), n2=size(rng)),
        ("alphas", "related"): lambda: dict(a1=alpha(), a2=alpha(), n=size(rng), r=fmt(rng.uniform(0.1, 0.9), 2)),
        ("aucs", "independent"): lambda: dict(auc1=auc(), se1=se(), auc2=auc(), se2=se()),
        ("aucs", "related"): lambda: dict(auc1=auc(), se1=se(), auc2=auc(), se2=se(), r=fmt(rng.uniform(0.1, 0.8), 2)),
    }
    if (test, variant) not in rows:
        sys.exit(f"make_rows.py has no figures for {test} {variant}")
    cells = rows[(test, variant)]()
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


# Cells that the program must refuse, or read with care, put in place of one
# cell of a mixed row.
EDGE_CELLS = ["1e3", "+5", " 5", "abc", "-", ".", "1-2", "--3", "-.5", "0", "-0", "0.000",
              "9" * 400, "0." + "0" * 400 + "1", "1" + "0" * 320, "123456789012345678901234",
              ".00000001", "99999999", "-99999999", '"4,5"', "1.", "007", ""]


def edge_row(rng):
    row = mixed_row(rng)
    roll = rng.random()
    if roll < 0.5:  # one cell of the row's own figures changed
        filled = [i for i in range(2, len(row)) if row[i]] or [2]
        row[rng.choice(filled)] = rng.choice(EDGE_CELLS)
    elif roll < 0.6:  # a cell that the row's variant does not read
        empty = [i for i in range(2, len(row)) if not row[i]]
        if empty:
            row[rng.choice(empty)] = "1"
    elif roll < 0.7:  # a short row
        row = row[:rng.randint(1, len(row) - 1)]
    elif roll < 0.75:  # a cell beyond the header
        row = row + ["", "7"]
    elif roll < 0.8:
        row[0] = rng.choice(["Means", "mean", "", "t-test", "means "])
    elif roll < 0.85:
        row[1] = rng.choice(["Independent", "", "paired", "related "])
    elif roll < 0.9:  # quoted cells with commas, quotes and line breaks in a column no test reads
        row[rng.randrange(2, len(row))] = rng.choice(['a,b', 'say "x"', "two\nlines"])
    return row


def worst_detail_row(rng):
    t = rng.uniform(9000, 10000)
    cells = dict(m1=f"{100 + t * 0.01:.4f}", sd1=".01", n1="2", m2="100", sd2=".01", n2="2")
    return ["means", "independent"] + [cells.get(c, "") for c in COLUMNS[2:]]


WIDE_EXTRA = 2_000_000
LONG_EXTRA, LONG_CELL = 100, "7" * 1_000_000


def main():
    kinds = {"mixed": mixed_row, "worst": worst_row, "tiny-sd": tiny_sd_row, "wide": mixed_row,
             "long": mixed_row, "edge": edge_row, "worst-row": worst_detail_row}
    if len(sys.argv) not in (4, 5) or sys.argv[1] not in kinds:
        sys.exit(__doc__)
    VARIANTS.extend(listed_variants(sys.argv[4] if len(sys.argv) == 5 else "brevant-calc"))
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
