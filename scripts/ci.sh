#!/usr/bin/env bash
# What CI runs: the README's test command, then the same suite built with
# AddressSanitizer and UndefinedBehaviorSanitizer, then the Debian package
# built and checked, then the layout of the sources (.clang-format).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/test.sh
bash scripts/sanitize.sh
bash scripts/check-package.sh
bash scripts/check-format.sh
