#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
# With --sanitize the suite is built and run under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
# Parallelism follows the cores and the free memory (scripts/build-jobs.sh; QUARRY_DASH_JOBS
# sets it): a compiler job of the sanitizer build needs more memory than a plain one.
preset=dev
per_job_mb=1024
skip=()
if [ "${1:-}" = "--sanitize" ]; then
    preset=asan
    per_job_mb=1536
    # The long content runs (every level and race with every vehicle, the whole game) drive the
    # same code over and over and have just run in the plain build; under the sanitizers they
    # would only add minutes. A level, a bag level, a race and the menus still run here.
    skip=(-E '^(Shards/|EveryVehicle/RaceSeries|WholeGame|RaceTracks)')
fi
./scripts/install-deps.sh
jobs="$(./scripts/build-jobs.sh "$per_job_mb")"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
# The tests run at most as many at once as the build did, and no more than the preset's 8.
ctest --preset "$preset" -j "$((jobs < 8 ? jobs : 8))" "${skip[@]}"
