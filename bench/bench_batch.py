#!/usr/bin/env python3
"""Times brevant-calc --batch and prints rows per second and peak memory.

    bench_batch.py PATH-TO-brevant-calc

Files, generated into a temporary folder by make_rows.py:
  mixed 10k / 100k / 1M  realistic rows of all 13 test variants, N up to 500
                         (1M is the 100k file ten times over)
  worst 20k              Means, independent, N 9999 each: the longest t series
  tiny-sd 1k             Means, independent, |t| from 1000 to 10000: the slowest
                         noncentral t intervals of --details
  wide 10                a header of about 24 MB (2,000,000 columns that no test
                         reads): memory must not grow with the header's width
  long 1                 a row of about 100 MB (100 cells of 1,000,000 digits under
                         columns that no test reads): held once, at about its size
With --details and the options of the equivalence test, also: the mixed
100k rows with an equivalence column (bounds of a usual size on each test's
scale), and its rows of means with and without a bayes column.
The same mixed 100k rows also go through bench/numpy_batch.py (a vectorised
numpy/scipy script of the same tests, run by /usr/bin/python3) for the
ratio; without numpy and scipy that line says how to install them. The
worst single row of --details (N 2 each, |t| near 10,000) is timed on its
own, less the time of the same run on the header alone.
The plain batch runs first, then --details. Each file is run three times
(tiny-sd once) with the output going to /dev/null; the best time is shown. CPU time is user + system time of the run, so "rows/s (CPU)"
is the rate on one core even when other work shares the machine. Peak RSS
is the resident high-water mark of the brevant-calc process, as GNU time
(/usr/bin/time) reports it.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
TIME = "/usr/bin/time"  # GNU time, for the peak RSS


def run_once(binary, path, stdin_path=None, extra=()):
    """Wall and CPU seconds and peak RSS in KiB of one run.

    The peak RSS comes from /usr/bin/time: a process started straight from
    this script would count the memory of the Python process it was forked
    from, which the kernel keeps in the child's high-water mark. The CPU
    time that wait4 reports for time includes that of its reaped child.
    """
    stdin = open(stdin_path, "rb") if stdin_path else subprocess.DEVNULL
    with tempfile.NamedTemporaryFile("r") as rss_file, open(os.devnull, "wb") as sink:
        command = [TIME, "-f", "%M", "-o", rss_file.name, binary, "--batch", path, *extra]
        start = time.perf_counter()
        proc = subprocess.Popen(command, stdin=stdin, stdout=sink)
        _, status, usage = os.wait4(proc.pid, 0)
        wall = time.perf_counter() - start
        rss = int(rss_file.read().split()[-1])
    if stdin_path:
        stdin.close()
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"brevant-calc failed on {path}")
    return wall, usage.ru_utime + usage.ru_stime, rss


def measure(binary, path, rows, label, via_stdin=False, extra=(), times=3):
    """Prints the best wall and CPU time of the runs; returns the CPU seconds."""
    runs = [run_once(binary, "-" if via_stdin else path, path if via_stdin else None, extra)
            for _ in range(times)]
    wall = min(r[0] for r in runs)
    cpu = min(r[1] for r in runs)
    rss = max(r[2] for r in runs)
    print(f"{label:<26}{rows:>10,}{wall:>9.3f}{cpu:>9.3f}{rows / wall:>14,.0f}"
          f"{rows / max(cpu, 1e-9):>14,.0f}{rss / 1024:>10.1f}")
    return cpu


NUMPY = "/usr/bin/python3"


def numpy_rate(path, tmp):
    """CPU rows a second of bench/numpy_batch.py on the file (best of three),
    or None when numpy or scipy is missing."""
    probe = subprocess.run([NUMPY, "-c", "import numpy, scipy.stats"], capture_output=True)
    if probe.returncode != 0:
        print("numpy/scipy script: needs numpy and scipy for /usr/bin/python3 "
              "(apt-get install python3-numpy python3-scipy)")
        return None
    out = os.path.join(tmp, "numpy-out.csv")
    rates = []
    for _ in range(3):
        line = subprocess.run([NUMPY, os.path.join(HERE, "numpy_batch.py"), path, out],
                              capture_output=True, text=True, check=True).stdout.split()
        rates.append(float(line[2]))
    return max(rates)


# Symmetric equivalence bounds of a usual size on each test's scale.
BOUNDS = {"means": "5", "variances": "2", "alphas": "2", "correlations": ".3",
          "proportions": ".1", "aucs": ".05"}


def with_evidence(src, dst, column, cell, keep=lambda test: True):
    """Copies a batch file with one more column; rows whose test keep()
    refuses are left out."""
    import csv
    with open(src, newline="") as fin, open(dst, "w", newline="") as fout:
        reader, writer = csv.reader(fin), csv.writer(fout)
        writer.writerow(next(reader) + [column])
        for row in reader:
            if keep(row[0]):
                writer.writerow(row + [cell(row[0])])


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    if not os.access(TIME, os.X_OK):
        sys.exit("needs GNU time at /usr/bin/time (Debian package time)")
    binary = os.path.abspath(sys.argv[1])
    make = os.path.join(HERE, "make_rows.py")
    tmp = tempfile.mkdtemp(prefix="brevant-bench-")
    try:
        files = {}
        for kind, rows in (("mixed", 10_000), ("mixed", 100_000), ("worst", 20_000),
                           ("tiny-sd", 1_000), ("wide", 10), ("long", 1), ("worst-row", 1),
                           ("worst-row", 0)):
            path = os.path.join(tmp, f"{kind}-{rows}.csv")
            subprocess.run([sys.executable, make, kind, str(rows), path, binary], check=True)
            files[(kind, rows)] = path
        million = os.path.join(tmp, "mixed-1000000.csv")
        with open(files[("mixed", 100_000)], "rb") as src, open(million, "wb") as dst:
            header = src.readline()
            body = src.read()
            dst.write(header)
            for _ in range(10):
                dst.write(body)

        print(f"brevant-calc: {binary}")
        print(f"{'file':<26}{'rows':>10}{'wall s':>9}{'cpu s':>9}{'rows/s wall':>14}"
              f"{'rows/s CPU':>14}{'RSS MiB':>10}")
        measure(binary, files[("mixed", 10_000)], 10_000, "mixed")
        cpu = measure(binary, files[("mixed", 100_000)], 100_000, "mixed")
        measure(binary, million, 1_000_000, "mixed")
        rate = numpy_rate(files[("mixed", 100_000)], tmp)
        if rate:
            print(f"{'mixed, numpy/scipy script':<26}{100_000:>10,}{'':>9}{100_000 / rate:>9.3f}"
                  f"{'':>14}{rate:>14,.0f}   brevant-calc {100_000 / cpu / rate:.1f}x")
        measure(binary, files[("mixed", 100_000)], 100_000, "mixed, standard input", via_stdin=True)
        measure(binary, files[("worst", 20_000)], 20_000, "worst (N 9999 each)")
        measure(binary, files[("wide", 10)], 10, "wide header (24 MB)")
        measure(binary, files[("long", 1)], 1, "long row (100 MB)")
        help_text = subprocess.run([binary, "--help"], capture_output=True, text=True).stdout
        if "--details" not in help_text:
            print("(this brevant-calc has no --details)")
            return
        details = ("--details",)
        measure(binary, files[("mixed", 10_000)], 10_000, "mixed, details", extra=details)
        measure(binary, files[("mixed", 100_000)], 100_000, "mixed, details", extra=details)
        measure(binary, files[("worst", 20_000)], 20_000, "worst, details", extra=details)
        measure(binary, files[("tiny-sd", 1_000)], 1_000, "tiny SD (|t| 1e3-1e4), det.",
                extra=details, times=1)
        one = min(run_once(binary, files[("worst-row", 1)], None, details)[1] for _ in range(5))
        none = min(run_once(binary, files[("worst-row", 0)], None, details)[1] for _ in range(5))
        print(f"worst single row of --details (N 2, |t| near 10,000): "
              f"{(one - none) * 1000:.1f} ms CPU")
        if "--equivalence" not in help_text:
            return
        # The equivalence test on every row, against the same rows without
        # it; the Bayes factor on the rows of means (three quadratures a row).
        mixed = files[("mixed", 100_000)]
        equivalence = os.path.join(tmp, "equivalence.csv")
        with_evidence(mixed, equivalence, "equivalence", lambda test: BOUNDS.get(test, ""))
        measure(binary, equivalence, 100_000, "mixed, det. + equivalence", extra=details)
        means = os.path.join(tmp, "means.csv")
        bayes = os.path.join(tmp, "means-bayes.csv")
        is_means = lambda test: test == "means"
        with_evidence(mixed, means, "bayes", lambda test: "", keep=is_means)
        with_evidence(mixed, bayes, "bayes", lambda test: "1", keep=is_means)
        with open(means) as f:
            rows = sum(1 for _ in f) - 1
        plain = measure(binary, means, rows, "means, details", extra=details)
        with_bayes = measure(binary, bayes, rows, "means, details + bayes", extra=details)
        print(f"--bayes on the means: {with_bayes / rows * 1000:.3f} ms a row CPU "
              f"({(with_bayes - plain) / rows * 1000:.3f} ms more than without it)")
    finally:
        shutil.rmtree(tmp)


if __name__ == "__main__":
    main()
