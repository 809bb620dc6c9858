#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
# Uses sudo only when not already root. With --fuzz, also libFuzzer's runtime for the installed
# clang (optional: only the fuzz step needs it, and only where clang is present).
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config clang-format
    nlohmann-json3-dev libsqlite3-dev libglm-dev libbox2d-dev
    libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core
    libgtest-dev libgmock-dev libbenchmark-dev libicu-dev
    libepoxy-dev libstb-dev libpng-dev libegl-dev libegl-mesa0 libgl1-mesa-dri xvfb xauth
)

if [ "${1:-}" = "--fuzz" ]; then
    if ! command -v clang++ >/dev/null; then
        exit 0
    fi
    packages=("libclang-rt-$(clang++ -dumpversion | cut -d. -f1)-dev")
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
fi

echo "Installing missing packages: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
