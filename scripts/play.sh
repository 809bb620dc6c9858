#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it in its window; arguments go to
# quarry-dash (--headless without a display, --screenshot FILE for a picture, --help for more).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
# Parallelism follows the cores and the free memory (scripts/build-jobs.sh; QUARRY_DASH_JOBS).
jobs="$(./scripts/build-jobs.sh)"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target quarry-dash
exec ./build/release/app/quarry-dash/quarry-dash "$@"
