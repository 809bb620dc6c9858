#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
# With --sanitize the suite is built and run under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=dev
if [ "${1:-}" = "--sanitize" ]; then
    preset=asan
fi
./scripts/install-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
