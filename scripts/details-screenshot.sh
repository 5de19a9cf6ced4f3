#!/usr/bin/env bash
# Makes the picture of the Details window for the README: the window's test
# program, run headless, saves the window showing a worked example.
# Usage: scripts/details-screenshot.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=docs/images/details-window.png
mkdir -p "$(dirname "$out")" "$build/xdg-runtime"
chmod 700 "$build/xdg-runtime"
cmake --build "$build" --target DetailsWndTest >/dev/null
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$PWD/$build/xdg-runtime" \
  BREVANT_DETAILS_SCREENSHOT="$PWD/$out" "$build/bin/DetailsWndTest" showsAResultAtAGlance >/dev/null
echo "$out"
