#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it; arguments go to quarry-dash.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target quarry-dash
exec ./build/release/app/quarry-dash/quarry-dash "$@"
