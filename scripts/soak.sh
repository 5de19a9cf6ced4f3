#!/usr/bin/env bash
# Builds the desktop program's soak driver in build-soak (RelWithDebInfo)
# and runs it offscreen. It prints the resident memory at the start, after
# the warm-up, every thousand rounds and at the end, and what it did. Then
# it opens and closes help windows alone, 3000 times, and prints the heap
# each one leaves behind, beside the bound of Qt's pixmap cache.
#
#   scripts/soak.sh [ROUNDS] [WARMUP]     defaults 10000 and 1000
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

cmake -S . -B build-soak -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-soak --target brevant_soak -j "${SOAK_JOBS:-2}"

export QT_QPA_PLATFORM=offscreen
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
./build-soak/bin/brevant_soak "$@"
echo
./build-soak/bin/brevant_soak --help-windows 3000
