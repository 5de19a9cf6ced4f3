#!/usr/bin/env bash
# The plan batch: --solve power rows of the closed-form variants, so that
# nothing there gets slower.
set -euo pipefail
here=$(dirname "$0")/..
exec bash "$here/plan_batch.sh" "$1/bin/brevant-calc" "${PLAN_ROWS:-100000}"
