#!/bin/sh
# Start-up and memory of the desktop program beside a bare Qt 6 window, under
# Xvfb (a real X server: "mapped" means mapped). Build first, Release:
#
#   cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DBREVANT_BUILD_BENCH=ON
#   cmake --build build-rel --target brevant bare_window
#   bench/startup_bench.sh build-rel
#
# ROUNDS (3) rounds of RUNS (7) starts of each program, interleaved; RSS_RUNS
# (1) starts a round for the memory, read RSS_DELAY (8) s after the start.
# BREVANT_BEFORE=path adds another build of the program to the same rounds.
set -eu
build=${1:-build-rel}
here=$(dirname "$0")
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
chmod 700 "$runtime"
export XDG_RUNTIME_DIR="$runtime"
unset QT_QPA_PLATFORM
xvfb-run -a -s "-screen 0 1024x768x24" \
    python3 "$here/startup_bench.py" "$build/bin/brevant" "$build/bin/bare_window"
