#!/usr/bin/env bash
# One command for the figures of bench/: builds a Release brevant-calc of its
# own (two build jobs at most) and runs each part in turn, each printing its
# figures side by side with its reference. A part is bench/parts/NAME.sh,
# called with the build folder; BENCH_PARTS="batch plan" picks some. The
# pictures and start-up parts build a Release desktop program of their own.
#
#   bash bench/run_bench.sh
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build-bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DBREVANT_BUILD_GUI=OFF -DBREVANT_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j2 --target brevant-calc >/dev/null

echo "machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg) at the start"
for part in ${BENCH_PARTS:-batch plan pictures startup}; do
    echo
    echo "== $part"
    bash "bench/parts/$part.sh" "$build"
done
