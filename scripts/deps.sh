#!/usr/bin/env bash
# Installs the Debian 12 packages that building and testing need, quietly,
# and only those that are missing. Run as root (or with sudo available).
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev                     # Qt 6 Widgets and Qt Test
  libgtest-dev                     # core tests
  libbenchmark-dev                 # benchmarks
  libcli11-dev nlohmann-json3-dev libcsv-dev   # brevant-calc
  libboost-dev                     # Boost.Math, the exact distributions of the details
  fonts-liberation                 # a metric Courier for the entry fields
  xauth xvfb                       # running the program without a display
  clang libclang-rt-14-dev         # fuzz targets
  dpkg-dev lintian                 # the Debian package (cpack, dpkg-shlibdeps) and its check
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
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
