#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it in its window; arguments go to
# quarry-dash (--headless without a display, --screenshot FILE for a picture, --help for more).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target quarry-dash
exec ./build/release/app/quarry-dash/quarry-dash "$@"
