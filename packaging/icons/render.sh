#!/usr/bin/env bash
# Renders the icon's PNG sizes from its SVG. The PNGs are committed, so the
# build never needs the renderer; run this after changing the SVG.
# Needs rsvg-convert (Debian package librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/../../resources/icons/hicolor"
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "${size}x${size}/apps"
  rsvg-convert -w "$size" -h "$size" scalable/apps/brevant.svg -o "${size}x${size}/apps/brevant.png"
done
