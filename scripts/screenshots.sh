#!/usr/bin/env bash
# Takes the screenshots of the README and the AppStream metadata again, after
# a change to the windows: builds the screenshot driver (in build/), runs the
# desktop program's windows headless with a worked example on them and saves
#   docs/images/main-window.png   the Means page with the result of its example
#   docs/images/help-window.png   the help window of the Means page
#   docs/images/details-window.png  the Details window of that result
#   docs/images/plan-window.png     the Plan window for that example
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DBREVANT_BUILD_SCREENSHOTS=ON >/dev/null
cmake --build build --target brevant_screenshots
mkdir -p docs/images

runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
# Headless, at a scale of 1, with the fonts of the machine: Liberation Mono
# (fonts-liberation) stands in for Courier in the entry fields.
QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=1 XDG_RUNTIME_DIR=$runtime \
    ./build/bin/brevant_screenshots docs/images
