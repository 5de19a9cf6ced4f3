#!/usr/bin/env bash
# The pictures: building their figures and drawing them, so that nothing
# there gets slower.
set -euo pipefail
here=$(dirname "$0")
gui=$(bash "$here/gui-build.sh" pictures_bench)
QT_QPA_PLATFORM=offscreen "$gui/bin/pictures_bench" --benchmark_min_time=0.2
