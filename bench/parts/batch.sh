#!/usr/bin/env bash
# The test batch: plain, --details, the equivalence and Bayes columns, the
# worst rows, and the numpy/scipy script of the same rows (bench_batch.py).
set -euo pipefail
here=$(dirname "$0")/..
exec python3 "$here/bench_batch.py" "$1/bin/brevant-calc"
