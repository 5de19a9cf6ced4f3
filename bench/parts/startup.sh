#!/usr/bin/env bash
# Start-up and resident memory of the desktop program beside a bare Qt window
# of 550x500 (bench/startup_bench.sh, under Xvfb).
set -euo pipefail
here=$(dirname "$0")
gui=$(bash "$here/gui-build.sh" brevant bare_window)
exec sh "$here/../startup_bench.sh" "$gui"
