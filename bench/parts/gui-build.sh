#!/usr/bin/env bash
# Builds the given targets in a Release build of the desktop program with the
# benches (beside the command-line build of run_bench.sh), two jobs at most,
# and prints the folder.
set -euo pipefail
gui=${GUI_BUILD_DIR:-build-bench-gui}
cmake -S . -B "$gui" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBREVANT_BUILD_BENCH=ON \
  -DBREVANT_BUILD_TESTS=OFF >/dev/null
cmake --build "$gui" -j2 --target "$@" >/dev/null
echo "$gui"
