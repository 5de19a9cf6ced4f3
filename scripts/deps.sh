#!/usr/bin/env bash
# Installs the Debian 12 packages that building and testing need, quietly,
# and only those that are missing: every tool that scripts/test.sh and the
# scripts it runs (sanitize.sh, check-package.sh) use is here, so that none
# of them installs anything later. Run as root (or with sudo available).
# While another apt or dpkg holds the lock, it waits (up to 10 minutes)
# instead of failing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev                     # Qt 6 Widgets and Qt Test
  qt6-svg-dev                      # Qt SVG
  libgtest-dev                     # core tests
  libbenchmark-dev                 # benchmarks
  libcli11-dev nlohmann-json3-dev libcsv-dev   # brevant-calc
  libboost-dev                     # Boost.Math, the exact distributions of the details
  fonts-liberation                 # a metric Courier for the entry fields
  xauth xvfb                       # running the program without a display
  clang libclang-rt-14-dev         # fuzz targets
  clang-format                     # the layout of the sources, checked by scripts/check-format.sh
  dpkg-dev lintian binutils        # the Debian package (cpack, dpkg-shlibdeps) and its check (readelf)
  appstream desktop-file-utils     # checks of the AppStream metadata and the desktop entry
  man-db groff-base                # manual pages (hand-written roff), rendered by the checks
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  SUDO=""
  if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
  echo "Installing: ${missing[*]}"
  wait_for_lock=(-o DPkg::Lock::Timeout=600)
  $SUDO apt-get "${wait_for_lock[@]}" update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get "${wait_for_lock[@]}" install -y -qq \
    --no-install-recommends "${missing[@]}" >/dev/null
fi
