#!/usr/bin/env bash
# Throughput of brevant-calc plan --batch on --solve power rows of the
# closed-form variants: writes ROWS rows of one variant (or a mix) and
# times the batch on one core.
# Usage: bench/plan_batch.sh BREVANT_CALC [ROWS]
set -euo pipefail
program=$1
rows=${2:-100000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$rows" "$work" <<'PY'
import random, sys
rows, work = int(sys.argv[1]), sys.argv[2]
random.seed(1)
header = 'test,variant,solve,d,n1,n2,var1,var2,rab,rbc,rac,n,p1,p2\n'
makers = {
    'means': lambda: f'means,independent,power,{random.uniform(.1,1):.3f},{random.randint(5,300)},{random.randint(5,300)},,,,,,,,\n',
    'variances': lambda: f'variances,independent,power,,{random.randint(5,300)},{random.randint(5,300)},{random.uniform(1,3):.3f},1,,,,,,\n',
    'correlations': lambda: f'correlations,related,power,,,,,,{random.uniform(.3,.6):.3f},.2,.3,{random.randint(10,300)},,\n',
    'proportions': lambda: f'proportions,independent,power,,{random.randint(5,300)},{random.randint(5,300)},,,,,,,{random.uniform(.2,.4):.3f},.5\n',
}
for name, make in makers.items():
    with open(f'{work}/{name}.csv', 'w') as f:
        f.write(header)
        for _ in range(rows):
            f.write(make())
PY

for name in means variances correlations proportions; do
    start=$(date +%s.%N)
    taskset -c 0 "$program" plan --batch "$work/$name.csv" >"$work/out.csv"
    end=$(date +%s.%N)
    python3 -c "import sys; s=float(sys.argv[2])-float(sys.argv[1]); print(f'{sys.argv[3]:<13} {int(sys.argv[4])/s:10.0f} rows/s ({s:.2f} s for {sys.argv[4]} rows)')" \
        "$start" "$end" "$name" "$rows"
    errors=$(awk -F, 'NR > 1 && $(NF-1) != ""' "$work/out.csv" | wc -l)
    [[ $errors == 0 ]] || echo "  $errors rows with an error"
done
